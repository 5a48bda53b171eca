/*
 * Shows and hides one panel in response to stage events. The panel's own active flag is the only
 * record of whether it is visible, so the handlers and Update cannot disagree about it. Without a
 * panel, the calls do nothing.
 */
#include "tutorial/GuideUI.h"

#include "flow/StagesController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void GuideUI::Awake() {
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int stage, StageConfig*) {
        if (stage == 0) SetVisible(true);
    }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { SetVisible(false); }));
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { SetVisible(false); }));
    if (Button* button = btn.get())
        _subscriptions.push_back(button->onClick.Subscribe([this] { SetVisible(false); }));
    // Whatever state the scene was saved in, the panel stays hidden until stage 0 starts.
    SetVisible(false);
}

void GuideUI::Update() {
    // A press anywhere on the screen dismisses it, not just one on the button.
    if (visible() && Input::GetMouseButtonDown(0)) SetVisible(false);
}

void GuideUI::OnDestroy() {
    _subscriptions.clear();
}

bool GuideUI::visible() const {
    const GameObject* shown = panel.get();
    return shown != nullptr && shown->activeSelf();
}

void GuideUI::SetVisible(bool visible) {
    if (GameObject* shown = panel.get()) shown->SetActive(visible);
}
