#include "content/BracesTemplate.h"

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "treatments/braces/Braces.h"

namespace {

constexpr const char* placeholderMaterial = "Braces_Placeholder";
constexpr const char* metalMaterial = "Braces_Steel";
constexpr const char* slotMaterial = "Braces_Slot";
// Off the enamel, so that the bracket stands on the face rather than in it.
constexpr float bracketDepth = 0.005f;
constexpr float wireThickness = 0.003f;
// Each half of a wire reaches past the middle of the span to the next bracket, so that the two halves meet
// even where the teeth stand a little apart; the spans between neighbouring brackets of both sets run from
// about 0.025 to 0.038.
constexpr float wireLength = 0.022f;

// Polished steel, a shade darker than the enamel so that the brackets read against the teeth.
Material* SteelMaterial() {
    if (Material* found = Resources::Find<Material>(metalMaterial)) return found;
    auto material = std::make_unique<Material>(metalMaterial);
    material->SetColor("_Color", Color(0.5f, 0.55f, 0.62f));
    material->SetColor("_EmissionColor", Color::black);
    material->SetFloat("_Glossiness", 0.6f);
    return &Resources::Add<Material>(metalMaterial, std::move(material));
}

// The groove the wire runs through, dark against the steel.
Material* SlotMaterial() {
    if (Material* found = Resources::Find<Material>(slotMaterial)) return found;
    auto material = std::make_unique<Material>(slotMaterial);
    material->SetColor("_Color", Color(0.2f, 0.22f, 0.26f));
    material->SetColor("_EmissionColor", Color::black);
    return &Resources::Add<Material>(slotMaterial, std::move(material));
}

// A pale blue outline of the bracket to come; it fades in and out, so it is drawn blended.
Material* PlaceholderMaterial() {
    if (Material* found = Resources::Find<Material>(placeholderMaterial)) return found;
    auto material = std::make_unique<Material>(placeholderMaterial);
    material->SetColor("_Color", Color(0.55f, 0.85f, 1.0f, 0.9f));
    material->SetColor("_EmissionColor", Color(0.2f, 0.35f, 0.45f));
    material->SetTransparent(true);
    return &Resources::Add<Material>(placeholderMaterial, std::move(material));
}

GameObject& Box(GameObject& parent, const char* name, const Vector3& position, const Vector3& size,
                Material* material) {
    GameObject& part = GameObject::Create(name, &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(size);
    static const auto cube = std::make_shared<Mesh>(MeshBuilder::Box(Vector3::one));
    part.AddComponent<MeshFilter>(cube);
    part.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return part;
}

// A wire half: a pivot at the bracket's side whose strand runs along its forward axis, the way the
// bracket turns it to look at the neighbour's.
GameObject& WireHalf(GameObject& view, const char* name, const Vector3& pivot, float length,
                     Material* metal) {
    GameObject& wire = GameObject::Create(name, &view.transform());
    wire.transform().SetLocalPosition(pivot);
    Box(wire, "Strand", {0, 0, length * 0.5f}, {wireThickness, wireThickness, length}, metal);
    return wire;
}

}  // namespace

void BracesTemplate::Build(GameObject& view, const Vector3& toothSize, float gumSide) {
    const Vector3 s = toothSize;
    // On the middle of the crown's face, a little towards the biting edge, clear of the gums.
    const Vector3 centre{0, -gumSide * s.y * 0.1f, -s.z * 0.5f - bracketDepth * 0.3f};
    const Vector3 bracket{s.x * bracketShare, s.y * 0.24f, bracketDepth};
    Material* metal = SteelMaterial();

    GameObject& placeholder = Box(view, "Placeholder", centre + Vector3{0, 0, -0.0005f},
                                  Vector3::Scale(bracket, {1.2f, 1.25f, 1.1f}), PlaceholderMaterial());
    GameObject& base = Box(view, "Bracket", centre, bracket, metal);
    // The slot the wire runs through, a darker groove across the bracket.
    Box(base, "Slot", {0, 0, -0.5f}, {1.02f, 0.3f, 0.4f}, SlotMaterial());

    const float side = bracket.x * 0.45f;
    GameObject& minusX =
        WireHalf(view, "WireA", centre + Vector3{-side, 0, -bracketDepth * 0.2f}, wireLength, metal);
    GameObject& plusX =
        WireHalf(view, "WireB", centre + Vector3{side, 0, -bracketDepth * 0.2f}, wireLength, metal);

    view.layer = LayerMask::NameToLayer("Spot") >= 0 ? LayerMask::NameToLayer("Spot") : 0;
    auto& contact = view.AddComponent<SphereCollider>();
    contact.SetCenter(centre);
    contact.SetRadius(Mathf::Min(s.x, s.y) * 0.3f);

    auto& braces = view.AddComponent<Braces>();
    braces.placeholderObject = &placeholder;
    braces.baseObject = &base;
    // The bottom jaw is modelled as the top one mirrored: its left half lies on the other side, and the
    // bracket exchanges the two when it wakes.
    const bool top = gumSide > 0;
    braces.leftWireObject = top ? &minusX : &plusX;
    braces.rightWireObject = top ? &plusX : &minusX;
}
