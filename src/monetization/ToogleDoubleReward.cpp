/*
 * Keeps the offer's button and image in step with the toggle by polling: Update compares the
 * toggle with isOn, the last state applied, and acts only on a difference. A stage start sets both
 * directly.
 */
#include "monetization/ToogleDoubleReward.h"

#include "flow/StagesController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

void ToogleDoubleReward::Start() {
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        if (toogle != nullptr) toogle->SetIsOn(true);
        // Set along with the toggle, so that the next Update finds no difference.
        isOn = true;
        SetOfferEnabled(true);
    }));
}

void ToogleDoubleReward::Update() {
    if (toogle == nullptr) return;
    const bool toggled = toogle->isOn();
    if (toggled == isOn) return;
    isOn = toggled;
    SetOfferEnabled(toggled);
}

void ToogleDoubleReward::SetOfferEnabled(bool enabled) {
    if (doubleReward != nullptr) doubleReward->interactable = enabled;
    if (doubleRewardImage != nullptr) doubleRewardImage->SetColor(enabled ? Color::white : disableColor);
}
