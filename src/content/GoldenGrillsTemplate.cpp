#include "content/GoldenGrillsTemplate.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ClientArt.h"
#include "content/DentalArch.h"
#include "content/LazyViewBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsFragment.h"

namespace {

constexpr float spacing = GoldenGrillsTemplate::plateSpacing;
// Plates overlap their neighbours, so that together they close over the enamel without gaps.
constexpr Vector3 plateSize{spacing * 0.72f, spacing * 0.72f, 0.0018f};
// Off the enamel, so that the tooth does not show through the coating.
constexpr float lift = 0.0012f;
// The spray's reach on a plate: a little more than half the spacing, so that a pass over a row takes it all.
constexpr float plateRadius = spacing * 0.6f;
// Share of the face's ellipse the plates keep to: nearer its rim the face turns sideways.
constexpr float faceShare = 0.88f;

const std::shared_ptr<Mesh>& PlateMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Mesh plate = MeshBuilder::Sphere(1.0f, 10, 6);
        std::vector<Vector3> vertices = plate.vertices();
        for (Vector3& v : vertices) v = Vector3::Scale(v, plateSize);
        plate.SetVertices(std::move(vertices));
        plate.RecalculateNormals();
        plate.RecalculateBounds();
        return std::make_shared<Mesh>(std::move(plate));
    }();
    return mesh;
}

// The point of the tooth's ellipsoid in front of (x, y), with the outward normal there.
void FrontPoint(const Vector3& size, float x, float y, Vector3& point, Vector3& normal) {
    const Vector3 half = size * 0.5f;
    const float u = Mathf::Min((x * x) / (half.x * half.x) + (y * y) / (half.y * half.y), 1.0f);
    const float z = -half.z * std::sqrt(1.0f - u);
    point = {x, y, z};
    normal = Vector3{x / (half.x * half.x), y / (half.y * half.y), z / (half.z * half.z)}.normalized();
}

void BuildCoating(GameObject& view, const Vector3& size, float gumSide) {
    auto& grills = view.AddComponent<GoldenGrills>();
    const int layer = LayerMask::NameToLayer("Fragment");
    Material* gold = ClientArt::FindMaterial("Tooth_Gold");
    const Vector3 half = size * 0.5f;
    // Towards the gums the face goes under the gums' roll, where nobody sees it and no plate is put.
    const float toGums = DentalArch::gumLine - DentalArch::gumRadius - (DentalArch::biteGap + half.y);
    const float gumEnd = Mathf::Min(half.y * faceShare, toGums - plateRadius);
    const float edgeEnd = -half.y * faceShare;
    const int rows = static_cast<int>(std::floor((gumEnd - edgeEnd) / spacing)) + 1;
    const int columns = static_cast<int>(std::floor(2 * half.x * faceShare / spacing)) + 1;
    int index = 0;
    for (int row = 0; row < rows; ++row) {
        // From the biting edge up; the rows centred between the two ends.
        const float fromEdge = edgeEnd + ((gumEnd - edgeEnd) - (rows - 1) * spacing) * 0.5f + row * spacing;
        const float y = gumSide * fromEdge;
        const float stagger = (row % 2 == 0 ? -0.25f : 0.25f) * spacing;
        for (int column = 0; column < columns; ++column) {
            const float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * spacing + stagger;
            if ((x * x) / (half.x * half.x) + (y * y) / (half.y * half.y) > faceShare * faceShare) continue;
            Vector3 point;
            Vector3 normal;
            FrontPoint(size, x, y, point, normal);
            GameObject& anchor = GameObject::Create("Plate_" + std::to_string(index), &view.transform());
            anchor.transform().SetLocalPosition(point + normal * lift);
            anchor.transform().SetLocalRotation(Quaternion::LookRotation(-normal, Vector3::up));
            GameObject& plate = GameObject::Create("Coating_" + std::to_string(index), &anchor.transform());
            if (layer >= 0) plate.layer = layer;
            plate.AddComponent<MeshFilter>(PlateMesh());
            plate.AddComponent<MeshRenderer>().SetSharedMaterial(gold);
            plate.AddComponent<SphereCollider>().SetRadius(plateRadius);
            grills.grillFragments.push_back(&plate.AddComponent<GoldenGrillsFragment>());
            ++index;
        }
    }
}

}  // namespace

void GoldenGrillsTemplate::Build(GameObject& view, const Vector3& toothSize, float gumSide) {
    view.AddComponent<LazyViewBuilder>().build = [toothSize, gumSide](GameObject& v) {
        BuildCoating(v, toothSize, gumSide);
    };
}
