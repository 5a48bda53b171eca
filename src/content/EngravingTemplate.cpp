#include "content/EngravingTemplate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ClientArt.h"
#include "content/LazyViewBuilder.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "treatments/engraving/Engraving.h"
#include "treatments/engraving/EngravingButtonAccept.h"
#include "treatments/engraving/EngravingButtonReset.h"
#include "treatments/engraving/EngravingButtonsPanel.h"
#include "treatments/engraving/EngravingToolRaycaster.h"
#include "treatments/engraving/EngravingView.h"
#include "treatments/engraving/GemRandomColor.h"
#include "treatments/engraving/GemSkinView.h"
#include "treatments/engraving/GemSpot.h"
#include "treatments/engraving/GemView.h"

namespace {

// A pattern's spots on the tooth's front, in world units from the pattern's centre, +y towards the gums of
// a top tooth. Spots stand farther apart than a gem is wide, so that a gem on one never covers the next;
// the widest pattern fits the narrowest front tooth, an animal's bottom central incisor.
struct Pattern {
    const char* id;
    std::vector<Vector2> spots;
};

const Pattern patterns[] = {
    {"Engraving_Line", {{-0.011f, 0}, {0, 0}, {0.011f, 0}}},
    {"Engraving_Triangle", {{0, 0.011f}, {-0.011f, -0.007f}, {0.011f, -0.007f}}},
    {"Engraving_Diamond", {{0, 0.014f}, {-0.011f, 0}, {0.011f, 0}, {0, -0.014f}}},
    {"Engraving_Smile", {{-0.0115f, 0.0055f}, {-0.0055f, -0.004f}, {0.0055f, -0.004f}, {0.0115f, 0.0055f}}},
    {"Engraving_Cross", {{0, 0}, {0, 0.012f}, {0, -0.012f}, {-0.012f, 0}, {0.012f, 0}}},
};

// The marker: a ring with a faint middle, about a gem across.
constexpr int spotPixels = 64;
constexpr float spotSize = 0.0105f;
// Markers stand this far out of the surface, so that the enamel never shows through them.
constexpr float spotLift = 0.0005f;

// The engraving surface takes the front of the tooth: this share of its width and height, centred this
// share of the height towards the biting edge, clear of the lips.
constexpr float canvasWidth = 0.9f;
constexpr float canvasHeight = 0.62f;
constexpr float patternDrop = 0.08f;

// The aiming ray starts this far in front of the aiming pivot and runs twice as far, through the front of
// whichever jaw the pivot is set to.
constexpr float rayLead = 0.035f;

int Layer(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    Log::Error(std::string("EngravingTemplate: no physics layer \"") + name +
               "\"; the piece stays on Default");
    return 0;
}

void AddSpotSprite() {
    if (Resources::Find<Sprite>(EngravingTemplate::spotSprite) != nullptr) return;
    Texture2D* texture = Resources::Find<Texture2D>(EngravingTemplate::spotSprite);
    if (texture == nullptr) {
        const int size = spotPixels;
        std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4), 255);
        const float centre = static_cast<float>(size) * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float r =
                    std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre) /
                    centre;
                float alpha = 0;
                if (r <= 1) alpha = r > 0.6f ? 1.0f : 0.35f;
                // A soft outer edge.
                if (r > 0.94f && r <= 1) alpha = (1 - r) / 0.06f;
                pixels[static_cast<size_t>((y * size + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::lround(alpha * 255));
            }
        }
        auto created = std::make_unique<Texture2D>(size, size, EngravingTemplate::spotSprite);
        created->SetPixels(std::move(pixels));
        created->Apply();
        texture = &Resources::Add<Texture2D>(EngravingTemplate::spotSprite, std::move(created));
    }
    const float pixels = static_cast<float>(spotPixels);
    Resources::Add<Sprite>(
        EngravingTemplate::spotSprite,
        std::make_unique<Sprite>(EngravingTemplate::spotSprite, texture, Rect(0, 0, pixels, pixels),
                                 Vector2{0.5f, 0.5f}, pixels / spotSize));
}

void RegisterPattern(const Pattern& pattern) {
    Resources::Register(pattern.id, [&pattern](GameObject& root) {
        Sprite* sprite = Resources::FindRequired<Sprite>(EngravingTemplate::spotSprite, "sprite");
        for (size_t k = 0; k < pattern.spots.size(); ++k) {
            GameObject& spot = GameObject::Create("Spot_" + std::to_string(k), &root.transform());
            spot.transform().SetLocalPosition({pattern.spots[k].x, pattern.spots[k].y, 0});
            GameObject& marker = GameObject::Create("Placeholder", &spot.transform());
            marker.transform().SetLocalPosition({0, 0, -spotLift});
            marker.AddComponent<SpriteRenderer>().sprite = sprite;
            spot.AddComponent<GemSpot>();
        }
        root.AddComponent<EngravingView>().id = pattern.id;
    });
}

// The tooth's enamel as one unscaled mesh, so that the gems set on it keep their own shape.
std::shared_ptr<Mesh> ToothMesh(const Vector3& size) {
    Mesh mesh = MeshBuilder::Sphere(0.5f, 16, 12);
    std::vector<Vector3> vertices = mesh.vertices();
    for (Vector3& v : vertices) v = Vector3::Scale(v, size);
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return std::make_shared<Mesh>(std::move(mesh));
}

void FillToothView(GameObject& view, const Vector3& size, float gumSide) {
    GameObject& canvas = GameObject::Create("Canvas", &view.transform());
    canvas.layer = Layer("Canvas_Engraving");
    canvas.AddComponent<MeshFilter>(ToothMesh(size));
    canvas.AddComponent<MeshRenderer>().SetSharedMaterial(ClientArt::FindMaterial("Teeth_Enamel"));
    // Its front face is the front of the tooth, where the pattern lies.
    auto& surface = canvas.AddComponent<BoxCollider>();
    surface.SetSize({size.x * canvasWidth, size.y * canvasHeight, size.z});
    surface.SetIsTrigger(true);

    GameObject& pattern = GameObject::Create("Pattern", &view.transform());
    pattern.transform().SetLocalPosition({0, -gumSide * size.y * patternDrop, -size.z * 0.5f});

    auto& engraving = view.AddComponent<Engraving>();
    engraving.viewSpawnTramsform = &pattern.transform();
    engraving.gemCanvasTransform = &canvas.transform();
}

}  // namespace

void EngravingTemplate::Register() {
    AddSpotSprite();
    for (const Pattern& pattern : patterns) RegisterPattern(pattern);
}

void EngravingTemplate::BuildToothView(GameObject& view, const Vector3& size, float gumSide) {
    // Built when the tooth first shows it: few teeth of a stage are engraved.
    view.AddComponent<LazyViewBuilder>().build = [size, gumSide](GameObject& v) {
        FillToothView(v, size, gumSide);
    };
}

void EngravingTemplate::DressGem(GameObject& root, GameObject& stone, int skinId) {
    root.layer = Layer("Engraving");
    auto& collider = root.AddComponent<SphereCollider>();
    collider.SetRadius(gemColliderRadius);
    collider.SetIsTrigger(true);
    root.AddComponent<GemSkinView>().id = skinId;
    // The stone flies in and takes the record's scale; the cut's own size is in its mesh.
    auto& view = root.AddComponent<GemView>();
    view.attachedView = stone.GetComponent<MeshRenderer>();
    stone.AddComponent<GemRandomColor>();
}

void EngravingTemplate::AddRaycaster(GameObject& aimingPivot) {
    GameObject& ray = GameObject::Create("GemRay", &aimingPivot.transform());
    ray.transform().SetLocalPosition({0, 0, -rayLead});
    ray.AddComponent<EngravingToolRaycaster>();
}

void EngravingTemplate::BuildButtons(GameObject& hud) {
    RectTransform& panel = UiBuilder::Stretch(hud, "EngravingButtonsPanel");
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0;
    panel.gameObject().AddComponent<EngravingButtonsPanel>();
    // Each button slides in from its own side of the screen, in the lower corners where the tool never goes,
    // above the skip offer.
    constexpr float height = 470;
    RectTransform& acceptSlot =
        UiBuilder::Element(panel.gameObject(), "AcceptSlot", {1, 0}, {0, height}, {1, 1});
    RectTransform& accept = UiBuilder::LabelledButton(
        acceptSlot.gameObject(), "EngravingButtonAccept", {0.5f, 0.5f},
        {EngravingButtonAccept::_hidingPosition, 0}, {210, 150}, UiPalette::mint, "完成", 64);
    accept.gameObject().AddComponent<EngravingButtonAccept>();
    RectTransform& resetSlot = UiBuilder::Element(panel.gameObject(), "ResetSlot", {0, 0}, {0, height}, {1, 1});
    RectTransform& reset = UiBuilder::LabelledButton(resetSlot.gameObject(), "EngravingButtonReset",
                                                     {0.5f, 0.5f}, {EngravingButtonReset::_hidingPosition, 0},
                                                     {210, 150}, UiPalette::coral, "重来", 64);
    reset.gameObject().AddComponent<EngravingButtonReset>();
}
