/*
 * Fills in the clinic's materials and registers one template that builds the whole room, with its
 * chair, furniture and optional decorations, out of four simple shapes. Registering adds the
 * materials and makes the shapes, while the scene objects appear only when the registered function
 * is run on a root object. That function calls one builder per group, and each builder hangs
 * scaled and coloured parts under a node of its own. Parts find their materials by name, so the
 * materials have to be in place before the template is built. Decorations start hidden, each under
 * a root that carries the switch for its upgrade.
 */
#include "content/ClinicTemplate.h"

#include <memory>
#include <string>

#include "content/ClientArt.h"
#include "economy/StudioUpgradeSpriteController.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace {

// One row of the table below, filled in by position, so changing the order of the fields means
// changing every row.
struct ClinicMaterial {
    // The key the material is stored under and the one parts ask for. The compiler can't check
    // that the two match, so a renamed material has to be renamed in the builders too.
    const char* name;
    Color color;
    // Light the surface gives off by itself; black adds none.
    Color emission;
    float glossiness;
};

const ClinicMaterial materials[] = {
    {ClinicTemplate::chairMaterial, {0.36f, 0.63f, 0.92f}, Color::black, 0.45f},
    {"Clinic_Wall", {0.78f, 0.92f, 0.88f}, Color::black, 0.05f},
    {"Clinic_Wainscot", {0.6f, 0.83f, 0.8f}, Color::black, 0.1f},
    {"Clinic_Floor", {0.96f, 0.91f, 0.84f}, Color::black, 0.2f},
    {"Clinic_Rug", {0.99f, 0.8f, 0.76f}, Color::black, 0.05f},
    {"Clinic_White", {0.97f, 0.97f, 0.98f}, Color::black, 0.4f},
    {"Clinic_Metal", {0.84f, 0.87f, 0.91f}, Color::black, 0.7f},
    {"Clinic_Glass", {0.68f, 0.86f, 1.0f}, {0.18f, 0.22f, 0.26f}, 0.9f},
    {"Clinic_Cloud", {1.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.25f}, 0.0f},
    {"Clinic_LampGlow", {1.0f, 0.96f, 0.8f}, {0.7f, 0.64f, 0.45f}, 0.0f},
    {"Clinic_Poster", {1.0f, 0.9f, 0.6f}, Color::black, 0.1f},
    {"Clinic_Accent", {0.98f, 0.6f, 0.55f}, Color::black, 0.3f},
    {"Clinic_Leaf", {0.42f, 0.76f, 0.46f}, Color::black, 0.3f},
    {"Clinic_Pot", {0.92f, 0.58f, 0.42f}, Color::black, 0.2f},
    // The studio's decorations.
    {"Studio_Wood", {0.66f, 0.45f, 0.3f}, Color::black, 0.25f},
    {"Studio_Gold", {1.0f, 0.78f, 0.28f}, {0.2f, 0.14f, 0.02f}, 0.85f},
    {"Studio_PaintingSky", {0.55f, 0.78f, 0.98f}, Color::black, 0.1f},
    {"Studio_PaintingHill", {0.5f, 0.8f, 0.45f}, Color::black, 0.1f},
    {"Studio_PaintingSun", {1.0f, 0.85f, 0.35f}, {0.3f, 0.22f, 0.05f}, 0.1f},
    {"Studio_Water", {0.45f, 0.8f, 0.95f}, {0.12f, 0.22f, 0.28f}, 0.9f},
    {"Studio_Sand", {0.98f, 0.88f, 0.62f}, Color::black, 0.1f},
    {"Studio_Fish", {1.0f, 0.55f, 0.2f}, {0.15f, 0.06f, 0.0f}, 0.5f},
    {"Studio_FishBlue", {0.35f, 0.5f, 1.0f}, {0.04f, 0.06f, 0.15f}, 0.5f},
    {"Studio_Palm", {0.3f, 0.68f, 0.4f}, Color::black, 0.3f},
    {"Studio_LampShade", {1.0f, 0.72f, 0.42f}, {0.35f, 0.22f, 0.1f}, 0.1f},
};

// Goes through the table and hands each new material over to Resources.
void AddMaterials() {
    for (const ClinicMaterial& entry : materials) {
        // A name that is already taken keeps its material, so registering twice adds no
        // duplicates. It also means that the table's colours are not applied to a material that
        // was there before.
        if (Resources::Find<Material>(entry.name) != nullptr) continue;
        auto material = std::make_unique<Material>(entry.name);
        material->SetColor("_Color", entry.color);
        material->SetColor("_EmissionColor", entry.emission);
        material->SetFloat("_Glossiness", entry.glossiness);
        Resources::Add<Material>(entry.name, std::move(material));
    }
}

using MeshPointer = std::shared_ptr<Mesh>;

// Box, sphere and cylinder measure one unit across, so a part's scale is its size. The capsule is
// two units tall, so its y scale is half its length: 0.42 gives 0.84.
struct ClinicMeshes {
    MeshPointer box = std::make_shared<Mesh>(MeshBuilder::Box(Vector3::one));
    MeshPointer sphere = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 24, 16));
    MeshPointer cylinder = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 1.0f, 32));
    MeshPointer capsule = std::make_shared<Mesh>(MeshBuilder::Capsule(0.5f, 2.0f, 20, 12));
};

GameObject& Node(GameObject& parent, const std::string& name, const Vector3& position) {
    GameObject& node = GameObject::Create(name, &parent.transform());
    node.transform().SetLocalPosition(position);
    return node;
}

// Shapes are centred on their position, so a part standing on something needs half its height
// added: the skirting, 0.1 high, sits at y 0.05. Scale applies along the shape's own axes, before
// the turn, so a capsule turned 90 degrees about z still takes its length from y. A part's scale
// would also stretch its children, which is why groups here hang from plain nodes.
GameObject& Part(GameObject& parent, const std::string& name, const MeshPointer& mesh, const char* material,
                 const Vector3& position, const Vector3& scale, const Vector3& euler = Vector3::zero) {
    GameObject& part = Node(parent, name, position);
    part.transform().SetLocalScale(scale);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshFilter>(mesh);
    part.AddComponent<MeshRenderer>().SetSharedMaterial(ClientArt::FindMaterial(material));
    return part;
}

// The wall's front face. The room lies on its -z side, so things on the wall subtract their
// distance from it, and they follow when it changes.
constexpr float wallZ = 2.5f;

void BuildRoom(GameObject& root, const ClinicMeshes& m) {
    GameObject& room = Node(root, "Room", Vector3::zero);
    Part(room, "Floor", m.box, "Clinic_Floor", {0, -0.05f, -2}, {16, 0.1f, 12});
    // Half the thickness of 0.1 is added to put the front face exactly at wallZ.
    Part(room, "Wall", m.box, "Clinic_Wall", {0, 4.5f, wallZ + 0.05f}, {16, 9, 0.1f});
    Part(room, "Wainscot", m.box, "Clinic_Wainscot", {0, 0.55f, wallZ - 0.02f}, {16, 1.1f, 0.04f});
    // Spans y 1.085 to 1.155 and stands out further than the wainscot, covering the wainscot's top
    // edge at 1.1.
    Part(room, "Rail", m.box, "Clinic_White", {0, 1.12f, wallZ - 0.05f}, {16, 0.07f, 0.08f});
    Part(room, "Skirting", m.box, "Clinic_White", {0, 0.05f, wallZ - 0.05f}, {16, 0.1f, 0.08f});
    Part(room, "Rug", m.cylinder, "Clinic_Rug", {0, 0.006f, -0.1f}, {2.3f, 0.012f, 1.7f});

    // A bright window on the upper left, with a sky and two clouds.
    GameObject& window = Node(room, "Window", {-1.25f, 2.95f, wallZ - 0.02f});
    Part(window, "Frame", m.box, "Clinic_White", Vector3::zero, {1.5f, 1.3f, 0.06f});
    // The window is layered towards the viewer by small steps in z, so that no two layers share a
    // front face: the frame ends at -0.03, the sky at -0.045, the clouds at -0.06 and the bars at
    // -0.09.
    Part(window, "Sky", m.box, "Clinic_Glass", {0, 0, -0.02f}, {1.32f, 1.12f, 0.05f});
    Part(window, "CloudA", m.sphere, "Clinic_Cloud", {-0.25f, 0.2f, -0.05f}, {0.42f, 0.18f, 0.02f});
    Part(window, "CloudB", m.sphere, "Clinic_Cloud", {0.3f, -0.18f, -0.05f}, {0.34f, 0.14f, 0.02f});
    Part(window, "BarUp", m.box, "Clinic_White", {0, 0, -0.07f}, {0.06f, 1.12f, 0.04f});
    Part(window, "BarAcross", m.box, "Clinic_White", {0, 0, -0.07f}, {1.32f, 0.06f, 0.04f});
    // Its top is at 2.95 - 0.7 + 0.04 = 2.29, the height at which the fern and the palm are
    // placed. They are not children of the window, so moving it means moving them as well.
    Part(window, "Sill", m.box, "Clinic_White", {0, -0.7f, -0.08f}, {1.7f, 0.08f, 0.2f});

    // A poster of a happy tooth on the upper right.
    GameObject& poster = Node(room, "Poster", {1.3f, 3.0f, wallZ - 0.02f});
    Part(poster, "Board", m.box, "Clinic_Poster", Vector3::zero, {0.86f, 1.06f, 0.04f});
    Part(poster, "Crown", m.sphere, "Clinic_White", {0, 0.1f, -0.04f}, {0.46f, 0.36f, 0.05f});
    for (float side : {-1.0f, 1.0f}) {
        // Right and left are the tooth's own: it faces the viewer, so its right is at -x, on the
        // left of the picture. The turn by side * 10 spreads the lower ends of the roots apart.
        Part(poster, side < 0 ? "RootRight" : "RootLeft", m.capsule, "Clinic_White",
             {side * 0.1f, -0.14f, -0.04f}, {0.13f, 0.12f, 0.05f}, {0, 0, side * 10});
        Part(poster, side < 0 ? "EyeRight" : "EyeLeft", m.sphere, "Eye_Black", {side * 0.08f, 0.14f, -0.07f},
             {0.05f, 0.06f, 0.02f});
    }
    Part(poster, "Smile", m.sphere, "Clinic_Accent", {0, 0.03f, -0.07f}, {0.12f, 0.05f, 0.02f});
}

void BuildChair(GameObject& root, const ClinicMeshes& m) {
    const char* pad = ClinicTemplate::chairMaterial;
    GameObject& chair = Node(root, "Chair", Vector3::zero);
    Part(chair, "FootPlate", m.cylinder, "Clinic_Metal", {0, 0.025f, 0.05f}, {0.84f, 0.05f, 0.84f});
    Part(chair, "Pedestal", m.cylinder, "Clinic_Metal", {0, 0.22f, 0.05f}, {0.26f, 0.4f, 0.26f});
    Part(chair, "SeatFrame", m.box, "Clinic_Metal", {0, 0.4f, 0.02f}, {0.7f, 0.06f, 0.6f});
    Part(chair, "Seat", m.box, pad, {0, 0.47f, -0.02f}, {0.84f, 0.16f, 0.74f});
    // Rounds off the seat's front edge: as thick as the seat, 0.16, centred on its front face at
    // -0.02 - 0.37 = -0.39, and 2 * 0.42 = 0.84 long, the seat's width.
    Part(chair, "SeatFront", m.capsule, pad, {0, 0.47f, -0.39f}, {0.16f, 0.42f, 0.16f}, {0, 0, 90});
    Part(chair, "Back", m.box, pad, {0, 1.05f, 0.34f}, {0.8f, 1.05f, 0.16f}, {8, 0, 0});
    // Follows the tilted back: half its height, 0.525, leaning 8 degrees puts the top edge at
    // about y 1.57 and z 0.41. A change to the back's height or angle has to be carried over here.
    Part(chair, "BackTop", m.capsule, pad, {0, 1.57f, 0.41f}, {0.16f, 0.4f, 0.16f}, {0, 0, 90});
    Part(chair, "Headrest", m.capsule, pad, {0, 1.78f, 0.38f}, {0.26f, 0.26f, 0.15f}, {0, 0, 90});
    Part(chair, "LegRest", m.box, pad, {0, 0.3f, -0.42f}, {0.7f, 0.12f, 0.36f}, {-25, 0, 0});
    Part(chair, "FootRest", m.box, "Clinic_Metal", {0, 0.11f, -0.44f}, {0.62f, 0.05f, 0.34f});
    for (float side : {-1.0f, 1.0f}) {
        const std::string suffix = side < 0 ? "Right" : "Left";
        Part(chair, "Arm" + suffix, m.capsule, pad, {side * 0.47f, 0.8f, -0.05f}, {0.13f, 0.33f, 0.11f},
             {90, 0, 0});
        Part(chair, "ArmPost" + suffix, m.box, "Clinic_Metal", {side * 0.47f, 0.64f, 0.08f},
             {0.06f, 0.26f, 0.06f});
    }
    // An empty node that draws nothing and only marks a place, just inside the pad, whose top is
    // at 0.47 + 0.08 = 0.55.
    Node(chair, "ClientSeat", {0, 0.52f, 0.02f});
}

void BuildFurniture(GameObject& root, const ClinicMeshes& m) {
    // The dentist's lamp reaches over the chair from behind on the right.
    GameObject& lamp = Node(root, "Lamp", Vector3::zero);
    Part(lamp, "Pole", m.cylinder, "Clinic_Metal", {1.0f, 1.15f, 0.7f}, {0.07f, 2.3f, 0.07f});
    Part(lamp, "Arm", m.capsule, "Clinic_Metal", {0.62f, 2.28f, 0.55f}, {0.06f, 0.42f, 0.06f}, {0, 0, 90});
    Part(lamp, "Joint", m.sphere, "Clinic_White", {0.22f, 2.28f, 0.45f}, Vector3::one * 0.1f);
    Part(lamp, "Shade", m.sphere, "Clinic_White", {0.22f, 2.18f, 0.35f}, {0.46f, 0.16f, 0.3f});
    // Reaches down to y 2.08, while the shade ends at 2.10, so the glow shows beneath it.
    Part(lamp, "Glow", m.sphere, "Clinic_LampGlow", {0.22f, 2.12f, 0.35f}, {0.36f, 0.08f, 0.22f});

    GameObject& cabinet = Node(root, "Cabinet", {-1.25f, 0, 0.9f});
    Part(cabinet, "Body", m.box, "Clinic_White", {0, 0.43f, 0}, {0.62f, 0.86f, 0.5f});
    // Its upper face, at 0.88 + 0.025 = 0.905, is the height the desk lamp is placed at.
    Part(cabinet, "Top", m.box, "Clinic_Wainscot", {0, 0.88f, 0}, {0.68f, 0.05f, 0.56f});
    for (int i = 0; i < 2; ++i) {
        const float y = 0.25f + 0.36f * static_cast<float>(i);
        Part(cabinet, "Drawer" + std::to_string(i), m.box, "Clinic_Metal", {0, y + 0.14f, -0.26f},
             {0.54f, 0.015f, 0.01f});
        Part(cabinet, "Knob" + std::to_string(i), m.sphere, "Clinic_Accent", {0, y, -0.27f},
             Vector3::one * 0.06f);
    }
    Part(cabinet, "Cup", m.cylinder, "Clinic_Accent", {0.12f, 1.0f, 0}, {0.12f, 0.18f, 0.12f});
    Part(cabinet, "Toothbrush", m.capsule, "Chair_Default", {0.14f, 1.12f, 0}, {0.03f, 0.13f, 0.03f},
         {0, 0, -12});
    Part(cabinet, "Tray", m.cylinder, "Clinic_Metal", {-0.14f, 0.92f, 0}, {0.26f, 0.02f, 0.2f});

    GameObject& plant = Node(root, "Plant", {1.3f, 0, 0.85f});
    Part(plant, "Pot", m.cylinder, "Clinic_Pot", {0, 0.2f, 0}, {0.34f, 0.4f, 0.34f});
    Part(plant, "LeavesLow", m.sphere, "Clinic_Leaf", {0, 0.55f, 0}, {0.5f, 0.38f, 0.46f});
    Part(plant, "LeavesHigh", m.sphere, "Clinic_Leaf", {0.05f, 0.82f, 0.02f}, {0.36f, 0.34f, 0.34f});
    Part(plant, "LeavesSide", m.sphere, "Clinic_Leaf", {-0.14f, 0.72f, -0.04f}, {0.26f, 0.26f, 0.26f});
}

// --- the studio's decorations ---

// A decoration that the studio's upgrades show and hide: its look is built under a hidden child, which
// the switch on its root turns on once an upgrade naming its id has been bought.
GameObject& Decoration(GameObject& studio, int id, const std::string& name, const Vector3& position) {
    // The position goes on the root, while callers get the look. Scaling or turning the look
    // therefore happens about that point and leaves the root alone.
    GameObject& root = Node(studio, name, position);
    GameObject& look = Node(root, "Look", Vector3::zero);
    // Only the look is switched off: the root stays active, and with it the component that has to
    // turn the look on.
    look.SetActive(false);
    root.AddComponent<StudioUpgradeSpriteController>().id = id;
    return look;
}

void BuildFrames(GameObject& studio, const ClinicMeshes& m) {
    // Two framed pictures of a sunny hill on the wall, beside the window, under the poster.
    GameObject& look = Decoration(studio, ClinicTemplate::framesId, "Frames", {0.95f, 1.95f, wallZ - 0.03f});
    const float widths[] = {0.62f, 0.46f};
    const float xs[] = {-0.05f, 0.62f};
    const float ys[] = {0.0f, 0.08f};
    for (int i = 0; i < 2; ++i) {
        GameObject& frame = Node(look, "Frame" + std::to_string(i), {xs[i], ys[i], 0});
        const float w = widths[i];
        // Everything in a picture is measured from its width, so a new size needs one number: 0.62
        // wide gives about 0.48 high.
        const float h = w * 0.78f;
        Part(frame, "Border", m.box, "Studio_Wood", Vector3::zero, {w, h, 0.04f});
        Part(frame, "Sky", m.box, "Studio_PaintingSky", {0, 0, -0.022f}, {w * 0.82f, h * 0.78f, 0.01f});
        Part(frame, "Hill", m.sphere, "Studio_PaintingHill", {0.06f * w, -0.3f * h, -0.03f},
             {w * 0.9f, h * 0.5f, 0.01f});
        // Scaled by the width alone on both axes, so that the sun stays round in a picture that is
        // not square.
        Part(frame, "Sun", m.sphere, "Studio_PaintingSun", {-0.2f * w, 0.15f * h, -0.03f},
             Vector3(0.2f, 0.2f, 0.05f) * w);
    }
}

void BuildFern(GameObject& studio, const ClinicMeshes& m) {
    // A little fern on the right of the window sill.
    GameObject& look = Decoration(studio, ClinicTemplate::fernId, "Fern", {-0.72f, 2.29f, wallZ - 0.12f});
    Part(look, "Pot", m.cylinder, "Clinic_Pot", {0, 0.08f, 0}, {0.16f, 0.16f, 0.16f});
    Part(look, "Rim", m.cylinder, "Clinic_Accent", {0, 0.165f, 0}, {0.18f, 0.03f, 0.18f});
    Part(look, "Leaves", m.sphere, "Clinic_Leaf", {0, 0.26f, 0}, {0.24f, 0.2f, 0.22f});
    Part(look, "LeavesTop", m.sphere, "Clinic_Leaf", {0.03f, 0.37f, 0}, {0.14f, 0.14f, 0.14f});
}

void BuildDeskLamp(GameObject& studio, const ClinicMeshes& m) {
    // A reading lamp on the cabinet, its shade lit.
    GameObject& look = Decoration(studio, ClinicTemplate::lampId, "DeskLamp", {-1.42f, 0.905f, 0.95f});
    Part(look, "Foot", m.cylinder, "Studio_Wood", {0, 0.015f, 0}, {0.16f, 0.03f, 0.16f});
    Part(look, "Stem", m.cylinder, "Clinic_Metal", {0, 0.2f, 0}, {0.025f, 0.38f, 0.025f});
    Part(look, "Shade", m.cylinder, "Studio_LampShade", {0, 0.42f, 0}, {0.26f, 0.18f, 0.26f});
    // Centred on the shade's lower rim, 0.42 - 0.09 = 0.33, so that its lower half shows below.
    Part(look, "Bulb", m.sphere, "Clinic_LampGlow", {0, 0.33f, 0}, Vector3::one * 0.08f);
}

void BuildFishTank(GameObject& studio, const ClinicMeshes& m) {
    // A tank on a low wooden stand right of the chair, with sand, a weed and two fish.
    GameObject& look = Decoration(studio, ClinicTemplate::fishTankId, "FishTank", {1.0f, 0, -0.35f});
    // The tank's origin is on the floor, so shrinking it keeps the stand on the ground; the sizes
    // below are before this scale.
    look.transform().SetLocalScale(Vector3::one * 0.6f);
    look.transform().SetLocalEulerAngles({0, -28, 0});
    Part(look, "Stand", m.box, "Studio_Wood", {0, 0.3f, 0}, {0.9f, 0.6f, 0.5f});
    Part(look, "Base", m.box, "Clinic_Metal", {0, 0.62f, 0}, {0.92f, 0.04f, 0.52f});
    // Fills y 0.64 to 1.22, exactly between the base and the lid. Its front face is at z -0.23;
    // the sand, the fish and the bubbles reach past that, so they show even if the water is not
    // seen through.
    Part(look, "Water", m.box, "Studio_Water", {0, 0.93f, 0}, {0.86f, 0.58f, 0.46f});
    Part(look, "Lid", m.box, "Clinic_Metal", {0, 1.24f, 0}, {0.92f, 0.04f, 0.52f});
    Part(look, "Sand", m.box, "Studio_Sand", {0, 0.68f, -0.01f}, {0.84f, 0.08f, 0.46f});
    Part(look, "Weed", m.capsule, "Clinic_Leaf", {-0.28f, 0.86f, -0.2f}, {0.06f, 0.14f, 0.04f}, {0, 0, 8});
    Part(look, "WeedSmall", m.capsule, "Clinic_Leaf", {-0.2f, 0.8f, -0.2f}, {0.05f, 0.09f, 0.04f},
         {0, 0, -12});
    Part(look, "Fish", m.sphere, "Studio_Fish", {0.08f, 1.0f, -0.24f}, {0.2f, 0.12f, 0.04f});
    Part(look, "FishTail", m.sphere, "Studio_Fish", {0.2f, 1.0f, -0.24f}, {0.08f, 0.1f, 0.03f});
    Part(look, "FishBlue", m.sphere, "Studio_FishBlue", {-0.12f, 0.84f, -0.24f}, {0.15f, 0.09f, 0.04f});
    Part(look, "FishBlueTail", m.sphere, "Studio_FishBlue", {-0.22f, 0.84f, -0.24f}, {0.06f, 0.08f, 0.03f});
    for (int i = 0; i < 3; ++i) {
        const float k = static_cast<float>(i);
        // Each bubble is higher, further right and larger than the last. The third tops out at
        // about 1.20, just under the lid at 1.22, so there is no room for a fourth at this
        // spacing.
        Part(look, "Bubble" + std::to_string(i), m.sphere, "Clinic_Cloud",
             {0.2f + 0.03f * k, 1.06f + 0.06f * k, -0.24f}, Vector3::one * (0.025f + 0.008f * k));
    }
}

void BuildPalm(GameObject& studio, const ClinicMeshes& m) {
    // Takes the fern's place on the sill when it is bought: a small palm in a bigger pot.
    GameObject& look = Decoration(studio, ClinicTemplate::palmId, "Palm", {-0.72f, 2.29f, wallZ - 0.14f});
    look.transform().SetLocalScale(Vector3::one * 0.5f);
    Part(look, "Pot", m.cylinder, "Clinic_Pot", {0, 0.22f, 0}, {0.4f, 0.44f, 0.4f});
    Part(look, "Rim", m.cylinder, "Clinic_Accent", {0, 0.45f, 0}, {0.44f, 0.05f, 0.44f});
    Part(look, "Trunk", m.cylinder, "Studio_Wood", {0, 0.9f, 0}, {0.07f, 0.9f, 0.07f});
    for (int i = 0; i < 6; ++i) {
        // Six steps of 60 degrees make a full circle; another number of fronds needs another
        // angle.
        const float angle = 60.0f * static_cast<float>(i);
        GameObject& frond = Node(look, "Frond" + std::to_string(i), {0, 1.36f, 0});
        // The turn is on a node at the top of the trunk, so each leaf can have the same offset and
        // tilt and still point outwards its own way. The tilt of 65 degrees makes the outer end
        // hang lower.
        frond.transform().SetLocalEulerAngles({0, angle, 0});
        Part(frond, "Leaf", m.capsule, "Studio_Palm", {0.26f, -0.04f, 0}, {0.1f, 0.17f, 0.05f}, {0, 0, 65});
    }
}

void BuildTrophyShelf(GameObject& studio, const ClinicMeshes& m) {
    // A shelf high between the window and the poster with a golden tooth trophy: the studio at its best.
    GameObject& look =
        Decoration(studio, ClinicTemplate::trophyId, "TrophyShelf", {-0.3f, 3.2f, wallZ - 0.12f});
    Part(look, "Shelf", m.box, "Studio_Wood", Vector3::zero, {0.9f, 0.05f, 0.22f});
    // The trophy is stacked with slight overlaps so that no gaps show: the plinth starts at 0.02,
    // below the shelf's top at 0.025, and the crown at 0.21, below the cup's top at 0.22.
    Part(look, "Plinth", m.box, "Studio_Wood", {0, 0.06f, 0}, {0.2f, 0.08f, 0.14f});
    Part(look, "Cup", m.cylinder, "Studio_Gold", {0, 0.16f, 0}, {0.07f, 0.12f, 0.07f});
    Part(look, "Crown", m.sphere, "Studio_Gold", {0, 0.3f, 0}, {0.22f, 0.18f, 0.14f});
    for (float side : {-1.0f, 1.0f}) {
        Part(look, side < 0 ? "RootRight" : "RootLeft", m.capsule, "Studio_Gold", {side * 0.045f, 0.23f, 0},
             {0.06f, 0.05f, 0.06f}, {0, 0, side * 10});
        Part(look, side < 0 ? "BookRight" : "BookLeft", m.box, side < 0 ? "Clinic_Accent" : "Chair_Default",
             {side * 0.32f, 0.12f, 0}, {0.06f, 0.2f, 0.16f});
    }
}

void BuildStudio(GameObject& root, const ClinicMeshes& m) {
    // Stays at the root's origin, so decorations are placed in the same coordinates as the room
    // and the furniture.
    GameObject& studio = Node(root, "Studio", Vector3::zero);
    BuildFrames(studio, m);
    BuildFern(studio, m);
    BuildDeskLamp(studio, m);
    BuildFishTank(studio, m);
    BuildPalm(studio, m);
    BuildTrophyShelf(studio, m);
}

}  // namespace

void ClinicTemplate::Register() {
    AddMaterials();
    // Made once and held by the registered function, so every clinic built from it shares the same
    // shapes.
    auto meshes = std::make_shared<ClinicMeshes>();
    Resources::Register(templateName, [meshes](GameObject& root) {
        BuildRoom(root, *meshes);
        BuildChair(root, *meshes);
        BuildFurniture(root, *meshes);
        BuildStudio(root, *meshes);
    });
}
