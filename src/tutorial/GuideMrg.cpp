/*
 * Turns game events into tutorial steps. OnToothGenerate collects the teeth that may be taught on,
 * and a cleaning stage or dead-tooth event passes one of them to Pend, which stores it in
 * curGuideType and target. ShowGuideUI then decides when the step appears: after a delay, at once,
 * or when the camera reports that it has stopped. SetGuideUI draws the hole, tip and hand and
 * saves the step as shown, and ResetGuideUI takes everything down on a tap or at the end of the
 * stage. The accept-button hint runs beside this on its own timer.
 */
#include "tutorial/GuideMrg.h"

#include <algorithm>

#include "flow/CameraController.h"
#include "flow/StagesController.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "teeth/TeethController.h"
#include "teeth/Tooth.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/engraving/EngravingButtonAccept.h"
#include "tutorial/MaskImage.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const char* StepName(GuideType type) {
    switch (type) {
        case GuideType::task_2: return "task_2";
        case GuideType::task_3_0: return "task_3_0";
        case GuideType::task_3_1: return "task_3_1";
        case GuideType::task_3_2: return "task_3_2";
        case GuideType::task_4: return "task_4";
        case GuideType::task_6: return "task_6";
        case GuideType::task_6_1: return "task_6_1";
        default: return "none";
    }
}

// A key that was never saved reads as 0, so a step counts as not shown until SetGuideUI or
// ShowAcceptPointer writes 1.
bool Shown(const char* key) {
    return Prefs::GetInt(key, 0) == 1;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// Screen pixels to the anchored position of an element anchored at the canvas's centre.
Vector2 CanvasOffset(const Component& element, Vector2 screenPoint) {
    const Canvas* canvas = Canvas::RootCanvasOf(element.gameObject());
    // The scale is a divisor, so a missing canvas or a scale of zero falls back to 1. On a 1080 by
    // 1920 screen with scale 1.5, the point (810, 960) becomes (180, 0).
    const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    return (screenPoint - Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f)) / scale;
}

}  // namespace

void GuideMrg::Awake() {
    instance = this;
    _subscriptions.push_back(TeethController::OnToothGenerate.Subscribe(
        [this](const std::vector<Tooth*>& teeth) { OnToothGenerate(teeth); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) { OnCleaningStageChanged(current); }));
    // A step pended before the stage began is only stored, because Pend shows nothing while
    // isPlayingGame is false. It is picked up here; with no step pending, ShowGuideUI returns at
    // once.
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        isPlayingGame = true;
        ShowGuideUI();
    }));
    // Brings the guide back to its state between stages. Setting isFirstTask again gives the first
    // step of the next stage its opening delay, and the anchors gathered during the stage are
    // destroyed together here.
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool, bool) {
        isFirstLevel = false;
        isFirstTask = true;
        waitCamStop = false;
        isPlayingGame = false;
        for (const Ref<GameObject>& anchor : _anchors)
            if (GameObject* a = anchor.get()) Destroy(*a);
        OnStartGuiding.Raise(false, false);
        _anchors.clear();
        ResetGuideUI();
    }));
    _subscriptions.push_back(
        DeadTooth::PullStart.Subscribe([this](int id) { OnDeadTooth(id, GuideType::task_3_1); }));
    _subscriptions.push_back(
        DeadTooth::Replaced.Subscribe([this](int id) { OnDeadTooth(id, GuideType::task_3_2); }));
    _subscriptions.push_back(EngravingButtonAccept::EngravingAcceptShown.Subscribe(
        [this](Button* button) { OnEngravingAcceptShown(button); }));
    // The camera's stop matters only when ShowGuideUI asked for it. The flag is lowered first, so
    // one request leads to one display.
    _subscriptions.push_back(CameraController::OnWaitingStop.Subscribe([this] {
        if (!waitCamStop) return;
        waitCamStop = false;
        SetGuideUI();
    }));
}

void GuideMrg::Start() {
    if (Button* button = clickToStartBtn.get())
        _subscriptions.push_back(button->onClick.Subscribe([this] { ClickToStart(); }));
    ResetGuideUI();
    LoadShown();
    // Whole pixels, used as the base for the hole sizes and the tip's distance: a 1080 by 1920
    // screen gives 360 and 192.
    rectSize_width = Screen::width() / 3;
    rectSize_height = Screen::height() / 10;
}

void GuideMrg::OnDestroy() {
    _subscriptions.clear();
    // Another instance may have taken over the pointer by now, and it must keep it.
    if (instance == this) instance = nullptr;
}

void GuideMrg::LoadShown() {
    shownGuide_2 = Shown(key_2);
    shownGuide_3_0 = Shown(key_3_0);
    shownGuide_3_1 = Shown(key_3_1);
    shownGuide_3_2 = Shown(key_3_2);
    shownGuide_4 = Shown(key_4);
    shownGuide_6 = Shown(key_6);
    shownGuide_6_1 = Shown(key_6_1);
    // Step 6_1 is left out because it needs none of the collected teeth; the accept button
    // triggers it. The value is worked out only on loading, so steps shown later in the session
    // are filtered by their own flags.
    allShown = shownGuide_2 && allDeadToothShown() && shownGuide_4 && shownGuide_6;
}

void GuideMrg::OnToothGenerate(const std::vector<Tooth*>& teeth) {
    if (allShown) return;
    showGuide_2_toothTrans.clear();
    showGuide_3_toothTrans.clear();
    showGuide_4_toothTrans.clear();
    showGuide_6_toothTrans.clear();
    for (Tooth* tooth : teeth) {
        // Only a tooth's first issue is considered. Tooth 42 is collected when caries heads its
        // list, but not when caries comes second.
        if (tooth == nullptr || tooth->currentIssues().empty()) continue;
        GameObject& object = tooth->gameObject();
        const int id = tooth->toothId;
        switch (tooth->currentIssues().front()) {
            case ToothIssueDefinition::Caries:
                if (!shownGuide_2 && Contains(showGuide_2_toothId, id)) showGuide_2_toothTrans.emplace_back(object);
                break;
            case ToothIssueDefinition::Decay:
                // Dead teeth are kept by id, because the pull and replace events report an id and
                // OnDeadTooth looks the tooth up by it.
                if (!allDeadToothShown() && Contains(showGuide_3_toothId, id)) showGuide_3_toothTrans[id] = object;
                break;
            case ToothIssueDefinition::GoldenGrill:
                if (!shownGuide_4 && Contains(showGuide_4_toothId, id)) showGuide_4_toothTrans.emplace_back(object);
                break;
            case ToothIssueDefinition::Engravings:
                if (!shownGuide_6 && Contains(showGuide_6_toothId, id)) showGuide_6_toothTrans.emplace_back(object);
                break;
            default:
                break;
        }
    }
}

void GuideMrg::OnCleaningStageChanged(ToothIssueDefinition current) {
    switch (current) {
        case ToothIssueDefinition::Caries:
            if (!shownGuide_2 && !showGuide_2_toothTrans.empty() && showGuide_2_toothTrans.front())
                Pend(GuideType::task_2, showGuide_2_toothTrans.front().get(), false);
            break;
        case ToothIssueDefinition::Decay: {
            // Of the four dead teeth that can be collected, only 23 opens the lesson. The others
            // are still needed in the map for the pulling and planting steps.
            auto it = showGuide_3_toothTrans.find(23);
            if (!allDeadToothShown() && it != showGuide_3_toothTrans.end() && it->second)
                Pend(GuideType::task_3_0, it->second.get(), false);
            break;
        }
        case ToothIssueDefinition::GoldenGrill:
            // The last argument sets ignoreX: the hole is centred on world x = 0 instead of on the
            // tooth. Engravings below do the same, while caries and dead teeth keep the tooth's
            // own x.
            if (!shownGuide_4 && !showGuide_4_toothTrans.empty() && showGuide_4_toothTrans.front())
                Pend(GuideType::task_4, showGuide_4_toothTrans.front().get(), true);
            break;
        case ToothIssueDefinition::Engravings:
            if (!shownGuide_6 && !showGuide_6_toothTrans.empty() && showGuide_6_toothTrans.front())
                Pend(GuideType::task_6, showGuide_6_toothTrans.front().get(), true);
            break;
        default:
            break;
    }
}

void GuideMrg::OnDeadTooth(int toothId, GuideType step) {
    const bool shown = step == GuideType::task_3_1 ? shownGuide_3_1 : shownGuide_3_2;
    if (shown) return;
    auto it = showGuide_3_toothTrans.find(toothId);
    if (it == showGuide_3_toothTrans.end() || !it->second) return;
    // Pulling reports every frame: the step already waiting on screen is not set up again.
    if (curGuideType == step) return;
    // Teeth 13 and 23 count as upper ones, which reverses the gestures: an upper tooth is pulled
    // down and its replacement is pushed up, and a lower one the other way round.
    isUpTooth = toothId == 13 || toothId == 23;
    Pend(step, it->second.get(), false);
}

// There is room for one pending step, so a newer one replaces a step that is still waiting.
void GuideMrg::Pend(GuideType type, GameObject* tooth, bool ignore) {
    curGuideType = type;
    target = tooth;
    ignoreX = ignore;
    if (isPlayingGame) ShowGuideUI();
}

// Chooses the moment of display. The first step of a stage waits two seconds whatever its type,
// later pull and plant steps appear at once, and the rest wait for OnWaitingStop. OnStartGuiding
// is raised in all three cases without waiting for the display, so listeners may hear of the guide
// before it is visible.
void GuideMrg::ShowGuideUI(float) {
    if (curGuideType == GuideType::none) return;
    const bool stopCamera = curGuideType == GuideType::task_3_1 || curGuideType == GuideType::task_3_2;
    if (isFirstTask) {
        isFirstTask = false;
        Invoke(2.0f, [this] { SetGuideUI(); });
    } else if (stopCamera) {
        SetGuideUI();
    } else {
        // The flag is set before the event goes out, so a camera that answers from within the call
        // is still heard.
        waitCamStop = true;
        WaitAniStop.Raise();
    }
    OnStartGuiding.Raise(true, stopCamera);
}

Vector2 GuideMrg::HoleSize(GuideType type) const {
    const float w = static_cast<float>(rectSize_width);
    const float h = static_cast<float>(rectSize_height);
    // With the base of 360 by 192 pixels, planting gets a tall 180 by 384 hole, the grill a wide
    // 720 by 192, engraving 360 by 192 and the other steps 180 by 192.
    switch (type) {
        case GuideType::task_3_2: return {w * 0.5f, h * 2.0f};
        case GuideType::task_4: return {w * 2.0f, h};
        case GuideType::task_6: return {w, h};
        default: return {w * 0.5f, h};
    }
}

// May run long after the step was pended, from a timer or a camera event, so it reads everything
// afresh from curGuideType and target. ResetGuideUI cancels a waiting display by setting
// curGuideType to none.
void GuideMrg::SetGuideUI() {
    GameObject* tooth = target.get();
    MaskImage* mask = maskImage.get();
    // The step was dismissed, or its tooth went, while the display waited.
    if (curGuideType == GuideType::none || tooth == nullptr || mask == nullptr) return;
    if (Button* button = clickToStartBtn.get()) button->gameObject().SetActive(true);
    mask->gameObject().SetActive(true);

    const Camera* camera = Camera::main();
    const Vector3 toothPosition = tooth->transform().position();
    const Vector3 toothOnScreen = camera != nullptr ? camera->WorldToScreenPoint(toothPosition) : Vector3::zero;
    // The offset is in world units and points towards the middle of the screen. A tooth at y = -1
    // in the lower half, with anchorOffsetScale 0.5, puts the anchor at y = -0.6.
    const float offset = (toothOnScreen.y <= static_cast<float>(Screen::height() / 2) ? 0.8f : -0.9f) *
                         anchorOffsetScale;
    GameObject& anchor = gameObject().scene().CreateGameObject("GuideAnchor");
    anchor.transform().SetPosition(
        Vector3(ignoreX ? 0.0f : toothPosition.x, toothPosition.y + offset, toothPosition.z));
    _anchors.emplace_back(anchor);
    // From here on target names the anchor and not the tooth; Pend sets a tooth again for the next
    // step.
    target = &anchor;

    // The caries step relies on this default, since its case sets no key. Steps that leave pointer
    // empty are shown without a hand.
    const char* key = key_2;
    std::string tip;
    Ref<GameObject> pointer;
    switch (curGuideType) {
        case GuideType::task_2:
            tip = showGuide_2_tip;
            shownGuide_2 = true;
            break;
        case GuideType::task_3_0:
            tip = showGuide_3_tip_0;
            pointer = ani_right_up;
            key = key_3_0;
            shownGuide_3_0 = true;
            break;
        case GuideType::task_3_1:
            tip = isUpTooth ? showGuide_3_tip_12 : showGuide_3_tip_11;
            pointer = isUpTooth ? ani_down : ani_up;
            key = key_3_1;
            shownGuide_3_1 = true;
            break;
        case GuideType::task_3_2:
            tip = isUpTooth ? showGuide_3_tip_21 : showGuide_3_tip_22;
            pointer = isUpTooth ? ani_up : ani_down;
            key = key_3_2;
            shownGuide_3_2 = true;
            break;
        case GuideType::task_4:
            tip = showGuide_4_tip;
            key = key_4;
            shownGuide_4 = true;
            break;
        case GuideType::task_6:
            tip = showGuide_6_tip;
            key = key_6;
            shownGuide_6 = true;
            break;
        default:
            return;
    }
    const Vector2 size = HoleSize(curGuideType);
    mask->ShowMaskToWorldTarget(Color(0.0f, 0.0f, 0.0f, 0.6f), 1.0f, &anchor.transform(), size, 0.0f);
    const Vector3 p = camera != nullptr ? camera->WorldToScreenPoint(anchor.transform().position()) : Vector3::zero;
    if (RectTransform* hole = mask->holeRect()) hole->anchoredPosition = CanvasOffset(*mask, Vector2(p.x, p.y));
    // Saved as soon as the step is on screen, not when it is tapped, so closing the game in
    // between still counts it as shown.
    Prefs::SetInt(key, 1);
    Prefs::Save();
    Log::Info(std::string("引导 ") + StepName(curGuideType) + " " + key + " at " + std::to_string(static_cast<int>(p.x)) +
              "," + std::to_string(static_cast<int>(p.y)));

    // The gesture plays where the hole is, so the player sees what to do with the tooth under it.
    if (GameObject* hand = pointer.get()) {
        if (auto* rect = hand->GetComponent<RectTransform>()) rect->anchoredPosition = CanvasOffset(*rect, Vector2(p.x, p.y));
        hand->SetActive(true);
    }
    if (Text* label = guideTip.get()) label->SetText(tip);
    SetTipPos(Vector2(p.x, p.y));
    if (isPlayingGame && !isFirstLevel) isFirstTask = false;
}

// Places the tip beyond the hole, away from the middle of the screen, and keeps it within the
// screen's width. With h = 192, a hole at y = 1400 of 1920 puts the tip at 1546, and one at y =
// 500 puts it at 354.
void GuideMrg::SetTipPos(Vector2 p) {
    Text* label = guideTip.get();
    if (label == nullptr) return;
    label->gameObject().SetActive(true);
    RectTransform* rect = label->rectTransform();
    if (rect == nullptr) return;
    const Canvas* canvas = Canvas::RootCanvasOf(label->gameObject());
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float t = rect->rect().width * scale;
    const float h = static_cast<float>(rectSize_height);
    float x = p.x;
    // On a screen 1080 pixels wide, a label of 600 centred at 900 would end at 1200, so it moves
    // to 780; one at 200 moves to 300. The right edge is tested last and wins if the label is
    // wider than the screen.
    if (x - t / 2 < 0) x = t / 2;
    if (x + t / 2 > Screen::width()) x -= x + t / 2 - Screen::width();
    const float y = p.y > Screen::height() / 2.0f ? p.y + h / 2 + 50 : p.y - h / 2 - 50;
    rect->anchoredPosition = CanvasOffset(*rect, Vector2(x, y));
}

void GuideMrg::OnEngravingAcceptShown(Button* button) {
    // Repeated reports during the wait neither restart the timer nor change the button.
    if (shownGuide_6_1 || _acceptWaiting) return;
    targetBtn = button;
    _acceptWaiting = true;
    // The handle is kept so that ResetGuideUI can stop the wait when the player taps or the stage
    // ends first.
    _acceptWait = Invoke(6.0f, [this] {
        _acceptWaiting = false;
        ShowAcceptPointer();
    });
}

// Shows the hand on its own, without mask or tip, and leaves curGuideType alone. The early returns
// come before the step is marked as shown, so a later report can try again.
void GuideMrg::ShowAcceptPointer() {
    Button* button = targetBtn.get();
    GameObject* hand = ani_click.get();
    if (button == nullptr || hand == nullptr) return;
    RectTransform* from = button->gameObject().GetComponent<RectTransform>();
    RectTransform* to = hand->GetComponent<RectTransform>();
    if (from == nullptr || to == nullptr) return;
    // Anchors and anchored position are relative to the parent, so the hand must share the
    // button's parent before they are copied.
    hand->transform().SetParent(button->gameObject().transform().parent(), false);
    hand->transform().SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    to->anchorMin = from->anchorMin;
    to->anchorMax = from->anchorMax;
    to->anchoredPosition = from->anchoredPosition;
    hand->SetActive(true);
    shownGuide_6_1 = true;
    Prefs::SetInt(key_6_1, 1);
    Prefs::Save();
    Log::Info(std::string("引导 task_6_1 ") + key_6_1);
}

void GuideMrg::ResetGuideUI() {
    if (_acceptWaiting) {
        StopRoutine(_acceptWait);
        _acceptWaiting = false;
    }
    // Also stops a display that is still waiting, because SetGuideUI returns when it finds no
    // step.
    curGuideType = GuideType::none;
    if (Button* button = clickToStartBtn.get()) button->gameObject().SetActive(false);
    SetActive(ani_right_up, false);
    SetActive(ani_down, false);
    SetActive(ani_up, false);
    SetActive(ani_click, false);
    if (Text* label = guideTip.get()) label->gameObject().SetActive(false);
    if (MaskImage* mask = maskImage.get()) {
        mask->ClearMask();
        mask->RemoveHole();
    }
}

// The display is taken down first, so listeners told that guiding is over find the screen already
// clear.
void GuideMrg::ClickToStart() {
    ResetGuideUI();
    OnStartGuiding.Raise(false, false);
}
