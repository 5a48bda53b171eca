#include "content/TeethTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/ClientArt.h"
#include "content/DentalArch.h"
#include "platform/math/Vector3.h"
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
#include "teeth/ToothIssueDefinition.h"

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

// Meshes every tooth of a set shares; built once per registration.
struct SharedMeshes {
    std::shared_ptr<Mesh> rounded = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 16, 12));
    std::shared_ptr<Mesh> block = std::make_shared<Mesh>(MeshBuilder::Box(Vector3::one));
    std::shared_ptr<Mesh> pointed = std::make_shared<Mesh>(MeshBuilder::Capsule(0.25f, 1.0f, 12, 10));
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

// Entry k of the tooth's issueObjects, in ToothIssueDefinition order. Caries, decay, engravings, shape
// change and destruction replace the healthy view, so they carry a whole tooth; the others lie on it.
std::vector<GameObject*> BuildViews(GameObject& tooth, const ToothShape& shape, const SharedMeshes& meshes) {
    const Vector3 s = shape.size;
    const float front = -s.z * 0.5f;
    const float g = shape.gumSide;
    std::vector<GameObject*> views(TeethTemplate::issueViewCount, nullptr);

    GameObject& healthy = Part(tooth, "Healthy", meshes.rounded, "Teeth_Enamel", Vector3::zero, s);
    healthy.AddComponent<ToothFixedBlingController>();
    views[0] = &healthy;

    GameObject& plaque = View(tooth, "Plaque");
    Part(plaque, "Crust", meshes.rounded, "Tooth_Plaque", {0, g * s.y * 0.2f, front * 0.9f},
         {s.x * 0.92f, s.y * 0.5f, s.z * 0.35f});
    views[1] = &plaque;

    GameObject& caries = View(tooth, "Caries");
    Part(caries, "Tooth", meshes.rounded, "Teeth_Enamel", Vector3::zero, s);
    Part(caries, "Spot", meshes.rounded, "Tooth_Caries", {s.x * 0.1f, -g * s.y * 0.1f, front * 0.92f},
         {s.x * 0.38f, s.y * 0.3f, s.z * 0.25f});
    views[2] = &caries;

    GameObject& decay = View(tooth, "Decay");
    Part(decay, "Tooth", meshes.rounded, "Tooth_Decay", Vector3::zero, s * 1.02f);
    views[3] = &decay;

    GameObject& grill = View(tooth, "GoldenGrill");
    Part(grill, "Cap", meshes.rounded, "Tooth_Gold", {0, -g * s.y * 0.04f, -s.z * 0.02f},
         {s.x * 1.06f, s.y * 0.96f, s.z * 1.08f});
    views[4] = &grill;

    GameObject& braces = View(tooth, "Braces");
    Part(braces, "Bracket", meshes.block, "Tooth_Braces", {0, -g * s.y * 0.05f, front - 0.004f},
         {s.x * 0.42f, s.y * 0.22f, 0.012f});
    views[5] = &braces;

    GameObject& engravings = View(tooth, "Engravings");
    Part(engravings, "Tooth", meshes.rounded, "Teeth_Enamel", Vector3::zero, s);
    Part(engravings, "Plate", meshes.block, "Tooth_Engraving", {0, -g * s.y * 0.05f, front - 0.001f},
         {s.x * 0.6f, s.y * 0.42f, 0.004f});
    views[6] = &engravings;

    GameObject& shapeChange = View(tooth, "ShapeChange");
    Part(shapeChange, "Tooth", meshes.pointed, "Tooth_Sharp", {0, -g * s.y * 0.08f, 0},
         {s.x * 1.3f, s.y * 1.12f, s.z * 1.6f});
    views[7] = &shapeChange;

    GameObject& destruction = View(tooth, "Destruction");
    Part(destruction, "Stump", meshes.rounded, "Tooth_Broken", {0, g * s.y * 0.2f, 0},
         {s.x, s.y * 0.6f, s.z});
    Part(destruction, "Crack", meshes.block, "Tooth_Caries", {0, g * s.y * 0.05f, front * 0.95f},
         {s.x * 0.5f, s.y * 0.08f, 0.006f});
    views[8] = &destruction;

    GameObject& water = View(tooth, "Water");
    Part(water, "Blob", meshes.rounded, "Tooth_Water", {0, -g * s.y * 0.3f, front * 0.6f},
         {s.x * 0.8f, s.y * 0.4f, s.z * 0.7f});
    views[9] = &water;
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
    particles.main.startColor = {1.0f, 0.97f, 0.8f};
    particles.main.maxParticles = 24;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {{0.0f, 12}};
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.03f;
    sparkle.AddComponent<ToothFixedParticleSystemController>().stageFinishedDelay = 2;
}

// Quadrant q (1..4): 1 and 4 on the client's right, which is the camera's left (-x).
void BuildGroup(GameObject& root, Transform*& slot, const char* name, int quadrant, const JawSizes& sizes,
                const SharedMeshes& meshes) {
    GameObject& group = GameObject::Create(name, &root.transform());
    slot = &group.transform();
    const bool top = quadrant <= 2;
    const float side = (quadrant == 1 || quadrant == 4) ? -1.0f : 1.0f;
    const DentalArch::Shape arch = top ? DentalArch::Top() : DentalArch::Bottom();
    std::vector<float> widths(sizes.width.begin(), sizes.width.end());
    const std::vector<float> angles = DentalArch::Place(arch, widths, toothGap);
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
        component.issueObjects = BuildViews(tooth, shape, meshes);
        AddSparkle(tooth, shape);
    }
}

void RegisterSet(const char* name, const SetSizes& sizes) {
    auto meshes = std::make_shared<SharedMeshes>();
    Resources::Register(name, [meshes, &sizes](GameObject& root) {
        auto& teeth = root.AddComponent<Teeth>();
        BuildGroup(root, teeth.topRight, "TopRight", 1, sizes.top, *meshes);
        BuildGroup(root, teeth.topLeft, "TopLeft", 2, sizes.top, *meshes);
        BuildGroup(root, teeth.botLeft, "BotLeft", 3, sizes.bottom, *meshes);
        BuildGroup(root, teeth.botRight, "BotRight", 4, sizes.bottom, *meshes);
    });
}

}  // namespace

void TeethTemplate::Register() {
    RegisterSet(human, humanSizes);
    RegisterSet(animal, animalSizes);
}
