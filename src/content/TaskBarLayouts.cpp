/*
 * Registers two task bar templates by name, each with a function that turns the object it is
 * handed into a finished bar. Such a function gives the root a RectTransform, creates the child
 * elements, and then adds the bar component and fills its fields with pointers to those children
 * and to sprites. Both bars carry the same kind of animated highlight frame and share the sprite
 * for a completed task through Resources.
 */
#include "content/TaskBarLayouts.h"

#include <memory>
#include <string>

#include "content/UiBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/TaskBar.h"
#include "tasks/TaskBarController.h"
#include "tasks/TaskElementTemplate.h"

namespace {

const Color panel{1, 1, 1, 0.9f};
const Color mint{0.3f, 0.8f, 0.72f, 1};
const Color frameColor{1, 0.82f, 0.35f, 1};

// The highlight frame pops in on "Show" and shrinks away on "Hide".
std::shared_ptr<const AnimatorController> FrameController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "TaskFrame";
    c->parameters = {{"Show", AnimatorParameterType::Trigger}, {"Hide", AnimatorParameterType::Trigger}};
    auto scale = [](float from, float to) {
        AnimatorTween tween;
        tween.property = AnimatedProperty::LocalScale;
        tween.keys = {{0, {from, from, from, 0}, KeyframeEase::EaseInOut}, {0.25f, {to, to, to, 0}, KeyframeEase::EaseInOut}};
        return tween;
    };
    // Idle holds the scale at 0, so the frame stays unseen until the first Show. Shown starts at
    // 0.6 rather than 0, which makes the frame pop instead of growing from nothing.
    c->states = {{"Idle", 1, true, 1, {scale(0, 0)}}, {"Shown", 0.25f, false, 1, {scale(0.6f, 1)}},
                 {"Hidden", 0.25f, false, 1, {scale(1, 0)}}};
    // Leaving from any state lets a trigger take effect whichever state the frame is in, even
    // halfway through the opposite tween.
    c->transitions = {{std::string(AnimatorTransition::anyState), "Shown", {AnimatorCondition::Trigger("Show")}},
                      {std::string(AnimatorTransition::anyState), "Hidden", {AnimatorCondition::Trigger("Hide")}}};
    c->defaultState = "Idle";
    return c;
}

GameObject& Frame(GameObject& parent) {
    RectTransform& frame = UiBuilder::Element(parent, "TaskFrame", {0.5f, 0.5f}, {0, 0}, {130, 130});
    UiBuilder::AddImage(frame, frameColor, false);
    frame.gameObject().AddComponent<Animator>().SetController(FrameController());
    return frame.gameObject();
}

// Finds the sprite or registers a new one that has only its name, so both bars end up with the
// same "Task_Complete" object whichever is built first. Resources owns the sprite; callers keep a
// plain pointer.
const Sprite* NamedSprite(const char* name) {
    if (Sprite* sprite = Resources::Find<Sprite>(name)) return sprite;
    return &Resources::Add<Sprite>(name, std::make_unique<Sprite>(name));
}

void BuildSlidingBar(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.sizeDelta = {760, 130};
    GameObject& deco = UiBuilder::Element(root, "DecoBar", {0.5f, 0.5f}, {0, 0}, {120, 24}).gameObject();
    UiBuilder::AddImage(*deco.GetComponent<RectTransform>(), panel, false);
    RectTransform& pivot = UiBuilder::Element(root, "TaskBarPivot", {0.5f, 0.5f}, {0, 0}, {0, 0});
    pivot.gameObject().SetActive(false);
    auto& bar = root.AddComponent<TaskBar>();
    // Looked up when a bar is built, so the element template has to be registered by then, though
    // not before Register runs.
    bar.taskElement = Resources::LoadRequired(TaskElementTemplate::templateName);
    bar.taskFrame = &Frame(root);
    bar.taskCompleteSprite = NamedSprite("Task_Complete");
    bar.elementSpacing = 20;
    bar.taskBarPivot = &pivot;
    bar.decoBar = deco.GetComponent<RectTransform>();
}

GameObject& Slots(GameObject& parent, const char* name, int count) {
    RectTransform& group = UiBuilder::Element(parent, name, {0.5f, 0.5f}, {0, 0}, {130.0f * count, 130});
    UiBuilder::AddImage(UiBuilder::Stretch(group.gameObject(), "Deco"), panel, false);
    for (int i = 0; i < count; ++i) {
        // Centres the slots on the group: two stand at -65 and 65, three at -130, 0 and 130. Slots
        // 100 wide at a step of 130 leave gaps of 30.
        RectTransform& slot = UiBuilder::Element(group.gameObject(), "Task" + std::to_string(i + 1), {0.5f, 0.5f},
                                                 {(i - (count - 1) / 2.0f) * 130, 0}, {100, 100});
        UiBuilder::AddImage(slot, mint, false);
    }
    group.gameObject().SetActive(false);
    return group.gameObject();
}

void BuildSlotBar(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.sizeDelta = {420, 130};
    GameObject& two = Slots(root, "TwoTasks", 2);
    GameObject& three = Slots(root, "ThreeTasks", 3);
    auto& bar = root.AddComponent<TaskBarController>();
    bar.twoTasks = &two;
    bar.threeTasks = &three;
    // The frame hangs on the root, not on a slot group, so switching a group off does not hide it.
    bar.taskFrame = &Frame(root);
    bar.taskNotCompleteSprite = NamedSprite("Task_NotComplete");
    bar.taskCompleteSprite = NamedSprite("Task_Complete");
}

}  // namespace

void TaskBarLayouts::Register() {
    Resources::Register(slidingBar, BuildSlidingBar);
    Resources::Register(slotBar, BuildSlotBar);
}
