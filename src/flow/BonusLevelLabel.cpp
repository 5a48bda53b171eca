/*
 * Drives the bonus banner from two stage events. The spawn request decides whether text and
 * backing are visible, the stage start resets timer and scale, and Update animates the scale
 * whether or not the banner is visible.
 */
#include "flow/BonusLevelLabel.h"

#include <cmath>

#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BonusLevelLabel::Awake() {
    _transformCached = &transform();
    _label = GetComponent<Text>();
    if (_label == nullptr) {
        Log::Error("BonusLevelLabel " + name() + ": no Text on its object");
    } else {
        _label->SetEnabled(false);
    }
    if (background != nullptr) background->SetEnabled(false);
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig* config) {
        if (config == nullptr) {
            Log::Error("BonusLevelLabel: a stage was requested without its record");
            return;
        }
        if (_label != nullptr) _label->SetEnabled(config->bonusLevel);
        if (background != nullptr) background->SetEnabled(config->bonusLevel);
    }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) {
        _showTimer = 0;
        _transformCached->SetLocalScale(Vector3::one);
    }));
}

void BonusLevelLabel::Update() {
    _showTimer += Time::deltaTime() * _speed;
    if (_showTimer < _showTime) {
        // Abs keeps the scale between 1 and 1.1: at _showTimer 1.57 it is 1.1, at 3.14 it is back
        // to 1, which makes a pulse about every half second.
        const float scale = 1 + Mathf::Abs(std::sin(_showTimer) * _amplitude);
        _transformCached->SetLocalScale(Vector3(scale, scale, scale));
    } else {
        // Removes a share of the remaining scale each frame: at 0.02 seconds a frame the share is
        // 0.16, so 1 becomes 0.84, then about 0.71.
        _transformCached->SetLocalScale(
            Vector3::Lerp(_transformCached->localScale(), Vector3::zero, Time::deltaTime() * 8));
    }
}
