#include "content/WaterTemplate.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/ClientArt.h"
#include "content/LazyViewBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/water/Water.h"
#include "treatments/water/WaterFragment.h"

namespace {

// Where each blob sits on the tooth's front: across the width (a share of the half-width, + to the
// camera's right) and up from the centre towards the biting edge (a share of the half-height). They keep
// to the biting half, clear of the lips, where water pools in an open mouth.
struct BlobPlace {
    float across;
    float towardsEdge;
};
constexpr BlobPlace blobPlaces[WaterTemplate::blobCount] = {{-0.45f, 0.55f}, {0.42f, 0.25f}, {0.05f, 0.7f}};

// How far a blob's centre stands out of the enamel, in shares of its mean radius: most of the drop shows.
constexpr float standOut = 0.35f;
// The blobs' mean scale, to place them before they draw their own sizes.
constexpr float meanScale = 0.22f;

// A drop clinging to the enamel: wider than it is tall, and flat against the tooth's front (its depth runs
// along z, out of the tooth), as water spreads over a wet surface.
constexpr Vector3 dropShape{1.15f, 0.9f, 0.6f};

std::shared_ptr<Mesh> BlobMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        auto built = std::make_shared<Mesh>(MeshBuilder::Sphere(WaterTemplate::blobModelRadius, 16, 12));
        std::vector<Vector3> vertices = built->vertices();
        for (Vector3& v : vertices) v = Vector3::Scale(v, dropShape);
        built->SetVertices(std::move(vertices));
        built->RecalculateNormals();
        built->RecalculateBounds();
        return built;
    }();
    return mesh;
}

int WaterLayer() {
    const int layer = LayerMask::NameToLayer("Water");
    if (layer >= 0) return layer;
    Log::Error("WaterTemplate: no physics layer \"Water\"; the blobs stay on Default");
    return 0;
}

// The point of the tooth's ellipsoid in front of (x, y), and the outward normal there.
void FrontPoint(const Vector3& size, float x, float y, Vector3& point, Vector3& normal) {
    const Vector3 half = size * 0.5f;
    const float u = Mathf::Min(0.9f, (x * x) / (half.x * half.x) + (y * y) / (half.y * half.y));
    const float z = -half.z * std::sqrt(1.0f - u);
    point = {x, y, z};
    normal = Vector3{x / (half.x * half.x), y / (half.y * half.y), z / (half.z * half.z)}.normalized();
}

void BuildBlobs(GameObject& view, const Vector3& size, float gumSide) {
    const std::shared_ptr<Mesh> mesh = BlobMesh();
    Material* water = ClientArt::FindMaterial("Tooth_Water");
    const int layer = WaterLayer();
    const float radius = WaterTemplate::blobModelRadius * meanScale;
    for (int i = 0; i < WaterTemplate::blobCount; ++i) {
        const BlobPlace& place = blobPlaces[i];
        Vector3 point;
        Vector3 normal;
        FrontPoint(size, place.across * size.x * 0.5f, -gumSide * place.towardsEdge * size.y * 0.5f, point,
                   normal);
        GameObject& blob = GameObject::Create("Blob_" + std::to_string(i), &view.transform());
        blob.layer = layer;
        blob.transform().SetLocalPosition(point + normal * (radius * standOut));
        blob.AddComponent<MeshFilter>(mesh);
        blob.AddComponent<MeshRenderer>().SetSharedMaterial(water);
        auto& collider = blob.AddComponent<SphereCollider>();
        collider.SetRadius(WaterTemplate::blobModelRadius);
        collider.SetIsTrigger(true);
        blob.AddComponent<WaterFragment>();
    }
    view.AddComponent<Water>();
}

}  // namespace

void WaterTemplate::Build(GameObject& view, const Vector3& toothSize, float gumSide) {
    view.AddComponent<LazyViewBuilder>().build = [toothSize, gumSide](GameObject& v) {
        BuildBlobs(v, toothSize, gumSide);
    };
}
