/*
 * Builds the caption and the task row under the heads-up display. The row's Animator scales the
 * whole row through one bool parameter, while each of its three slots is a stack of images whose
 * later children draw over earlier ones. The small controllers on a slot's parts are tied to the
 * same task by the order number given to that slot. The sprites must be in Resources under their
 * names before the build starts, because they are looked up as required.
 */
#include "content/TaskRowBuilder.h"

#include <memory>
#include <string>

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tasks/TaskAnimationController.h"
#include "tasks/TaskDescriptionLabelController.h"
#include "tasks/TaskIconBackgroundController.h"
#include "tasks/TaskIconController.h"
#include "tasks/TaskIconFinished.h"
#include "tasks/TaskNumberController.h"
#include "tasks/TaskShineParticles.h"
#include "tasks/TaskWidget.h"

namespace {

Sprite* Named(const char* name) { return Resources::FindRequired<Sprite>(name, "sprite"); }

// "Showing" pops the row in from a little smaller; its end shrinks it away.
std::shared_ptr<const AnimatorController> RowController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "TaskRow";
    c->parameters = {{TaskAnimationController::showingParameter, AnimatorParameterType::Bool}};
    auto scale = [](float from, float to) {
        AnimatorTween tween;
        tween.property = AnimatedProperty::LocalScale;
        tween.keys = {{0, {from, from, from, 0}, KeyframeEase::EaseInOut},
                      {0.25f, {to, to, to, 0}, KeyframeEase::EaseInOut}};
        return tween;
    };
    // Hidden is also the default state, so its tween from full size to 0 plays once when the row
    // first starts, before anything is shown.
    c->states = {{"Hidden", 0.25f, false, 1, {scale(1, 0)}}, {"Shown", 0.25f, false, 1, {scale(0.6f, 1)}}};
    const std::string showing = TaskAnimationController::showingParameter;
    // The bool keeps its value, unlike a trigger, and each state has a way out only for the
    // opposite value. Setting it again to what it already is therefore does not restart the pop.
    c->transitions = {{"Hidden", "Shown", {AnimatorCondition::Bool(showing, true)}},
                      {"Shown", "Hidden", {AnimatorCondition::Bool(showing, false)}}};
    c->defaultState = "Hidden";
    return c;
}

void BuildSlot(GameObject& row, int order) {
    const Sprite* disc = Named(ClientArt::disc);
    RectTransform& slot =
        UiBuilder::Element(row, "Task" + std::to_string(order), {0.5f, 0.5f}, {0, 0}, {110, 110});
    // Behind the disc, so that only its swollen rim shows round it.
    RectTransform& glow = UiBuilder::Element(slot.gameObject(), "Glow", {0.5f, 0.5f}, {0, 0}, {72, 72});
    // At 72 units the glow lies wholly under the 110-unit disc. It has to swell past 110 / 72,
    // about 1.53 times its size, before a rim appears.
    UiBuilder::AddImage(glow, UiPalette::mint, false).SetSprite(disc);
    glow.gameObject().AddComponent<TaskIconBackgroundController>().taskOrder = order;
    UiBuilder::AddImage(UiBuilder::Stretch(slot.gameObject(), "Disc"), Color(1, 1, 1, 0.94f), false)
        .SetSprite(disc);

    RectTransform& icon = UiBuilder::Element(slot.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {72, 72});
    // No sprite is set here: the picture depends on the task's kind, and the controller below
    // holds one for each. Keeping the aspect lets pictures of different proportions fit the square
    // box undistorted.
    Image& picture = UiBuilder::AddImage(icon, Color::white, false);
    picture.SetPreserveAspect(true);
    auto& kind = icon.gameObject().AddComponent<TaskIconController>();
    kind.levelTaskOrder = order;
    kind.plaqueSprite = Named("Task_Plaque");
    kind.cariesSprite = Named("Task_Caries");
    kind.decaySprite = Named("Task_Decay");
    // From here on some fields and pictures use different words for one kind: frills and grill,
    // braclets and braces, sharpening and shape change. Search for both when renaming either.
    kind.goldenFrillsSprite = Named("Task_GoldenGrill");
    kind.bracletsSprite = Named("Task_Braces");
    kind.engravingSprite = Named("Task_Engravings");
    kind.sharpeningSprite = Named("Task_ShapeChange");
    kind.destructionSprite = Named("Task_Destruction");
    kind.waterSuctionSprite = Named("Task_SuckWater");

    // Anchored to the slot's lower right corner and moved 8 units inwards on both axes; created
    // after the icon, so it draws over it.
    RectTransform& tick = UiBuilder::Element(slot.gameObject(), "Tick", {1, 0}, {-8, 8}, {56, 56});
    UiBuilder::AddImage(tick, Color::white, false).SetSprite(Named("Task_Done"));
    tick.gameObject().AddComponent<TaskIconFinished>().taskOrder = order;

    // On a white ellipse, so that it reads over any face behind it.
    RectTransform& count = UiBuilder::Element(slot.gameObject(), "Count", {0.5f, 0}, {0, -30}, {96, 56});
    // The round disc sprite turns into an ellipse because this image does not preserve its aspect
    // and its box is 96 by 56.
    UiBuilder::AddImage(UiBuilder::Stretch(count.gameObject(), "Back"), Color(1, 1, 1, 0.94f), false)
        .SetSprite(disc);
    UiBuilder::AddText(UiBuilder::Stretch(count.gameObject(), "Label"), "x0", 42, UiPalette::ink);
    count.gameObject().AddComponent<TaskNumberController>().taskOrder = order;

    // The group's alpha covers every image and text under the slot. Starting at 0 keeps the slot
    // from showing at full size while the row's default state plays its first shrink.
    slot.gameObject().AddComponent<CanvasGroup>().alpha = 0;
    slot.gameObject().AddComponent<TaskWidget>().taskOrder = order;
}

// A golden twinkle over the top of the mouth while the teeth are made pretty. Interface objects place
// nothing by their transform, so the sparkles sit where their local position puts them in the world, as
// the finish window's confetti does; they shrink away with the row between tasks.
void AddShine(GameObject& row) {
    GameObject& object = GameObject::Create("TaskShine", &row.transform());
    object.transform().SetLocalPosition({0, 0.24f, 0.02f});
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.main.loop = true;
    particles.main.duration = 1;
    particles.main.startLifetime = 1.2f;
    particles.main.startSpeed = 0.03f;
    particles.main.startSize = 0.008f;
    particles.main.startColor = Color(1.0f, 0.86f, 0.4f, 1);
    // About 14 x 1.2 = 17 sparkles are alive at once, so the cap of 40 is not reached at this
    // rate. Raising the rate or the lifetime beyond that would make it cut emission.
    particles.main.maxParticles = 40;
    // Silent until started from code, since the row exists long before a decorative task may need
    // the sparkles.
    particles.main.playOnAwake = false;
    particles.emission.rateOverTime = 14;
    particles.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.09f;
    // Its own sequence, so the sparkles never shift the game's random draws.
    particles.useAutoRandomSeed = false;
    particles.randomSeed = 7;
    object.AddComponent<TaskShineParticles>();
}

}  // namespace

void TaskRowBuilder::Build(GameObject& hud) {
    // A child of the display rather than of the row, so the row's scaling leaves the caption
    // alone.
    RectTransform& caption = UiBuilder::Element(hud, "TaskCaption", {0.5f, 1}, {0, -338}, {900, 60});
    UiBuilder::AddText(caption, "", 42, UiPalette::ink);
    caption.gameObject().AddComponent<TaskDescriptionLabelController>();

    RectTransform& row = UiBuilder::Element(hud, "TaskRow", {0.5f, 1}, {0, -450}, {600, 130});
    row.gameObject().AddComponent<Animator>().SetController(RowController());
    row.gameObject().AddComponent<TaskAnimationController>();
    // Orders count from 0, which names the slots Task0 to Task2. All three are created at the
    // row's centre; this builder does not spread them out.
    for (int order = 0; order < 3; ++order) BuildSlot(row.gameObject(), order);
    AddShine(row.gameObject());
}
