#include "content/ToolTemplates.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/EngravingTemplate.h"
#include "game/ToothIssueDefinition.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "tools/Cable.h"
#include "tools/Rope.h"
#include "tools/RopeToolTargetController.h"
#include "tools/Tool.h"
#include "tools/ToolExtractorController.h"
#include "tools/ToolFacing.h"
#include "tools/ToolMover.h"
#include "tools/ToolRotationSwapper.h"
#include "tools/ToolWaterEffect.h"
#include "tools/ToolWorkingParticleSystemController.h"
#include "tools/ToolsController.h"
#include "tools/TubeRenderer.h"
#include "treatments/braces/BracesInserterTool.h"
#include "treatments/grills/GoldenerToolWorkingParticleSystemController.h"
#include "treatments/plaque/DecayParticleSystemColorController.h"

namespace {

using Issue = ToothIssueDefinition;

constexpr const char* targetCircle = "Tool_TargetCircle";
constexpr int targetCirclePixels = 128;
// The circle is a little wider than a tooth's contact patch.
constexpr float targetCircleSize = 0.042f;
// Depth of the aiming pivot before the mover first eases it to the jaw.
constexpr float startingAimDepth = -0.16f;
// The capsule runs along the reach, long enough to meet the upper front teeth, the lower ones, which
// stand a little further back, and the side teeth, where the arches widen out past the tip's circle.
constexpr float contactLength = 0.1f;
constexpr float contactDepth = -0.185f;
// Distance of the extractor's hinge back from its tip.
constexpr float extractorHinge = 0.065f;

// The cable of the tools: a scene object (a rope of jointed segments drawn as a tube, and a clip at the end
// that follows the tool), kept out of the tools' hierarchy so that the segments swing freely under gravity.
constexpr const char* ropeSegmentTemplate = "ToolRope_Segment";
// Half the length of one link: a link spans from -1 to +1 along its y. Ten links make a rope of 0.44.
constexpr float ropeSegmentHalf = 0.022f;
constexpr float ropeSegmentInertiaRadius = 0.025f;
constexpr int ropeSegments = 10;
constexpr float ropeRadius = 0.0045f;
constexpr float cableClipRadius = 0.0125f;
// Below and behind the camera.
constexpr Vector3 parkedClip{0, -4, -5};

struct NamedColor {
    const char* name;
    Color color;
    float glossiness;
};

const NamedColor toolMaterials[] = {
    {"Tool_Steel", {0.82f, 0.86f, 0.9f, 1}, 0.9f},   {"Tool_Bur", {0.62f, 0.66f, 0.72f, 1}, 0.9f},
    {"Tool_White", {0.97f, 0.97f, 0.98f, 1}, 0.7f},  {"Tool_Mint", {0.36f, 0.82f, 0.72f, 1}, 0.6f},
    {"Tool_Coral", {0.98f, 0.5f, 0.46f, 1}, 0.5f},   {"Tool_Lilac", {0.7f, 0.6f, 0.95f, 1}, 0.6f},
    {"Tool_Sky", {0.45f, 0.72f, 0.98f, 1}, 0.6f},    {"Tool_Sun", {1.0f, 0.82f, 0.32f, 1}, 0.6f},
    {"Tool_Gold", {0.98f, 0.74f, 0.22f, 1}, 0.95f},  {"Tool_Pink", {1.0f, 0.62f, 0.76f, 1}, 0.6f},
    {"Tool_Cable", {0.32f, 0.36f, 0.44f, 1}, 0.35f},
};

// The working end of a tool in a material of its own: it stays in sight where it has gone behind the lips.
std::string Tip(const char* material) {
    return std::string(material) + "_Tip";
}

void AddMaterial(const std::string& name, const NamedColor& entry, int queue) {
    if (Resources::Find<Material>(name) != nullptr) return;
    auto material = std::make_unique<Material>(name);
    material->SetColor("_Color", entry.color);
    material->SetColor("_EmissionColor", Color::black);
    material->SetFloat("_Glossiness", entry.glossiness);
    material->renderQueue = queue;
    Resources::Add<Material>(name, std::move(material));
}

void AddMaterials() {
    for (const NamedColor& entry : toolMaterials) {
        // A tool in the hand stays in sight over the cheeks and teeth it reaches past, and goes behind
        // the lips.
        AddMaterial(entry.name, entry, Material::overlayQueue);
        AddMaterial(Tip(entry.name), entry, Material::unmaskedOverlayQueue);
    }
}

// A white ring with soft edges, for the renderer to tint.
void AddTargetCircle() {
    if (Resources::Find<Sprite>(targetCircle) != nullptr) return;
    Texture2D* texture = Resources::Find<Texture2D>(targetCircle);
    if (texture == nullptr) {
        const int size = targetCirclePixels;
        std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4), 255);
        const float centre = static_cast<float>(size) * 0.5f;
        const float outer = centre - 2;
        const float width = static_cast<float>(size) * 0.09f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float distance =
                    std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
                const float fromBand = std::fabs(distance - (outer - width * 0.5f)) - width * 0.5f;
                const float coverage = std::fmin(std::fmax(0.5f - fromBand, 0.0f), 1.0f);
                pixels[static_cast<size_t>((y * size + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::lround(coverage * 255));
            }
        }
        auto created = std::make_unique<Texture2D>(size, size, targetCircle);
        created->SetPixels(std::move(pixels));
        created->Apply();
        texture = &Resources::Add<Texture2D>(targetCircle, std::move(created));
    }
    const float pixels = static_cast<float>(targetCirclePixels);
    Resources::Add<Sprite>(targetCircle,
                           std::make_unique<Sprite>(targetCircle, texture, Rect(0, 0, pixels, pixels),
                                                    Vector2{0.5f, 0.5f}, pixels / targetCircleSize));
}

// Along the tool, from the tip back towards the player's hand: down, towards the camera and a little to the
// right, so that the tool reaches into the mouth from the lower right of the screen.
Vector3 Back(float distance, const Vector3& offset = Vector3::zero) {
    static const Vector3 direction = Vector3(0.18f, -0.55f, -0.8f).normalized();
    return direction * distance + offset;
}

void SetToolLayer(GameObject& object) {
    const int layer = LayerMask::NameToLayer("Tool");
    if (layer >= 0) object.layer = layer;
}

GameObject& Node(GameObject& parent, const char* name, const Vector3& position = Vector3::zero) {
    GameObject& node = GameObject::Create(name, &parent.transform());
    node.transform().SetLocalPosition(position);
    return node;
}

void Shape(GameObject& parent, const char* name, Mesh mesh, const std::string& material,
           const Vector3& position = Vector3::zero, const Quaternion& rotation = Quaternion::identity) {
    GameObject& part = Node(parent, name, position);
    part.transform().SetLocalRotation(rotation);
    part.AddComponent<MeshFilter>(std::make_shared<Mesh>(std::move(mesh)));
    part.AddComponent<MeshRenderer>().SetSharedMaterial(
        Resources::FindRequired<Material>(material, "material"));
}

// A capped round rod through the points, in the head's space.
void Rod(GameObject& parent, const char* name, const std::vector<Vector3>& path, float radius,
         const std::string& material) {
    Shape(parent, name, MeshBuilder::Tube(path, radius, 16, true), material);
}

void Ball(GameObject& parent, const char* name, const Vector3& position, float radius,
          const std::string& material) {
    Shape(parent, name, MeshBuilder::Sphere(radius, 16, 12), material, position);
}

struct Spray {
    Color color;
    float size = 0.006f;
    float speed = 0.16f;
    float rate = 45;
    float gravity = 0.0f;
    float angle = 35;
};

// Particles from the tip back out of the tooth, started and stopped by the tool's work.
template <typename Controller>
GameObject& AddSpray(GameObject& head, const char* name, const Spray& spray) {
    GameObject& object = Node(head, name, Back(0.006f));
    object.transform().SetLocalRotation(Quaternion::LookRotation(Back(1)));
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.duration = 1;
    particles.main.loop = true;
    particles.main.startLifetime = 0.35f;
    particles.main.startSpeed = spray.speed;
    particles.main.startSize = spray.size;
    particles.main.startColor = spray.color;
    particles.main.gravityModifier = spray.gravity;
    particles.main.maxParticles = 60;
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = spray.rate;
    particles.shape.shapeType = ParticleSystem::ShapeType::Cone;
    particles.shape.radius = 0.004f;
    particles.shape.angle = spray.angle;
    object.AddComponent<Controller>();
    return object;
}

// A handpiece: the bur in the tooth, the head, a thin neck and the body, angled as a dentist holds it.
void BuildDrill(GameObject& head) {
    Ball(head, "BurTip", Vector3::zero, 0.0065f, Tip("Tool_Bur"));
    Rod(head, "Bur", {Vector3::zero, Back(0.03f)}, 0.0032f, Tip("Tool_Steel"));
    Shape(head, "Head", MeshBuilder::Capsule(0.013f, 0.04f, 16, 12), "Tool_White", Back(0.038f),
          Quaternion::FromToRotation(Vector3::up, Vector3::right));
    Rod(head, "Neck", {Back(0.04f), Back(0.075f, {0, -0.015f, 0}), Back(0.11f, {0, -0.03f, 0})}, 0.008f,
        "Tool_Steel");
    Rod(head, "Body", {Back(0.1f, {0, -0.027f, 0}), Back(0.42f, {0, -0.1f, 0})}, 0.0145f, "Tool_Mint");
    Rod(head, "Band", {Back(0.15f, {0, -0.038f, 0}), Back(0.165f, {0, -0.042f, 0})}, 0.0157f, "Tool_Coral");
    // The chips the bur knocks off the crust, in the crust's colour.
    AddSpray<ToolWorkingParticleSystemController>(head, "Dust", {{1.0f, 0.98f, 0.9f, 1}})
        .AddComponent<DecayParticleSystemColorController>();
    AddSpray<ToolWaterEffect>(head, "Water", {{0.55f, 0.8f, 1.0f, 0.8f}, 0.005f, 0.22f, 60, 0.15f, 25});
}

// A syringe of filling: a fine nozzle, a wider neck and a round lilac barrel.
void BuildFiller(GameObject& head) {
    Ball(head, "Filling", Vector3::zero, 0.0055f, Tip("Tool_White"));
    Rod(head, "Nozzle", {Vector3::zero, Back(0.025f)}, 0.0042f, Tip("Tool_Steel"));
    Rod(head, "Neck", {Back(0.022f), Back(0.06f)}, 0.0075f, "Tool_White");
    Rod(head, "Barrel", {Back(0.06f), Back(0.65f)}, 0.018f, "Tool_Lilac");
    Rod(head, "Grip", {Back(0.075f), Back(0.09f)}, 0.0195f, "Tool_Sky");
    AddSpray<ToolWorkingParticleSystemController>(head, "Sparkle", {{1, 1, 1, 1}, 0.005f, 0.12f, 30});
}

// Pliers: two steel jaws round the tooth that open on a hinge, and two soft grips spreading apart, the
// right one carrying the cable. The jaws turn about the hinge's z, which stands across the plane of the
// grips, so that they open sideways on the screen; each jaw rests along the hinge's -x, towards the tip.
void BuildExtractor(GameObject& head) {
    const Vector3 hingePoint = Back(extractorHinge);
    const Vector3 along = Back(1);
    const Vector3 across = Vector3::ProjectOnPlane(Vector3::right, along).normalized();
    GameObject& hinge = Node(head, "Hinge", hingePoint);
    const Quaternion frame = Quaternion::LookRotation(Vector3::Cross(along, across), across);
    hinge.transform().SetLocalRotation(frame);
    const Quaternion toHinge = Quaternion::Inverse(frame);
    auto inHinge = [&](const Vector3& point) { return toHinge * (point - hingePoint); };

    Transform* jaws[2] = {nullptr, nullptr};
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 x{side, 0, 0};
        // The wider-opening jaw is the far one from the hand at the lower right.
        GameObject& jaw = Node(hinge, side < 0 ? "BotJaw" : "TopJaw");
        Rod(jaw, "Blade",
            {inHinge(x * 0.009f), inHinge(Back(0.03f, x * 0.011f)), inHinge(Back(0.06f, x * 0.003f))},
            0.0048f, Tip("Tool_Steel"));
        Ball(jaw, "Tip", inHinge(x * 0.009f), 0.0056f, Tip("Tool_Steel"));
        jaws[side < 0 ? 1 : 0] = &jaw.transform();
        Rod(head, side < 0 ? "GripLeft" : "GripRight",
            {Back(0.07f, x * 0.004f), Back(0.2f, x * 0.03f), Back(0.65f, x * 0.085f)}, 0.011f, "Tool_Coral");
    }
    Ball(hinge, "Pin", Vector3::zero, 0.0095f, "Tool_Steel");
    auto& controller = hinge.AddComponent<ToolExtractorController>();
    controller.topPart = jaws[0];
    controller.botPart = jaws[1];

    // Where the right grip bends, low in the screen but in view, so that the rope shows hanging from it.
    GameObject& anchor = Node(head, "CableAnchor", Back(0.2f, {0.03f, 0, 0}));
    anchor.AddComponent<Rigidbody>().isKinematic = true;
    anchor.AddComponent<RopeToolTargetController>().usingCable = true;
}

// A spray can of gold: a short nozzle, a gold cap and a sunny can.
void BuildGoldener(GameObject& head) {
    Rod(head, "Nozzle", {Vector3::zero, Back(0.03f)}, 0.0048f, Tip("Tool_Gold"));
    Ball(head, "Cap", Back(0.04f), 0.016f, "Tool_Gold");
    Rod(head, "Can", {Back(0.05f), Back(0.65f)}, 0.022f, "Tool_Sun");
    Rod(head, "Stripe", {Back(0.09f), Back(0.105f)}, 0.0228f, "Tool_White");
    // The spray takes the colours of the tooth skin it coats with.
    AddSpray<GoldenerToolWorkingParticleSystemController>(
        head, "GoldSpray", {{1.0f, 0.82f, 0.3f, 1}, 0.0065f, 0.2f, 70, 0.0f, 30});
}

// A thin steel rod holding a bracket at its end, on a sky-blue handle. The whole model swings out and back
// to load the next bracket after each one it attaches.
void BuildBracesInserter(GameObject& head) {
    GameObject& swing = Node(head, "Swing");
    Shape(swing, "Bracket", MeshBuilder::Box({0.013f, 0.009f, 0.005f}), Tip("Tool_Steel"), Vector3::zero,
          Quaternion::LookRotation(Back(1)));
    Rod(swing, "Rod", {Back(0.003f), Back(0.08f)}, 0.0035f, "Tool_Steel");
    Rod(swing, "Handle", {Back(0.08f), Back(0.65f)}, 0.014f, "Tool_Sky");
    Rod(swing, "Ring", {Back(0.1f), Back(0.112f)}, 0.0152f, "Tool_White");
    auto& inserter = head.AddComponent<BracesInserterTool>();
    inserter.toolTransform = &swing.transform();
    if (Transform* bracket = swing.transform().FindRequired("Bracket"))
        inserter.attachementBaseObject = &bracket->gameObject();
    // The contact volume sits on the model, two levels up: head, facing, model.
    Transform* model = head.transform().parent() != nullptr ? head.transform().parent()->parent() : nullptr;
    if (Transform* contact = model != nullptr ? model->FindRequired("ContactVolume") : nullptr)
        inserter.workingCollider = contact->gameObject().GetComponent<CapsuleCollider>();
}

// An engraving pen: a gold point, a steel cone and a pink body with a gem.
void BuildEngraver(GameObject& head) {
    Rod(head, "Point", {Vector3::zero, Back(0.018f)}, 0.0028f, Tip("Tool_Gold"));
    Rod(head, "Collar", {Back(0.016f), Back(0.05f)}, 0.0075f, "Tool_Steel");
    Rod(head, "Body", {Back(0.05f), Back(0.65f)}, 0.013f, "Tool_Pink");
    Ball(head, "Gem", Back(0.075f, {0, 0, -0.012f}), 0.006f, "Tool_Sky");
    AddSpray<ToolWorkingParticleSystemController>(head, "Sparkle",
                                                  {{1.0f, 0.95f, 0.7f, 1}, 0.0045f, 0.14f, 35});
}

// A flat steel file on a coral handle.
void BuildSharpener(GameObject& head) {
    Shape(head, "File", MeshBuilder::Box({0.016f, 0.0045f, 0.075f}), Tip("Tool_Steel"), Back(0.035f),
          Quaternion::LookRotation(Back(1)));
    Rod(head, "Ferrule", {Back(0.07f), Back(0.09f)}, 0.011f, "Tool_Sun");
    Rod(head, "Handle", {Back(0.09f), Back(0.65f)}, 0.015f, "Tool_Coral");
    AddSpray<ToolWorkingParticleSystemController>(head, "Dust", {{1.0f, 0.98f, 0.9f, 1}, 0.005f, 0.15f, 40});
}

// A little hammer: a steel head whose face meets the tooth, on a handle running down out of view.
void BuildDestroyer(GameObject& head) {
    Rod(head, "Head", {Vector3::zero, Back(0.05f)}, 0.016f, Tip("Tool_Steel"));
    Rod(head, "Face", {Vector3::zero, Back(0.006f)}, 0.0168f, Tip("Tool_Coral"));
    Rod(head, "Handle", {Back(0.028f), Back(0.028f, {0.06f, -0.36f, -0.12f})}, 0.0085f, "Tool_Sun");
    AddSpray<ToolWorkingParticleSystemController>(head, "Chips",
                                                  {{0.95f, 0.93f, 0.85f, 1}, 0.007f, 0.25f, 35, 0.4f, 45});
}

// A suction tip: a white mouthpiece bending into a sky-blue hose.
void BuildSuction(GameObject& head) {
    Rod(head, "Mouth", {Vector3::zero, Back(0.012f)}, 0.0092f, Tip("Tool_Mint"));
    Rod(head, "Tip", {Back(0.01f), Back(0.06f)}, 0.008f, "Tool_White");
    Rod(head, "Hose",
        {Back(0.058f), Back(0.12f, {0, -0.025f, 0}), Back(0.2f, {0.02f, -0.08f, 0}),
         Back(0.34f, {0.05f, -0.2f, 0})},
        0.011f, "Tool_Sky");
    AddSpray<ToolWaterEffect>(head, "Mist", {{0.6f, 0.82f, 1.0f, 0.7f}, 0.005f, 0.1f, 40, 0.0f, 20});
}

// The mover at the centre of the arches; the model's tip reaches out to the front teeth.
void RegisterTool(std::string_view name, Issue issue, void (*build)(GameObject&)) {
    Resources::Register(std::string(name), [issue, build](GameObject& root) {
        auto& mover = root.AddComponent<ToolMover>();
        mover.fixedIssue = issue;

        GameObject& pivot = Node(root, "TargetPivot", {0, 0, startingAimDepth});
        auto& circle = pivot.AddComponent<SpriteRenderer>();
        circle.sprite = Resources::FindRequired<Sprite>(targetCircle, "sprite");
        circle.color = Color(1, 1, 1, 0.85f);
        mover.toolTeethPivot = &pivot.transform();
        if (issue == Issue::Engravings) EngravingTemplate::AddRaycaster(pivot);

        GameObject& model = Node(root, "Model");
        SetToolLayer(model);
        model.AddComponent<Rigidbody>().isKinematic = true;
        model.AddComponent<Tool>().fixedIssue = issue;
        // Only the extractor hangs on the cable; every other tool takes it down when it comes in.
        if (issue != Issue::Decay) model.AddComponent<RopeToolTargetController>().usingCable = false;

        GameObject& contact = Node(model, "ContactVolume", {0, 0, contactDepth});
        SetToolLayer(contact);
        auto& capsule = contact.AddComponent<CapsuleCollider>();
        capsule.SetIsTrigger(true);
        capsule.SetDirection(2);
        capsule.SetRadius(ToolTemplates::contactRadius);
        capsule.SetHeight(contactLength);

        // The model turns back towards the player at the tip, so that it never runs out through a cheek.
        GameObject& facing = Node(model, "Facing", {0, 0, -ToolTemplates::reach});
        facing.AddComponent<ToolFacing>();
        GameObject& head = Node(facing, "Head");
        head.AddComponent<ToolRotationSwapper>().fixedIssue = issue;
        build(head);
    });
}

// One link of the rope. Its ball gives the link the turning inertia of its size, without which the chain
// only slides about stiffly; on the face's layer, as a trigger, it touches neither the tool's contact
// volume nor fragments nor spots, and pushes nothing.
void RegisterRopeSegment() {
    Resources::Register(ropeSegmentTemplate, [](GameObject& root) {
        root.layer = LayerMask::NameToLayer("Face");
        root.transform().SetLocalScale({1, ropeSegmentHalf, 1});
        root.AddComponent<Rigidbody>().drag = 3;
        auto& ball = root.AddComponent<SphereCollider>();
        ball.SetRadius(ropeSegmentInertiaRadius);
        ball.SetIsTrigger(true);
    });
}

// At the scene's origin, unturned: the tube's points are the segments' offsets from it in world axes.
void RegisterRope() {
    Resources::Register(ToolTemplates::ropeTemplateName, [](GameObject& root) {
        auto& rope = root.AddComponent<Rope>();
        rope.RoapSegmentTemplate = Resources::LoadRequired(ropeSegmentTemplate);
        rope.CableMaterial = Resources::FindRequired<Material>("Tool_Cable", "material");
        rope.Radius = ropeRadius;
        rope.SegmentsCount = ropeSegments;
        rope.SegmentLength = 1;
        rope.SegmentMass = 0.02f;
        rope.AngularDrag = 2;
        rope.Spring = 50;
        rope.Damper = 0.5f;
        rope.TwistLimit = 10;
        GameObject& tube = Node(root, "Tube");
        tube.AddComponent<TubeRenderer>();

        // The cable wakes only while active, so it starts so, with its clip out of sight until a tool holds
        // it.
        GameObject& cable = Node(root, "Cable");
        Shape(cable, "Clip", MeshBuilder::Sphere(cableClipRadius, 16, 12), "Tool_Cable", parkedClip);
        cable.AddComponent<Cable>().ControllSegment = cable.transform().FindRequired("Clip");
    });
}

}  // namespace

void ToolTemplates::Register() {
    AddMaterials();
    AddTargetCircle();
    void (*const builders[])(GameObject&) = {BuildDrill,     BuildFiller,         BuildExtractor,
                                             BuildGoldener,  BuildBracesInserter, BuildEngraver,
                                             BuildSharpener, BuildDestroyer,      BuildSuction};
    for (size_t i = 0; i < ToolsController::toolPaths.size(); ++i) {
        RegisterTool(ToolsController::toolPaths[i], static_cast<Issue>(i + 1), builders[i]);
    }
    RegisterRopeSegment();
    RegisterRope();
}
