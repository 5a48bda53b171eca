#include "content/ClientTemplates.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ClientArt.h"
#include "content/ClientCatalog.h"
#include "content/DentalArch.h"
#include "patient/ClientAnimationController.h"
#include "patient/ClientView.h"
#include "patient/Face.h"
#include "patient/FaceFakeBreathe.h"
#include "patient/JawStressMover.h"
#include "patient/NeckStressMover.h"
#include "patient/UvulaMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace {

using MeshPointer = std::shared_ptr<Mesh>;

MeshPointer Share(Mesh mesh) {
    return std::make_shared<Mesh>(std::move(mesh));
}

// Meshes of unit size shared by every client; parts get their size from their scale.
struct UnitMeshes {
    MeshPointer sphere = Share(MeshBuilder::Sphere(0.5f, 20, 14));
    MeshPointer capsule = Share(MeshBuilder::Capsule(0.5f, 2.0f, 16, 12));
    MeshPointer box = Share(MeshBuilder::Box(Vector3::one));
    MeshPointer cylinder = Share(MeshBuilder::Cylinder(0.5f, 1.0f, 20));
};

const UnitMeshes& Units() {
    static const UnitMeshes meshes;
    return meshes;
}

// The body's own, coarser: it is never much larger than a hand's width on screen (the chair in the menu),
// and a small figure in the corner through the whole stage, where every triangle is paid for on each
// frame. Seen from the front a sphere's outline runs along its latitude rings, so those stay finer than
// the longitude; both keep the outline within a pixel of round at the body's size in the menu.
struct BodyMeshes {
    MeshPointer sphere = Share(MeshBuilder::Sphere(0.5f, 12, 10));
    MeshPointer capsule = Share(MeshBuilder::Capsule(0.5f, 2.0f, 12, 10));
};

const BodyMeshes& BodyUnits() {
    static const BodyMeshes meshes;
    return meshes;
}

GameObject& Node(GameObject& parent, const std::string& name, const Vector3& position) {
    GameObject& node = GameObject::Create(name, &parent.transform());
    node.transform().SetLocalPosition(position);
    return node;
}

GameObject& Part(GameObject& parent, const std::string& name, const MeshPointer& mesh,
                 const std::string& material, const Vector3& position, const Vector3& scale,
                 const Vector3& euler = Vector3::zero) {
    GameObject& part = Node(parent, name, position);
    part.transform().SetLocalScale(scale);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshFilter>(mesh);
    part.AddComponent<MeshRenderer>().SetSharedMaterial(ClientArt::FindMaterial(material));
    return part;
}

// ---------------------------------------------------------------------------------------------------
// Body

AnimatorKeyframe Key(float time, const Vector3& value, KeyframeEase ease = KeyframeEase::EaseInOut) {
    return {time, Vector4(value), ease};
}

AnimatorTween Tween(std::string path, AnimatedProperty property, std::vector<AnimatorKeyframe> keys) {
    AnimatorTween tween;
    tween.path = std::move(path);
    tween.property = property;
    tween.keys = std::move(keys);
    return tween;
}

AnimatorState State(std::string name, float length, bool loop, std::vector<AnimatorTween> tweens) {
    AnimatorState state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    state.tweens = std::move(tweens);
    return state;
}

constexpr const char* modelPath = "Model";
constexpr const char* headPath = "Model/Head";
const Vector3 headRest{0, 1.12f, 0};

std::shared_ptr<const AnimatorController> BuildController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "ClientBody";
    for (const char* trigger : ClientTemplates::triggers) controller->parameters.push_back({trigger});
    const auto pos = AnimatedProperty::LocalPosition;
    const auto scale = AnimatedProperty::LocalScale;
    const auto turn = AnimatedProperty::LocalEulerAngles;
    controller->states = {
        State("Idle", 2.0f, true,
              {Tween(modelPath, pos, {Key(0, Vector3::zero), Key(1, {0, 0.03f, 0}), Key(2, Vector3::zero)}),
               Tween(headPath, turn, {Key(0, Vector3::zero)})}),
        State("Out", 0.6f, false,
              {Tween(modelPath, pos, {Key(0, Vector3::zero), Key(0.6f, {-1.5f, 0, 0})}),
               Tween(modelPath, scale, {Key(0, Vector3::one), Key(0.6f, Vector3::one * 0.2f)})}),
        State("Sad", 1.6f, false,
              {Tween(headPath, turn,
                     {Key(0, Vector3::zero), Key(0.4f, {25, 0, 0}), Key(1.2f, {25, 0, 6}),
                      Key(1.6f, Vector3::zero)}),
               Tween(modelPath, pos,
                     {Key(0, Vector3::zero), Key(0.4f, {0, -0.05f, 0}), Key(1.6f, Vector3::zero)})}),
        State("Happy", 0.8f, false,
              {Tween(modelPath, pos,
                     {Key(0, Vector3::zero), Key(0.3f, {0, 0.3f, 0}), Key(0.6f, Vector3::zero),
                      Key(0.7f, {0, 0.06f, 0}), Key(0.8f, Vector3::zero)})}),
        State("Stress_Happy", 1.0f, false,
              {Tween(headPath, turn,
                     {Key(0, Vector3::zero), Key(0.25f, {14, 0, 0}), Key(0.5f, Vector3::zero),
                      Key(0.75f, {14, 0, 0}), Key(1.0f, Vector3::zero)})}),
        State("Stress_Sad", 1.2f, false,
              {Tween(headPath, turn,
                     {Key(0, Vector3::zero), Key(0.2f, {0, -22, 0}), Key(0.5f, {0, 22, 0}),
                      Key(0.8f, {0, -22, 0}), Key(1.0f, {0, 12, 0}), Key(1.2f, Vector3::zero)})}),
    };
    for (const char* trigger : ClientTemplates::triggers) {
        AnimatorTransition enter;
        enter.from = std::string(AnimatorTransition::anyState);
        enter.to = trigger;
        enter.conditions = {AnimatorCondition::Trigger(trigger)};
        enter.duration = 0.1f;
        controller->transitions.push_back(enter);
        if (std::string_view(trigger) == "Out") continue;
        AnimatorTransition back;
        back.from = trigger;
        back.to = "Idle";
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        back.duration = 0.15f;
        controller->transitions.push_back(back);
    }
    controller->defaultState = "Idle";
    return controller;
}

void AddEars(GameObject& head, const ClientLook& look) {
    const BodyMeshes& m = BodyUnits();
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "EarRight" : "EarLeft";
        switch (look.ears) {
            case EarShape::Pointed:
                Part(head, name, m.capsule, look.earMaterial, {side * 0.15f, 0.24f, 0.02f},
                     {0.11f, 0.1f, 0.06f}, {0, 0, -side * 22});
                break;
            case EarShape::Round:
                Part(head, name, m.sphere, look.earMaterial, {side * 0.19f, 0.2f, 0.02f},
                     {0.16f, 0.16f, 0.07f});
                break;
            case EarShape::Long:
                Part(head, name, m.capsule, look.earMaterial, {side * 0.09f, 0.38f, 0.02f},
                     {0.1f, 0.17f, 0.05f}, {0, 0, -side * 8});
                break;
            case EarShape::Floppy:
                Part(head, name, m.capsule, look.earMaterial, {side * 0.25f, 0.0f, 0.02f},
                     {0.1f, 0.13f, 0.06f}, {0, 0, side * 15});
                break;
            case EarShape::None:
                break;
        }
    }
}

void BuildBody(GameObject& root, const ClientLook& look,
               const std::shared_ptr<const AnimatorController>& controller) {
    const BodyMeshes& m = BodyUnits();
    root.AddComponent<ClientView>();
    root.AddComponent<ClientAnimationController>();
    GameObject& model = Node(root, modelPath, Vector3::zero);
    Part(model, "Torso", m.capsule, look.cloth, {0, 0.45f, 0}, {0.56f, 0.45f, 0.42f});
    // Seated: arms resting at the sides, thighs forward from the seat and shins down from the knees.
    for (float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? "Right" : "Left";
        Part(model, "Arm" + suffix, m.capsule, look.cloth, {side * 0.31f, 0.47f, -0.03f},
             {0.13f, 0.19f, 0.13f}, {0, 0, side * 8});
        Part(model, "Hand" + suffix, m.sphere, look.skin, {side * 0.34f, 0.26f, -0.09f},
             Vector3::one * 0.11f);
        Part(model, "Thigh" + suffix, m.capsule, "Cloth_Denim", {side * 0.12f, 0.1f, -0.14f},
             {0.17f, 0.18f, 0.17f}, {90, 0, 0});
        Part(model, "Shin" + suffix, m.capsule, "Cloth_Denim", {side * 0.12f, -0.1f, -0.29f},
             {0.15f, 0.18f, 0.15f});
        Part(model, "Shoe" + suffix, m.sphere, "Cloth_Shoe", {side * 0.12f, -0.3f, -0.33f},
             {0.15f, 0.09f, 0.21f});
    }
    GameObject& head = Node(model, "Head", headRest);
    Part(head, "Skull", m.sphere, look.skin, Vector3::zero, Vector3::one * 0.5f * look.faceWidth);
    if (!look.hair.empty()) {
        Part(head, "Hair", m.sphere, look.hair, {0, 0.1f, 0.04f}, {0.52f * look.faceWidth, 0.36f, 0.5f});
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject& eye = Part(head, side < 0 ? "EyeRight" : "EyeLeft", m.sphere, "Eye_White",
                               {side * 0.085f, 0.03f, -0.21f}, Vector3::one * 0.08f);
        Part(eye, "Pupil", m.sphere, "Eye_Black", {0, 0, -0.3f}, Vector3::one * 0.5f);
    }
    if (look.snout) {
        GameObject& snout =
            Part(head, "Snout", m.sphere, "Fur_Cream", {0, -0.07f, -0.2f}, {0.2f, 0.14f, 0.16f});
        Part(snout, "Nose", m.sphere, "Eye_Black", {0, 0.3f, -0.45f}, {0.3f, 0.25f, 0.25f});
    }
    Part(head, "Mouth", Units().box, look.lips, {0, -0.11f, look.snout ? -0.265f : -0.235f}, {0.08f, 0.02f, 0.02f});
    AddEars(head, look);
    // Last, so that the animator finds the parts it moves in place.
    // Set after attaching: entering the first state poses the object, which the constructor has not got yet.
    root.AddComponent<Animator>().SetController(controller);
}

// ---------------------------------------------------------------------------------------------------
// Face

struct FaceLayout {
    float holeHalfWidth;
    float holeHalfHeight;
    // z of the lips around the opening.
    float lipZ;
    float lipRadius;
    float outerHalfWidth;
    float outerHalfHeight;
};

FaceLayout Layout(const ClientLook& look) {
    FaceLayout layout;
    // Open wide enough to show both arches up to the gums, and the side teeth past the lips' corners as
    // the camera turns towards them.
    layout.holeHalfWidth = 0.27f * look.mouthWidth;
    layout.holeHalfHeight = 0.2f;
    layout.lipZ = look.snout ? -0.16f : -0.13f;
    layout.lipRadius = 0.028f * look.lipThickness;
    // Wide enough to fill the camera's view round the mouth, even as the rig turns.
    layout.outerHalfWidth = 1.0f * look.faceWidth;
    layout.outerHalfHeight = 1.25f * look.faceHeight;
    return layout;
}

// The skin around the mouth: an oval sheet bowed away from the camera, with the mouth's opening cut out.
Mesh FaceShell(const FaceLayout& layout, float curve) {
    constexpr int rings = 10;
    constexpr int segments = 48;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int i = 0; i <= rings; ++i) {
        const float s = static_cast<float>(i) / rings;
        const float rx = Mathf::Lerp(layout.holeHalfWidth, layout.outerHalfWidth, s);
        const float ry = Mathf::Lerp(layout.holeHalfHeight, layout.outerHalfHeight, s);
        const float z = layout.lipZ + curve * s * s;
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
            vertices.push_back({rx * std::cos(a), ry * std::sin(a), z});
            uv.push_back({static_cast<float>(j) / segments, s});
        }
    }
    std::vector<int> triangles;
    auto at = [](int i, int j) { return i * (segments + 1) + j; };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Front faces are clockwise as the camera, on -z, sees them.
            const Vector3 normal =
                Vector3::Cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                               vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
            if (normal.z > 0) std::swap(b, d);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    Mesh mesh("FaceShell");
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    return mesh;
}

// The inside of the cheeks: a cup from the lips' opening back to the throat, closed there, seen from
// within. Its vertex colours darken towards the back, so that the throat reads as depth.
Mesh MouthCavity(const FaceLayout& layout) {
    constexpr int rings = 6;
    constexpr int segments = 40;
    constexpr float backZ = 0.33f;
    constexpr float throatShade = 0.45f;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    for (int i = 0; i <= rings; ++i) {
        const float s = static_cast<float>(i) / rings;
        // Widest halfway in, where the cheeks are.
        const float bulge = std::sin(s * Mathf::PI) * 0.06f;
        const float rx = Mathf::Lerp(layout.holeHalfWidth, 0.27f, s) + bulge;
        const float ry = Mathf::Lerp(layout.holeHalfHeight, 0.23f, s) + bulge * 0.5f;
        // Starting behind the lips' tube, whose inner side it meets, so that no gap opens between them.
        const float z = Mathf::Lerp(layout.lipZ + layout.lipRadius * 0.2f, backZ, s);
        const float shade = Mathf::Lerp(1.0f, throatShade, s);
        for (int j = 0; j <= segments; ++j) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(j) / segments;
            vertices.push_back({rx * std::cos(a), ry * std::sin(a), z});
            uv.push_back({static_cast<float>(j) / segments, s});
            colors.push_back({shade, shade, shade, 1});
        }
    }
    std::vector<int> triangles;
    auto at = [](int i, int j) { return i * (segments + 1) + j; };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            const Vector3& pa = vertices[static_cast<size_t>(a)];
            const Vector3 normal =
                Vector3::Cross(vertices[static_cast<size_t>(b)] - pa, vertices[static_cast<size_t>(c)] - pa);
            // The cross product of a front face points out of it: here towards the axis, so that the
            // camera looking in sees the front faces.
            if (Vector3::Dot(normal, Vector3(pa.x, pa.y, 0)) > 0) std::swap(b, d);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    // The throat: the back ring closed round its centre, facing the opening.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back({0, 0, backZ});
    uv.push_back({0.5f, 1});
    colors.push_back({throatShade, throatShade, throatShade, 1});
    for (int j = 0; j < segments; ++j) {
        int a = centre, b = at(rings, j), c = at(rings, j + 1);
        const Vector3 normal =
            Vector3::Cross(vertices[static_cast<size_t>(b)] - vertices[static_cast<size_t>(a)],
                           vertices[static_cast<size_t>(c)] - vertices[static_cast<size_t>(a)]);
        if (normal.z > 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    Mesh mesh("MouthCavity");
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    return mesh;
}

// The lips: one closed ring round the opening, fuller in the middle of each lip and thinner at the
// corners, where it runs on without a join.
Mesh LipRing(const FaceLayout& layout) {
    constexpr int segments = 64;
    constexpr int sides = 14;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector3> centres;
    const float z = layout.lipZ - layout.lipRadius * 0.3f;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / segments;
        const Vector3 centre{layout.holeHalfWidth * std::cos(a), layout.holeHalfHeight * std::sin(a), z};
        // The ellipse's outward normal in its plane.
        const Vector3 out =
            Vector3(layout.holeHalfHeight * std::cos(a), layout.holeHalfWidth * std::sin(a), 0).normalized();
        const float radius = layout.lipRadius * (0.7f + 0.3f * std::fabs(std::sin(a)));
        for (int j = 0; j <= sides; ++j) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / sides;
            const Vector3 n = out * std::cos(phi) + Vector3::forward * std::sin(phi);
            vertices.push_back(centre + n * radius);
            normals.push_back(n);
            uv.push_back({static_cast<float>(i) / segments, static_cast<float>(j) / sides});
            centres.push_back(centre);
        }
    }
    std::vector<int> triangles;
    auto at = [](int i, int j) { return i * (sides + 1) + j; };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            const Vector3& pa = vertices[static_cast<size_t>(a)];
            const Vector3 normal =
                Vector3::Cross(vertices[static_cast<size_t>(b)] - pa, vertices[static_cast<size_t>(c)] - pa);
            if (Vector3::Dot(normal, pa - centres[static_cast<size_t>(a)]) < 0) std::swap(b, d);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    Mesh mesh("LipRing");
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    return mesh;
}

// The face's one mesh, a submesh per material slot: the mouth's inside every client shares, the lips
// and the skin, dressed by the client's two face materials.
Mesh FaceSkin(const std::vector<Mesh>& parts) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> triangles;
    for (const Mesh& part : parts) {
        const int offset = static_cast<int>(vertices.size());
        const size_t count = part.vertices().size();
        vertices.insert(vertices.end(), part.vertices().begin(), part.vertices().end());
        for (size_t i = 0; i < count; ++i) {
            normals.push_back(part.normals().size() == count ? part.normals()[i] : Vector3::zero);
            uv.push_back(part.uv().size() == count ? part.uv()[i] : Vector2::zero);
            colors.push_back(part.colors().size() == count ? part.colors()[i] : Color::white);
        }
        triangles.emplace_back();
        for (int index : part.triangles()) triangles.back().push_back(index + offset);
    }
    Mesh mesh("FaceSkin");
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUVs(std::move(uv));
    mesh.SetColors(std::move(colors));
    mesh.SetSubMeshCount(static_cast<int>(triangles.size()));
    for (size_t i = 0; i < triangles.size(); ++i)
        mesh.SetTriangles(std::move(triangles[i]), static_cast<int>(i));
    return mesh;
}

struct FaceMeshes {
    MeshPointer skin;
    MeshPointer topGum;
    MeshPointer botGum;
};

// The hinge the lower jaw turns about, behind the mouth; everything on the jaw is laid out around it.
const Vector3 jawHinge{0, 0.02f, 0.3f};

FaceMeshes BuildFaceMeshes(const ClientLook& look) {
    const FaceLayout layout = Layout(look);
    FaceMeshes meshes;
    // A snout reaches further out, so the face behind it falls away more steeply.
    meshes.skin =
        Share(FaceSkin({MouthCavity(layout), LipRing(layout), FaceShell(layout, look.snout ? 0.36f : 0.3f)}));
    meshes.topGum = Share(MeshBuilder::Tube(DentalArch::Path(DentalArch::Top(), DentalArch::gumLine, 10),
                                            DentalArch::gumRadius, 10, true));
    meshes.botGum = Share(MeshBuilder::Tube(DentalArch::Path(DentalArch::Bottom(), -DentalArch::gumLine, 10),
                                            DentalArch::gumRadius, 10, true));
    return meshes;
}

void BuildFace(GameObject& root, const ClientLook& look, const FaceMeshes& meshes) {
    const UnitMeshes& m = Units();
    const FaceLayout layout = Layout(look);
    auto& face = root.AddComponent<Face>();
    root.AddComponent<FaceFakeBreathe>();

    GameObject& head = Node(root, "Head", Vector3::zero);
    // The lips stay with the face as the jaw twitches: the jaw's few degrees would only open seams at
    // the corners of the mouth.
    auto& skin = head.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMesh(meshes.skin);
    skin.rootBone = &head.transform();
    skin.SetSharedMaterials({ClientArt::FindMaterial("Face_Base"), ClientArt::FindMaterial(look.lips),
                             ClientArt::FindMaterial(look.skin)});

    Part(root, "Palate", m.sphere, "Mouth_Interior", {0, 0.2f, 0.12f}, {0.42f, 0.08f, 0.4f});
    GameObject& topPivot = Node(root, "TopTeethPivot", Vector3::zero);
    face.topTeethPivot = &topPivot.transform();
    Part(topPivot, "TopGum", meshes.topGum, "Mouth_Gums", Vector3::zero, Vector3::one);

    GameObject& uvula =
        Part(root, "Uvula", m.capsule, "Mouth_Uvula", {0, 0.03f, 0.28f}, {0.036f, 0.045f, 0.036f});
    uvula.AddComponent<UvulaMover>();

    GameObject& jaw = Node(root, "Jaw", jawHinge);
    face.jawStressMover = &jaw.AddComponent<JawStressMover>();
    Part(jaw, "Chin", m.sphere, look.skin, Vector3(0, -0.34f, layout.lipZ + 0.07f) - jawHinge,
         {0.3f * look.faceWidth, 0.16f, 0.12f});
    Part(jaw, "Tongue", m.sphere, "Mouth_Tongue", Vector3(0, -0.04f, 0.16f) - jawHinge, {0.3f, 0.12f, 0.3f});
    GameObject& botPivot = Node(jaw, "BotTeethPivot", -jawHinge);
    face.botTeethPivot = &botPivot.transform();
    Part(botPivot, "BotGum", meshes.botGum, "Mouth_Gums", Vector3::zero, Vector3::one);

    GameObject& neck = Node(root, "Neck", {0, -0.62f, 0.25f});
    face.neckStressMover = &neck.AddComponent<NeckStressMover>();
    Part(neck, "Throat", m.cylinder, look.skin, Vector3::zero, {0.4f * look.faceWidth, 0.4f, 0.3f});

    if (look.animal) {
        Part(root, "Nose", m.sphere, "Eye_Black", {0, layout.holeHalfHeight + 0.08f, layout.lipZ - 0.03f},
             {0.1f, 0.065f, 0.06f});
        for (float side : {-1.0f, 1.0f}) {
            const std::string name = side < 0 ? "EarRight" : "EarLeft";
            Part(root, name, m.sphere, look.earMaterial, {side * 0.34f * look.faceWidth, 0.62f, 0.15f},
                 {0.18f, look.ears == EarShape::Long ? 0.4f : 0.22f, 0.08f});
        }
    }
}

}  // namespace

void ClientTemplates::Register() {
    auto controller = BuildController();
    for (const ClientLook& look : ClientCatalog::All()) {
        Resources::Register("Body_" + look.id,
                            [look, controller](GameObject& root) { BuildBody(root, look, controller); });
        // Made for the first face of this client and shared by the later ones: a run meets few clients.
        auto meshes = std::make_shared<std::optional<FaceMeshes>>();
        Resources::Register(
            "Face_" + look.id,
            [look, meshes](GameObject& root) {
                if (!meshes->has_value()) *meshes = BuildFaceMeshes(look);
                BuildFace(root, look, **meshes);
            },
            [look, meshes] {
                if (!meshes->has_value()) *meshes = BuildFaceMeshes(look);
            });
    }
}
