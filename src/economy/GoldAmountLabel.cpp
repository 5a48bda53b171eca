/*
 * Follows GoldController::GoldAmountChanged: the first amount is written straight away, while
 * later ones are only remembered and start a short delay. Update runs that delay down, then writes
 * the number and enlarges the object in one go. The easing at the end of Update runs in every
 * frame and brings the scale back to one.
 */
#include "economy/GoldAmountLabel.h"

#include <string>

#include "economy/GoldController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

void GoldAmountLabel::Awake() {
    // The number may sit below the counter's root, so that the coin beside it bumps too.
    _label = GetComponentInChildren<Text>(true);
    if (_label == nullptr) Log::Error("GoldAmountLabel " + name() + ": no Text on its object or below it");
    _subscriptions.push_back(
        GoldController::GoldAmountChanged.Subscribe([this](int amount) { OnGoldAmountChanged(amount); }));
}

void GoldAmountLabel::OnGoldAmountChanged(int amount) {
    if (!_firstBumpIgnored) {
        _firstBumpIgnored = true;
        if (_label != nullptr) _label->SetText(std::to_string(amount));
        return;
    }
    _currentAmount = amount;
    // Each change restarts the delay, so several payments close together show as one bump with the
    // last amount.
    _bumpDelayTimer = bumpDelay;
}

void GoldAmountLabel::Update() {
    const float dt = Time::deltaTime();
    Transform& own = transform();
    if (_bumpDelayTimer > 0) {
        _bumpDelayTimer -= dt;
        if (_bumpDelayTimer <= 0) {
            own.SetLocalScale(Vector3::one * scaleUp);
            if (_label != nullptr) _label->SetText(std::to_string(_currentAmount));
        }
    }
    own.SetLocalScale(Vector3::Lerp(own.localScale(), Vector3::one, easeRate * dt));
}
