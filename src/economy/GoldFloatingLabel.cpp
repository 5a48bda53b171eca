/*
 * Moves one gold amount in two phases told apart by a timer. Setup places the label at its start,
 * picks a point to float to and scales it to nothing; Update then grows it and pulls it towards
 * that point, and once the initial time is over pulls it to the final position while scale and
 * alpha go down to zero. The faded label stays in the scene until the next RequestStageSpawn
 * destroys it. Setup may run before Awake, so both call CacheParts.
 */
#include "economy/GoldFloatingLabel.h"

#include <string>

#include "economy/GoldConfig.h"
#include "flow/StagesController.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void GoldFloatingLabel::Inject(Container& container) {
    _config = container.Resolve<GoldConfig>();
}

const GoldConfig& GoldFloatingLabel::Config() const {
    // A shared default record, so that the reference returned does not dangle when no config is
    // bound.
    static const GoldConfig defaults;
    return _config != nullptr ? *_config : defaults;
}

// Set up may come first, from a spawner built in the same construction as the label.
void GoldFloatingLabel::CacheParts() {
    if (_partsCached) return;
    _partsCached = true;
    _rect = GetComponent<RectTransform>();
    if (_rect == nullptr) Log::Error("GoldFloatingLabel " + name() + ": no RectTransform on its object");
    _canvasGroup = GetComponent<CanvasGroup>();
    const std::vector<Text*> labels = gameObject().GetComponentsInChildren<Text>(true);
    _labels.assign(labels.begin(), labels.end());
    if (_labels.empty()) Log::Error("GoldFloatingLabel " + name() + ": no Text on its object or below it");
}

void GoldFloatingLabel::Awake() {
    if (_config == nullptr) Log::Error("GoldFloatingLabel: no GoldConfig bound; it moves by the defaults");
    CacheParts();
    _subscriptions.push_back(
        StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) { Destroy(gameObject()); }));
}

void GoldFloatingLabel::Setup(Vector2 start, int amount) {
    CacheParts();
    if (_rect != nullptr) _rect->anchoredPosition = start;
    // Normalizing puts the point on the circle's edge: with the default 300 it lies 300 units from
    // the start in a random direction.
    _floatPosition = start + Random::insideUnitCircle().normalized() * Config().floatingLabelInitialDistance;
    const std::string text = "$" + std::to_string(amount);
    for (Text* label : _labels) label->SetText(text);
    _timer = 0;
    transform().SetLocalScale(Vector3::zero);
    if (_canvasGroup != nullptr) _canvasGroup->alpha = 1;
}

void GoldFloatingLabel::Update() {
    const float dt = Time::deltaTime();
    _timer += dt;
    const bool floating = _timer < Config().floatingLabelInitialTime;
    const float targetScale = floating ? 1.0f : 0.0f;
    const Vector2 targetPosition = floating ? _floatPosition : _finalPosition;
    // The share of the remaining way covered in this frame: 0.02 s at speed 5 gives 0.1, so the
    // movement begins fast and slows near its target.
    const float t = dt * Config().floatingLabelMoveSpeed;
    transform().SetLocalScale(Vector3::Lerp(transform().localScale(), Vector3::one * targetScale, t));
    if (_rect != nullptr) _rect->anchoredPosition = Vector2::Lerp(_rect->anchoredPosition, targetPosition, t);
    // Fades as it shrinks on its way out; the pop in is the scale's alone.
    if (_canvasGroup != nullptr && !floating) _canvasGroup->alpha = Mathf::Lerp(_canvasGroup->alpha, 0, t);
}
