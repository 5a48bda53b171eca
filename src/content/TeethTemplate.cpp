#include "content/TeethTemplate.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BracesTemplate.h"
#include "content/ClientArt.h"
#include "content/DentalArch.h"
#include "content/EngravingTemplate.h"
#include "content/GoldenGrillsTemplate.h"
#include "content/LazyViewBuilder.h"
#include "content/WaterTemplate.h"
#include "economy/ToothSkinMaterialController.h"
#include "game/ToothIssueDefinition.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "teeth/Teeth.h"
#include "teeth/Tooth.h"
#include "teeth/ToothFixedBlingController.h"
#include "teeth/ToothFixedParticleSystemController.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

// Sizes of the seven teeth of one side, from the central incisor to the second molar.
struct JawSizes {
    std::array<float, 7> width;
    std::array<float, 7> height;
    std::array<float, 7> depth;
};

struct SetSizes {
    JawSizes top;
    JawSizes bottom;
};

const SetSizes humanSizes{
    {{0.058f, 0.046f, 0.05f, 0.046f, 0.045f, 0.066f, 0.06f},
     {0.1f, 0.088f, 0.098f, 0.084f, 0.08f, 0.076f, 0.072f},
     {0.034f, 0.034f, 0.044f, 0.05f, 0.052f, 0.064f, 0.062f}},
    {{0.04f, 0.042f, 0.046f, 0.046f, 0.047f, 0.068f, 0.062f},
     {0.088f, 0.086f, 0.096f, 0.082f, 0.08f, 0.074f, 0.07f},
     {0.032f, 0.033f, 0.042f, 0.048f, 0.05f, 0.062f, 0.06f}},
};

// Animals: small incisors and long, narrow canines.
const SetSizes animalSizes{
    {{0.044f, 0.04f, 0.046f, 0.048f, 0.05f, 0.064f, 0.06f},
     {0.078f, 0.074f, 0.125f, 0.078f, 0.076f, 0.074f, 0.07f},
     {0.032f, 0.032f, 0.046f, 0.05f, 0.052f, 0.062f, 0.06f}},
    {{0.036f, 0.038f, 0.044f, 0.048f, 0.05f, 0.066f, 0.062f},
     {0.072f, 0.072f, 0.118f, 0.076f, 0.074f, 0.072f, 0.068f},
     {0.03f, 0.031f, 0.044f, 0.048f, 0.05f, 0.06f, 0.058f}},
};

constexpr float toothGap = 0.004f;

// The plaque crust: a shell of chips over the front face and a smaller patch behind the biting edge.
constexpr int frontColumns = 4;
constexpr int frontRows = 5;
constexpr int backColumns = 5;
constexpr int backRows = 2;
constexpr float fragmentSpacing = 0.01f;
constexpr float fragmentRadius = 0.005f;
// Chips stand a little off the enamel so that the tooth does not show through them.
constexpr float crustLift = 0.0015f;
constexpr Vector3 chipSize{0.0086f, 0.008f, 0.0024f};

// The cavity on the front face, and the blob that fills one of its spots. The filling logic grows the
// blob from 0 to a fifth of its modelled size.
constexpr float cavityRadius = 0.011f;
constexpr float spotRadius = 0.006f;
constexpr float blobModelRadius = 0.03f;

// The misshapen tooth: a bulky crown of little cubes, two deep over its front, to be carved into a fang.
// The radius equals the spacing, so the island test's sphere (twice the radius, touching colliders of
// the radius) takes in neighbours up to three steps away: a carved face keeps enough to hold it up, and
// strips and corners left hanging drop.
constexpr float carveSpacing = 0.006f;
constexpr float carveRadius = carveSpacing;
constexpr int carveLayers = 2;
// Half extents of the bulky crown, in shares of the tooth's width and height.
constexpr float bulkyHalfWidth = 0.62f;
// The fang: this half-width (a share of the tooth's width) over the gum side, narrowing to a point over
// this share of the height from the biting edge.
constexpr float fangHalfWidth = 0.36f;
constexpr float fangTaper = 0.6f;

// The broken part: chips over the front of the biting half, under the part's own mesh.
constexpr int brokenColumns = 6;
constexpr int brokenRows = 5;
constexpr float brokenFragmentRadius = 0.005f;

// A small irregular chip: a flattened low-poly ball, faceted so that it reads as a crumb.
Mesh ChipMesh() {
    Mesh mesh = MeshBuilder::Sphere(1.0f, 6, 4);
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) v = Vector3::Scale(v, chipSize);
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

// Meshes every tooth of a set shares; built once per registration, and kept by the views still to be
// built from them.
struct SharedMeshes : std::enable_shared_from_this<SharedMeshes> {
    std::shared_ptr<Mesh> rounded = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 16, 12));
    std::shared_ptr<Mesh> block = std::make_shared<Mesh>(MeshBuilder::Box(Vector3::one));
    std::shared_ptr<Mesh> chip = std::make_shared<Mesh>(ChipMesh());
    std::shared_ptr<Mesh> pit = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 12, 8));
    std::shared_ptr<Mesh> blob = std::make_shared<Mesh>(MeshBuilder::Sphere(blobModelRadius, 10, 8));
};

struct ToothShape {
    Vector3 size;
    // +1 on the top jaw, whose gums are above the tooth; -1 on the bottom.
    float gumSide = 1.0f;
};

GameObject& Part(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const char* material, const Vector3& position, const Vector3& scale) {
    GameObject& part = GameObject::Create(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(scale);
    part.AddComponent<MeshFilter>(mesh);
    part.AddComponent<MeshRenderer>().SetSharedMaterial(ClientArt::FindMaterial(material));
    return part;
}

GameObject& View(GameObject& tooth, const char* name) {
    return GameObject::Create(name, &tooth.transform());
}

// A layer of the physics settings; those are applied before any scene builds teeth.
int Layer(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    Log::Error(std::string("TeethTemplate: no physics layer \"") + name + "\"; the piece stays on Default");
    return 0;
}

// A repeatable jitter in [-1, 1] so that every tooth's crust looks hand-made without drawing from the
// game's seeded random source.
float Jitter(int a, int b) {
    const float x = std::sin(static_cast<float>(a) * 12.9898f + static_cast<float>(b) * 78.233f) * 43758.547f;
    return (x - std::floor(x)) * 2.0f - 1.0f;
}

// The point of the tooth's ellipsoid above (x, y) on its front (side -1) or back (side +1), with the
// outward normal there.
void SurfacePoint(const Vector3& size, float x, float y, float side, Vector3& point, Vector3& normal) {
    const Vector3 half = size * 0.5f;
    float u = (x * x) / (half.x * half.x) + (y * y) / (half.y * half.y);
    // Kept off the rim, where the face turns sideways and a chip would stick out.
    constexpr float rim = 0.85f;
    if (u > rim) {
        const float shrink = std::sqrt(rim / u);
        x *= shrink;
        y *= shrink;
        u = rim;
    }
    const float z = side * half.z * std::sqrt(1.0f - u);
    point = {x, y, z};
    normal = Vector3{x / (half.x * half.x), y / (half.y * half.y), z / (half.z * half.z)}.normalized();
}

DecayFragment& Fragment(GameObject& crust, const SharedMeshes& meshes, Material* material,
                        const Vector3& size, float x, float y, float side, int index, int layer) {
    Vector3 point;
    Vector3 normal;
    SurfacePoint(size, x, y, side, point, normal);
    GameObject& chip = GameObject::Create("Fragment_" + std::to_string(index), &crust.transform());
    chip.layer = layer;
    chip.transform().SetLocalPosition(point + normal * crustLift);
    // Forward into the tooth, so that a peeled chip jumps out along its back.
    const Quaternion facing = Quaternion::LookRotation(-normal, Vector3::up);
    chip.transform().SetLocalRotation(facing * Quaternion::Euler(0, 0, Jitter(index, 7) * 40.0f));
    chip.AddComponent<MeshFilter>(meshes.chip);
    chip.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    chip.AddComponent<Rigidbody>();
    chip.AddComponent<SphereCollider>().SetRadius(fragmentRadius);
    return chip.AddComponent<DecayFragment>();
}

void BuildCrust(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    const int layer = Layer("Fragment");
    auto& decay = view.AddComponent<Decay>();
    // Looked up once for the thirty chips.
    Material* plaque = ClientArt::FindMaterial("Plaque_Yellow");
    int index = 0;
    // Plaque gathers towards the gums, so the front shell sits a little above the middle of the face, but
    // clear of the gums' roll, which stands in front of a long tooth's upper face and would bury chips.
    const float columnStep = Mathf::Min(fragmentSpacing, s.x * 0.8f / (frontColumns - 1));
    const float toGums = DentalArch::gumLine - DentalArch::gumRadius - (DentalArch::biteGap + s.y * 0.5f);
    const float reach = (frontRows - 1) * 0.5f * fragmentSpacing;
    const float middle = Mathf::Min(s.y * 0.08f, toGums - fragmentRadius - reach);
    for (int row = 0; row < frontRows; ++row) {
        const float stagger = (row % 2 == 0 ? -0.25f : 0.25f) * columnStep;
        const float y = g * middle + (static_cast<float>(row) - (frontRows - 1) * 0.5f) * fragmentSpacing;
        for (int column = 0; column < frontColumns; ++column) {
            const float x = (static_cast<float>(column) - (frontColumns - 1) * 0.5f) * columnStep + stagger;
            DecayFragment& fragment = Fragment(view, meshes, plaque, s, x + Jitter(index, 1) * 0.0012f,
                                               y + Jitter(index, 2) * 0.0012f, -1.0f, index, layer);
            decay.frontDecayFragments.push_back(&fragment);
            decay.allDecayFragments.push_back(&fragment);
            ++index;
        }
    }
    // Behind the biting edge, on the tongue side.
    const float backStep = Mathf::Min(fragmentSpacing, s.x * 0.8f / (backColumns - 1));
    for (int row = 0; row < backRows; ++row) {
        const float y = -g * s.y * (0.3f - 0.15f * static_cast<float>(row));
        for (int column = 0; column < backColumns; ++column) {
            const float x = (static_cast<float>(column) - (backColumns - 1) * 0.5f) * backStep;
            decay.allDecayFragments.push_back(&Fragment(view, meshes, plaque, s, x, y, 1.0f, index, layer));
            ++index;
        }
    }
}

void BuildCavity(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    GameObject& broken = Part(view, "BrokenTooth", meshes.rounded, "Teeth_Enamel", Vector3::zero, s);
    auto& brokenRenderer = *broken.GetComponent<MeshRenderer>();
    brokenRenderer.SetSharedMaterials(
        {ClientArt::FindMaterial("Teeth_Enamel"), ClientArt::FindMaterial("Tooth_Cavity")});

    Vector3 centre;
    Vector3 normal;
    SurfacePoint(s, s.x * 0.1f, -g * s.y * 0.1f, -1.0f, centre, normal);
    // The renderer draws one material per mesh, so the pit that shows the inside shares the broken model's
    // own cavity material: the hole's tint of slot 1 then shows on it.
    GameObject& pit = GameObject::Create("Inside", &broken.transform());
    pit.transform().SetLocalPosition(Vector3::Scale(centre + normal * 0.0008f, {1 / s.x, 1 / s.y, 1 / s.z}));
    pit.transform().SetLocalRotation(Quaternion::LookRotation(-normal, Vector3::up));
    const float pitSize = cavityRadius * 2.0f;
    pit.transform().SetLocalScale({pitSize / s.x, pitSize * 0.85f / s.y, 0.004f / s.z});
    pit.AddComponent<MeshFilter>(meshes.pit);
    pit.AddComponent<MeshRenderer>().SetSharedMaterial(brokenRenderer.MaterialAt(1));

    const int layer = Layer("Spot");
    GameObject& holeObject = GameObject::Create("Hole", &view.transform());
    holeObject.layer = layer;
    holeObject.transform().SetLocalPosition(centre);
    holeObject.transform().SetLocalRotation(Quaternion::LookRotation(-normal, Vector3::up));
    holeObject.AddComponent<SphereCollider>().SetRadius(cavityRadius);
    auto& hole = holeObject.AddComponent<Hole>();
    hole.brokenToothRenderer = &brokenRenderer;

    // Wide teeth get three spots in a triangle, narrow ones two side by side.
    const bool wide = s.x > 0.05f;
    const std::vector<Vector3> spots =
        wide ? std::vector<Vector3>{{-0.0055f, 0.003f, 0}, {0.0055f, 0.003f, 0}, {0, -0.0045f, 0}}
             : std::vector<Vector3>{{-0.005f, 0, 0}, {0.005f, 0, 0}};
    for (size_t k = 0; k < spots.size(); ++k) {
        GameObject& spot = GameObject::Create("Spot_" + std::to_string(k), &holeObject.transform());
        spot.layer = layer;
        spot.transform().SetLocalPosition(spots[k]);
        spot.AddComponent<SphereCollider>().SetRadius(spotRadius);
        auto& fill = spot.AddComponent<HoleFill>();
        GameObject& blob = Part(spot, "Blob", meshes.blob, "Teeth_Enamel", Vector3::zero, Vector3::one);
        fill.fillTransform = &blob.transform();
    }
}

SharpeningFragment& CarveFragment(GameObject& view, const SharedMeshes& meshes, Material* material,
                                  const Vector3& position, int index, int layer) {
    GameObject& cube = GameObject::Create("Carve_" + std::to_string(index), &view.transform());
    cube.layer = layer;
    cube.transform().SetLocalPosition(position);
    cube.transform().SetLocalScale(Vector3::one * (carveSpacing * 0.94f));
    cube.AddComponent<MeshFilter>(meshes.block);
    cube.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    cube.AddComponent<Rigidbody>();
    // Set on the unscaled radius: the cube's own scale would shrink it with the mesh.
    cube.AddComponent<SphereCollider>().SetRadius(carveRadius / (carveSpacing * 0.94f));
    return cube.AddComponent<SharpeningFragment>();
}

// The bulky crown's silhouette seen from the front, filled with cubes two deep; those inside the fang stay,
// the shoulders beside its point are carved. Behind the cubes a slim body closes the gum half.
void BuildCarvedShape(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    const float halfWidth = s.x * bulkyHalfWidth;
    const float halfHeight = s.y * 0.5f;
    const float front = -s.z * 0.5f;
    Part(view, "Body", meshes.rounded, "Teeth_Enamel",
         {0, g * halfHeight * 0.5f, front + carveLayers * carveSpacing + s.z * 0.35f},
         {s.x * fangHalfWidth * 2, halfHeight, s.z * 0.7f});
    auto& sharpening = view.AddComponent<Sharpening>();
    const int layer = Layer("Fragment");
    // Looked up once for the hundreds of cubes.
    Material* sharp = ClientArt::FindMaterial("Tooth_Sharp");
    Material* enamel = ClientArt::FindMaterial("Teeth_Enamel");
    const int columns = static_cast<int>(halfWidth / carveSpacing);
    const int rows = static_cast<int>(halfHeight / carveSpacing);
    int index = 0;
    for (int row = -rows; row <= rows; ++row) {
        const float y = static_cast<float>(row) * carveSpacing;
        // 0 at the biting edge, 1 at the gums.
        const float fromEdge = (g * y + halfHeight) / (2 * halfHeight);
        const float fang = s.x * fangHalfWidth * Mathf::Min(1.0f, fromEdge / fangTaper);
        for (int column = -columns; column <= columns; ++column) {
            const float x = static_cast<float>(column) * carveSpacing;
            if ((x * x) / (halfWidth * halfWidth) + (y * y) / (halfHeight * halfHeight) > 1) continue;
            const bool carvable = std::abs(x) > fang;
            for (int depth = 0; depth < carveLayers; ++depth) {
                const Vector3 position{x, y, front + (static_cast<float>(depth) + 0.5f) * carveSpacing};
                SharpeningFragment& fragment =
                    CarveFragment(view, meshes, carvable ? sharp : enamel, position, index++, layer);
                (carvable ? sharpening.toBePeeledFragments : sharpening.toStayFragments).push_back(&fragment);
            }
        }
    }
}

// The biting half broken off in a dull lump, its chips over the lump's front; the stump stays.
void BuildBrokenPart(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    const Vector3 partCentre{0, -g * s.y * 0.22f, 0};
    const Vector3 partSize{s.x * 0.96f, s.y * 0.56f, s.z * 0.96f};
    GameObject& root = Part(view, "BrokenPart", meshes.rounded, "Tooth_Broken", partCentre, partSize);
    auto& destruction = view.AddComponent<Destruction>();
    Material* broken = ClientArt::FindMaterial("Tooth_Broken");
    destruction.rootFragment = root.GetComponent<MeshRenderer>();
    const int layer = Layer("Fragment");
    int index = 0;
    for (int row = 0; row < brokenRows; ++row) {
        const float y = (static_cast<float>(row) / (brokenRows - 1) - 0.5f) * partSize.y * 0.7f;
        for (int column = 0; column < brokenColumns; ++column) {
            const float x = (static_cast<float>(column) / (brokenColumns - 1) - 0.5f) * partSize.x * 0.75f;
            Vector3 point;
            Vector3 normal;
            SurfacePoint(partSize, x + Jitter(index, 3) * 0.001f, y + Jitter(index, 4) * 0.001f, -1.0f, point,
                         normal);
            GameObject& chip = GameObject::Create("Fragment_" + std::to_string(index), &view.transform());
            chip.layer = layer;
            chip.transform().SetLocalPosition(partCentre + point + normal * crustLift);
            chip.transform().SetLocalRotation(Quaternion::LookRotation(-normal, Vector3::up) *
                                              Quaternion::Euler(0, 0, Jitter(index, 5) * 60.0f));
            chip.AddComponent<MeshFilter>(meshes.chip);
            chip.AddComponent<MeshRenderer>().SetSharedMaterial(broken);
            chip.AddComponent<Rigidbody>();
            chip.AddComponent<SphereCollider>().SetRadius(brokenFragmentRadius);
            destruction.toBePeeledFragments.push_back(&chip.AddComponent<DestructionFragment>());
            ++index;
        }
    }
}

// The stump that stays, the crack across it, and the broken part over them.
void BuildBrokenTooth(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    Part(view, "Stump", meshes.rounded, "Teeth_Enamel", {0, g * s.y * 0.2f, 0}, {s.x, s.y * 0.6f, s.z});
    Part(view, "Crack", meshes.block, "Tooth_Caries", {0, g * s.y * 0.05f, -s.z * 0.5f * 0.95f},
         {s.x * 0.5f, s.y * 0.08f, 0.006f});
    BuildBrokenPart(view, shape, meshes);
}

// A view filled when the tooth first shows it, from meshes kept alive until then.
void BuildLater(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes,
                void (*build)(GameObject&, const ToothShape&, const SharedMeshes&)) {
    view.AddComponent<LazyViewBuilder>().build = [shape, kept = meshes.shared_from_this(),
                                                  build](GameObject& v) { build(v, shape, *kept); };
}

void BuildBraces(GameObject& view, const ToothShape& shape, const SharedMeshes&) {
    BracesTemplate::Build(view, shape.size, shape.gumSide);
}

// The dead tooth: a greyed model that wiggles in the gum, gripped by the tooth itself rather than by a spot,
// and the extractor's jaws that close round it while it is pulled. The model comes first, so that it is the
// view's first renderer, the one the new tooth's skin is put on.
void BuildDeadTooth(GameObject& view, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    Part(view, "Tooth", meshes.rounded, "Tooth_Decay", Vector3::zero, s * 1.02f);
    view.layer = Layer("Teeth");
    auto& grip = view.AddComponent<SphereCollider>();
    grip.SetRadius(Mathf::Min(s.x, s.y) * 0.45f);
    grip.SetIsTrigger(true);

    GameObject& extractor = View(view, "Extractor");
    Material* steel = Resources::Find<Material>("Tool_Steel");
    Material* coral = Resources::Find<Material>("Tool_Coral");
    for (float side : {-1.0f, 1.0f}) {
        GameObject& jaw =
            Part(extractor, side < 0 ? "JawLeft" : "JawRight", meshes.rounded, "Teeth_Enamel",
                 {side * s.x * 0.55f, -g * s.y * 0.12f, -s.z * 0.1f}, {0.012f, s.y * 0.62f, s.z * 0.95f});
        // Towards the camera and away from the gum, where the player's hand holds the pliers.
        GameObject& handle = Part(
            extractor, side < 0 ? "HandleLeft" : "HandleRight", meshes.block, "Teeth_Enamel",
            {side * s.x * 0.42f, -g * (s.y * 0.45f + 0.03f), -s.z * 0.5f - 0.02f}, {0.01f, 0.07f, 0.012f});
        handle.transform().SetLocalEulerAngles({g * 40.0f, 0, side * g * 12.0f});
        if (steel != nullptr) jaw.GetComponent<MeshRenderer>()->SetSharedMaterial(steel);
        if (coral != nullptr) handle.GetComponent<MeshRenderer>()->SetSharedMaterial(coral);
    }
    auto& deadTooth = view.AddComponent<DeadTooth>();
    deadTooth.extractorView = &extractor;
    // Out of the row and back, clear of the neighbours but not out of the camera's view.
    deadTooth.SetAnimationAmount(s.y * 1.4f);
}

// Entry k of the tooth's issueObjects, in ToothIssueDefinition order. Caries, decay, engravings, shape
// change and destruction replace the healthy view, so they carry a whole tooth; the others lie on it.
std::vector<GameObject*> BuildViews(GameObject& tooth, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float g = shape.gumSide;
    std::vector<GameObject*> views(TeethTemplate::issueViewCount, nullptr);

    GameObject& healthy = Part(tooth, "Healthy", meshes.rounded, "Teeth_Enamel", Vector3::zero, s);
    healthy.AddComponent<ToothFixedBlingController>();
    healthy.AddComponent<ToothSkinMaterialController>();
    views[0] = &healthy;

    GameObject& plaque = View(tooth, "Plaque");
    BuildLater(plaque, shape, meshes, BuildCrust);
    views[1] = &plaque;

    GameObject& caries = View(tooth, "Caries");
    BuildLater(caries, shape, meshes, BuildCavity);
    views[2] = &caries;

    GameObject& decay = View(tooth, "Decay");
    BuildLater(decay, shape, meshes, BuildDeadTooth);
    views[3] = &decay;

    GameObject& grill = View(tooth, "GoldenGrill");
    GoldenGrillsTemplate::Build(grill, s, g);
    views[4] = &grill;

    GameObject& braces = View(tooth, "Braces");
    BuildLater(braces, shape, meshes, BuildBraces);
    views[5] = &braces;

    GameObject& engravings = View(tooth, "Engravings");
    EngravingTemplate::BuildToothView(engravings, s, g);
    views[6] = &engravings;

    GameObject& shapeChange = View(tooth, "ShapeChange");
    BuildLater(shapeChange, shape, meshes, BuildCarvedShape);
    views[7] = &shapeChange;

    GameObject& destruction = View(tooth, "Destruction");
    BuildLater(destruction, shape, meshes, BuildBrokenTooth);
    views[8] = &destruction;

    GameObject& water = View(tooth, "Water");
    WaterTemplate::Build(water, s, g);
    views[9] = &water;
    // Hidden until the tooth shows them, so that the treatments wake with the scene's records bound.
    for (size_t k = 1; k < views.size(); ++k) views[k]->SetActive(false);
    return views;
}

void AddSparkle(GameObject& tooth, const ToothShape& shape) {
    GameObject& sparkle = GameObject::Create("Sparkle", &tooth.transform());
    sparkle.transform().SetLocalPosition({0, 0, -shape.size.z * 0.6f});
    auto& particles = sparkle.AddComponent<ParticleSystem>();
    particles.main.duration = 0.5f;
    particles.main.loop = false;
    particles.main.startLifetime = 0.6f;
    particles.main.startSpeed = 0.25f;
    particles.main.startSize = 0.018f;
    particles.main.startColor = Color(1.0f, 0.97f, 0.8f);
    particles.main.maxParticles = 24;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {{0.0f, 12}};
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.03f;
    sparkle.AddComponent<ToothFixedParticleSystemController>().stageFinishedDelay = 2;
}

// Where the teeth of one side of a jaw stand along its arch: the widths used and the angles of their centres.
struct SidePlacement {
    std::vector<float> widths;
    std::vector<float> angles;
};

SidePlacement PlaceSide(const DentalArch::Shape& arch, const JawSizes& sizes) {
    SidePlacement placement;
    placement.widths.assign(sizes.width.begin(), sizes.width.end());
    placement.angles = DentalArch::Place(arch, placement.widths, toothGap);
    return placement;
}

// Quadrant q (1..4): 1 and 4 on the client's right, which is the camera's left (-x).
void BuildGroup(GameObject& root, Ref<Transform>& slot, const char* name, int quadrant, const JawSizes& sizes,
                const SidePlacement& placement, const SharedMeshes& meshes) {
    GameObject& group = GameObject::Create(name, &root.transform());
    slot = &group.transform();
    const bool top = quadrant <= 2;
    const float side = (quadrant == 1 || quadrant == 4) ? -1.0f : 1.0f;
    const DentalArch::Shape arch = top ? DentalArch::Top() : DentalArch::Bottom();
    const std::vector<float>& widths = placement.widths;
    const std::vector<float>& angles = placement.angles;
    for (int i = 0; i < TeethTemplate::teethPerGroup; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int id = quadrant * 10 + i + 1;
        ToothShape shape{{widths[k], sizes.height[k], sizes.depth[k]}, top ? 1.0f : -1.0f};
        // Biting edges level on the bite plane; longer teeth reach further into the gums.
        const float y =
            top ? DentalArch::biteGap + shape.size.y * 0.5f : -DentalArch::biteGap - shape.size.y * 0.5f;
        const float theta = side * angles[k];
        GameObject& tooth = GameObject::Create("Tooth_" + std::to_string(id), &group.transform());
        tooth.transform().SetLocalPosition(DentalArch::Point(arch, theta, y));
        tooth.transform().SetLocalEulerAngles({0, DentalArch::Yaw(arch, theta), 0});
        auto& component = tooth.AddComponent<Tooth>();
        component.toothId = id;
        const std::vector<GameObject*> views = BuildViews(tooth, shape, meshes);
        component.issueObjects.assign(views.begin(), views.end());
        AddSparkle(tooth, shape);
    }
}

void RegisterSet(const char* name, const SetSizes& sizes) {
    auto meshes = std::make_shared<SharedMeshes>();
    // The same for every set built from the template (both sides of a jaw mirror each other): placed at
    // its first build, not at every stage's spawn.
    struct Placements {
        SidePlacement top;
        SidePlacement bottom;
    };
    auto placements = std::make_shared<std::optional<Placements>>();
    Resources::Register(name, [meshes, placements, &sizes](GameObject& root) {
        if (!placements->has_value()) {
            placements->emplace(Placements{PlaceSide(DentalArch::Top(), sizes.top),
                                           PlaceSide(DentalArch::Bottom(), sizes.bottom)});
        }
        const Placements& placed = **placements;
        auto& teeth = root.AddComponent<Teeth>();
        BuildGroup(root, teeth.topRight, "TopRight", 1, sizes.top, placed.top, *meshes);
        BuildGroup(root, teeth.topLeft, "TopLeft", 2, sizes.top, placed.top, *meshes);
        BuildGroup(root, teeth.botLeft, "BotLeft", 3, sizes.bottom, placed.bottom, *meshes);
        BuildGroup(root, teeth.botRight, "BotRight", 4, sizes.bottom, placed.bottom, *meshes);
    });
}

}  // namespace

void TeethTemplate::Register() {
    RegisterSet(human, humanSizes);
    RegisterSet(animal, animalSizes);
}
