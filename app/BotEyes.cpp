/*
 * Works out from the live scene what the bot can see and where on the screen it should aim. One
 * part looks up interface elements by name and accepts them only if they are visible enough. The
 * other finds and caches the tools and the teeth, lists the unfinished work of an issue in world
 * space through SpotsInWorld, and projects those spots to the screen, either as they appear or as
 * the tool in hand would have to point at them. An empty result means there is nothing to see or
 * aim at for now.
 */
#include "BotEyes.h"

#include <algorithm>

#include "BotBraces.h"
#include "BotGrills.h"
#include "BotWater.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "teeth/Tooth.h"
#include "tools/ToolMover.h"
#include "tools/ToolsConfig.h"
#include "tools/ToolsController.h"
#include "treatments/caries/Hole.h"
#include "treatments/caries/HoleFill.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/Destruction.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/plaque/Decay.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/Sharpening.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

// Climbs from the node to the root, so a node counts as its own ancestor and a null node has none.
bool IsAncestorOrSelf(const Transform& ancestor, const Transform* node) {
    for (; node != nullptr; node = node->parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

std::optional<Vector2> OnScreen(const Camera* camera, const Vector3& world) {
    if (camera == nullptr) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera would still project to some x and y, so it has to be refused by
    // its depth.
    if (screen.z <= 0) return std::nullopt;  // behind the camera
    return Vector2{screen.x, screen.y};
}

std::optional<Vector2> OnScreen(const Vector3& world) {
    return OnScreen(Camera::main(), world);
}

// An object without a collider counts as reachable while it is active; one with a collider needs
// it enabled as well.
bool Reachable(const GameObject& object) {
    const Collider* collider = object.GetComponent<Collider>();
    return object.activeInHierarchy() && (collider == nullptr || collider->enabled());
}

// Adds nothing when the plaque is gone; SpotsInWorld then falls back to the tooth itself.
void AddPlaqueSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Decay* decay = view.GetComponentInChildren<Decay>();
    if (decay == nullptr || decay->cleaned()) return;
    for (const DecayFragment* fragment : decay->frontDecayFragments) {
        if (fragment == nullptr || fragment->IsPeeledOff() || !Reachable(fragment->gameObject())) continue;
        spots.push_back(fragment->transform().position());
    }
}

void AddCariesSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Hole* hole = view.GetComponentInChildren<Hole>();
    if (hole == nullptr || hole->removed()) return;
    // Caries is worked in two steps: until the hole is cleaned it is the one spot, and only then
    // do its unfilled fills become spots.
    if (!hole->isCleaned()) {
        spots.push_back(hole->transform().position());
        return;
    }
    for (const HoleFill* fill : hole->holeFills()) {
        if (fill == nullptr || fill->filled() || !Reachable(fill->gameObject())) continue;
        spots.push_back(fill->transform().position());
    }
}

// How far past a carvable fragment the file is aimed, away from the nearest piece of the new shape next to
// it, in world units: the file's edge still reaches the carvable one but no longer the one to spare.
constexpr float spareOffset = 0.004f;
// Pieces of the new shape farther than this from a carvable one are not in the file's way.
constexpr float spareWithin = 0.012f;

// Only the fragments meant to come off are spots, and each leaves the list as soon as it is peeled
// off.
void AddDestructionSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Destruction* destruction = view.GetComponentInChildren<Destruction>();
    if (destruction == nullptr || destruction->destroyed()) return;
    for (const DestructionFragment* fragment : destruction->toBePeeledFragments) {
        if (fragment == nullptr || fragment->IsPeeledOff() || !Reachable(fragment->gameObject())) continue;
        spots.push_back(fragment->transform().position());
    }
}

}  // namespace

std::optional<Vector2> BotEyes::Tappable(std::string_view name) const {
    const RectTransform* rect = _lookup.FindActive(name);
    if (rect == nullptr) return std::nullopt;
    const GameObject& object = rect->gameObject();
    // Nearly full opacity is asked for, so an element still fading in is not tapped yet; a group
    // that blocks interaction rules it out as well.
    if (CanvasGroup::EffectiveAlpha(object) < 0.99f || !CanvasGroup::IsInteractable(object))
        return std::nullopt;
    const Button* button = object.GetComponent<Button>();
    if (button != nullptr && !button->IsInteractable()) return std::nullopt;
    const Vector2 centre = UiQuery::ScreenCenter(*rect);
    const GameObject* hit = EventSystem::RaycastTopmost(centre).gameObject;
    // The topmost hit may be a child, such as a label on the button, but anything else there means
    // the element is covered at the point that would be tapped.
    if (hit == nullptr || !IsAncestorOrSelf(object.transform(), &hit->transform())) return std::nullopt;
    return centre;
}

std::optional<std::string> BotEyes::Reads(std::string_view name) const {
    const RectTransform* rect = _lookup.FindActive(name);
    const Text* text = rect != nullptr ? rect->gameObject().GetComponent<Text>() : nullptr;
    // Reading asks for less than tapping: half opacity is enough, and nothing checks whether
    // another element lies on top.
    if (text == nullptr || CanvasGroup::EffectiveAlpha(rect->gameObject()) < 0.5f) return std::nullopt;
    return text->text();
}

std::optional<Vector2> BotEyes::GuideHole() const {
    const RectTransform* hole = _lookup.FindActive("[Mask]");
    if (hole == nullptr) return std::nullopt;
    const Vector2 centre = UiQuery::ScreenCenter(*hole);
    const GameObject* hit = EventSystem::RaycastTopmost(centre).gameObject;
    // The hole counts only while this button is the topmost element at its centre, so that a tap
    // there would reach it.
    if (hit == nullptr || hit->name != "ClickToStartBtn") return std::nullopt;
    return centre;
}

// True where no interface element is hit, so that a touch goes to the scene behind.
bool BotEyes::OnGame(Vector2 screenPoint) {
    return EventSystem::RaycastTopmost(screenPoint).gameObject == nullptr;
}

ToolsController* BotEyes::Tools() {
    Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    // The controller is kept between calls and searched for again only when none is held or the
    // active scene has changed. The loop's assignment leaves null behind if no root has one, so
    // the next call searches again.
    if (_tools == nullptr || &_tools->gameObject().scene() != scene) {
        _tools = nullptr;
        for (GameObject* root : scene->rootObjects()) {
            if ((_tools = root->GetComponentInChildren<ToolsController>()) != nullptr) break;
        }
    }
    return _tools;
}

ToolMover* BotEyes::Mover() {
    const ToolsController* tools = Tools();
    // While tools are being swapped there is no mover to aim with, even though a tool object may
    // exist.
    if (tools == nullptr || tools->currentToolObject() == nullptr || tools->isSwaping()) return nullptr;
    GameObject* tool = tools->currentToolObject();
    // Asked once per spot: looked for again only when another tool is in hand or the one found is off.
    if (_moverTool != tool || _mover == nullptr || !_mover->gameObject().activeInHierarchy()) {
        _moverTool = tool;
        _mover = tool->GetComponentInChildren<ToolMover>();
    }
    ToolMover* mover = _mover;
    // A mover without its pivot is withheld because AimPoint reads the pivot without a test of its
    // own.
    return mover != nullptr && mover->toolTeethPivot != nullptr ? mover : nullptr;
}

const std::vector<Ref<Tooth>>& BotEyes::Teeth() {
    // Any tooth that has gone empties the whole cache. This has to be known before the first tooth
    // is asked for its scene below, since that reads through the reference.
    const bool gone =
        std::any_of(_teeth.begin(), _teeth.end(), [](const Ref<Tooth>& t) { return t == nullptr; });
    const Scene* scene = SceneManager::activeScene();
    if (!gone && !_teeth.empty() && scene != nullptr && &_teeth.front()->gameObject().scene() == scene)
        return _teeth;
    _teeth.clear();
    if (scene == nullptr) return _teeth;
    // Inactive ones too: a tooth that shows later is one of the stage's teeth all the same.
    for (GameObject* root : scene->rootObjects()) {
        for (Tooth* tooth : root->GetComponentsInChildren<Tooth>(true)) _teeth.emplace_back(tooth);
    }
    return _teeth;
}

// Where the tool points now. Compared with AimedAt, which tells where it should point for a given
// spot, it gives the distance still to steer.
std::optional<Vector2> BotEyes::AimPoint() {
    const ToolMover* mover = Mover();
    if (mover == nullptr) return std::nullopt;
    return OnScreen(mover->toolTeethPivot->position());
}

// Gathers what AimedAt needs, so that a caller with many spots looks it up once. Without a mover
// the turning transform and the config stay null, and AimedAt then projects the spot itself.
BotEyes::Aiming BotEyes::Aim() {
    ToolMover* mover = Mover();
    Aiming aiming{Camera::main()};
    aiming.turning = mover != nullptr ? mover->transform().parent() : nullptr;
    aiming.config = mover != nullptr ? mover->GetCurrentConfig() : nullptr;
    return aiming;
}

std::optional<Vector2> BotEyes::AimedAt(const Vector3& world) {
    return AimedAt(Aim(), world);
}

// Gives the screen point the tool's aim would have when turned towards the spot: the spot's
// direction and height are kept, but its distance from the axis is replaced by the tool's own.
std::optional<Vector2> BotEyes::AimedAt(const Aiming& aiming, const Vector3& world) {
    const Transform* turning = aiming.turning;
    const ToolsConfig* config = aiming.config;
    if (turning == nullptr || config == nullptr) return OnScreen(aiming.camera, world);
    // Movers turn about the vertical through (0, y, -2) of their controller, the aiming circle held out
    // towards the teeth at the jaw's distance.
    const Vector3 local = turning->InverseTransformPoint(world);
    // Adding 2 measures from the axis at z = -2. A local x of 3 and z of 2 give (3, 4), normalised
    // to (0.6, 0.8); with a configured distance of -10 the reach is 10, and the aim lies at x = 6,
    // z = 6.
    Vector2 bearing{local.x, local.z + 2};
    // A spot on the axis itself has no direction to turn to, so it is projected as it is.
    if (bearing.magnitude() < 1e-4f) return OnScreen(aiming.camera, world);
    bearing = bearing.normalized();
    // The sign of the local height picks the jaw: above zero the top teeth's distance applies, at
    // zero or below the bottom one's.
    const float reach = -(local.y > 0 ? config->topTeethToolDistance : config->botTeethToolDistance);
    return OnScreen(aiming.camera,
                    turning->TransformPoint({bearing.x * reach, local.y, bearing.y * reach - 2}));
}

// A tooth counts as gripped while its extractor view is active. The first one found ends the
// search, so the result is empty if that one lies behind the camera.
std::optional<Vector2> BotEyes::GrippedTooth() {
    const auto index = static_cast<size_t>(ToothIssueDefinition::Decay);
    for (const Tooth* tooth : Teeth()) {
        // The issue's value is the index into the tooth's objects; a list too short for it is
        // treated like a missing object.
        const GameObject* view = index < tooth->issueObjects.size() ? tooth->issueObjects[index] : nullptr;
        const DeadTooth* dead = view != nullptr ? view->GetComponentInChildren<DeadTooth>() : nullptr;
        const GameObject* extractor = dead != nullptr ? dead->extractorView : nullptr;
        if (extractor != nullptr && extractor->activeInHierarchy())
            return OnScreen(extractor->transform().position());
    }
    return std::nullopt;
}

// Points to steer the aim to, comparable with AimPoint. Spots hidden from the camera are included;
// VisibleWorkSpots is the one that leaves them out.
std::vector<Vector2> BotEyes::WorkSpots(ToothIssueDefinition issue) {
    std::vector<Vector2> onScreen;
    const std::vector<Vector3> spots = SpotsInWorld(issue);
    // The tool and the camera stand still while the bot looks: worked out once for all the spots.
    const Aiming aiming = Aim();
    onScreen.reserve(spots.size());
    for (const Vector3& spot : spots) {
        if (auto point = AimedAt(aiming, spot)) onScreen.push_back(*point);
    }
    return onScreen;
}

// Points where the spots themselves appear, not where the tool would aim. Each must lie inside the
// play area and in sight, so the list can be empty while work remains.
std::vector<Vector2> BotEyes::VisibleWorkSpots(ToothIssueDefinition issue) {
    std::vector<Vector2> onScreen;
    for (const Vector3& spot : SpotsInWorld(issue)) {
        if (BotSight::InsidePlayArea(spot) <= 0 || !_sight.InSight(spot)) continue;
        if (auto point = OnScreen(spot)) onScreen.push_back(*point);
    }
    return onScreen;
}

std::vector<Vector3> BotEyes::SpotsInWorld(ToothIssueDefinition issue) {
    std::vector<Vector3> spots;
    if (issue == ToothIssueDefinition::None) return spots;
    // The teeth sit in the client's jaws, wherever the face put them.
    for (const Tooth* tooth : Teeth()) {
        if (!tooth->gameObject().activeInHierarchy()) continue;
        // A tooth that is not ready yet or does not have this issue adds no spot, not even its own
        // position.
        if (!tooth->IsReadyToClean() || !tooth->CheckIfAffectedByIssue(issue)) continue;
        const auto index = static_cast<size_t>(issue);
        const GameObject* view = index < tooth->issueObjects.size() ? tooth->issueObjects[index] : nullptr;
        const size_t before = spots.size();
        if (view != nullptr && issue == ToothIssueDefinition::Plaque) AddPlaqueSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::Caries) AddCariesSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::ShapeChange) AddSharpeningSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::Destruction) AddDestructionSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::SuckWater) BotWater::AddSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::Braces) BotBraces::AddSpots(*view, spots);
        if (view != nullptr && issue == ToothIssueDefinition::GoldenGrill) BotGrills::AddSpots(*view, spots);
        // Covers the issues without a helper above, and helpers that found nothing: an affected
        // tooth yields at least its own position, so the bot still has somewhere to go.
        if (spots.size() == before) spots.push_back(tooth->transform().position());
    }
    return spots;
}

void BotEyes::AddSharpeningSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Sharpening* sharpening = view.GetComponentInChildren<Sharpening>();
    if (sharpening == nullptr || sharpening->sharpened()) return;
    const std::vector<Vector3>& aims = CarvingAims(*sharpening);
    const Transform& space = sharpening->transform();
    for (size_t i = 0; i < sharpening->toBePeeledFragments.size(); ++i) {
        const SharpeningFragment* fragment = sharpening->toBePeeledFragments[i];
        if (fragment == nullptr || fragment->IsPeeledOff() || !Reachable(fragment->gameObject())) continue;
        // The aims run parallel to the fragments, so the index must count skipped fragments too.
        // They are kept in the shape's space and turned into world space here, which lets them
        // follow a moving jaw.
        spots.push_back(space.TransformPoint(aims[i]));
    }
}

// Returns one aim for each fragment to be carved, in the shape's own space, from a cache per
// shape. The reference points into that cache, and a call for another shape may move or drop
// entries, so it should be used at once.
const std::vector<Vector3>& BotEyes::CarvingAims(const Sharpening& sharpening) {
    int staying = 0;
    for (const SharpeningFragment* f : sharpening.toStayFragments)
        staying += f != nullptr && !f->IsPeeledOff();
    auto found = std::find_if(_carvingAims.begin(), _carvingAims.end(),
                              [&](const ShapeAims& c) { return c.shape == &sharpening; });
    if (found == _carvingAims.end()) {
        // Entries of shapes that no longer exist are cleared only when a new shape comes in. This
        // invalidates the iterator, which the insertion then sets anew.
        std::erase_if(_carvingAims, [](const ShapeAims& c) { return c.shape == nullptr; });
        found =
            _carvingAims.insert(_carvingAims.end(), ShapeAims{const_cast<Sharpening*>(&sharpening), -1, {}});
    }
    // The shape's pieces keep their places on the tooth, so the aims change only when the new shape loses
    // one.
    if (found->staying == staying) return found->aims;
    found->staying = staying;
    found->aims.clear();
    const Transform& space = sharpening.transform();
    // Turns world lengths into the shape's space by its x scale alone: at a scale of 0.5 the 0.012
    // becomes 0.024 and the offset of 0.004 becomes 0.008. The lower bound keeps a zero scale from
    // dividing by zero.
    const float within = spareWithin / Mathf::Max(space.lossyScale().x, 1e-6f);
    const float offset = spareOffset / Mathf::Max(space.lossyScale().x, 1e-6f);
    // The pieces of the new shape still on, in the shape's space, worked out once rather than once for
    // every carvable fragment.
    std::vector<Vector3> stayingAt;
    stayingAt.reserve(sharpening.toStayFragments.size());
    for (const SharpeningFragment* piece : sharpening.toStayFragments) {
        if (piece != nullptr && !piece->IsPeeledOff())
            stayingAt.push_back(space.InverseTransformPoint(piece->transform().position()));
    }
    for (const SharpeningFragment* fragment : sharpening.toBePeeledFragments) {
        // A missing fragment still gets an aim, as a filler, so that the positions in both lists
        // stay in step; AddSharpeningSpots passes over it.
        const Vector3 at = fragment != nullptr ? space.InverseTransformPoint(fragment->transform().position())
                                               : Vector3::zero;
        Vector3 nearest;
        // Starting at the limit means a piece at that distance or beyond is not taken, and the
        // fragment keeps its own position as the aim.
        float nearestDistance = within;
        for (const Vector3& other : stayingAt) {
            const float distance = (other - at).magnitude();
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = other;
            }
        }
        // Moves the aim straight away from the nearest piece. At scale 1, with the fragment at x =
        // 0 and that piece at x = 0.006, the direction is -1 and the aim lands at x = -0.004. Two
        // pieces at the same place give no direction, and the small lower bound keeps that case
        // out of the division.
        found->aims.push_back(nearestDistance < within && nearestDistance > 1e-6f
                                  ? at + (at - nearest) / nearestDistance * offset
                                  : at);
    }
    return found->aims;
}
