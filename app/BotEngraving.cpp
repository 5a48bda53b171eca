#include "BotEngraving.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AutoplayBot.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "treatments/engraving/Engraving.h"
#include "treatments/engraving/EngravingView.h"
#include "treatments/engraving/GemSpot.h"
#include "treatments/engraving/GemView.h"

namespace {

template <class F>
void ForEachEngraving(F&& visit) {
    const Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return;
    for (GameObject* root : scene->rootObjects()) {
        for (const Engraving* engraving : root->GetComponentsInChildren<Engraving>()) visit(*engraving);
    }
}

// Close enough to hold still and let the tool set its gem, as a share of the screen's height, and never
// under a pixel, which is all a finger on a window can do.
constexpr float onSpot = 0.0008f;
// How much of the remaining distance to its spot the aim should cover in one frame.
constexpr float approach = 0.35f;
// The farthest the finger travels in one frame, as a share of the screen's height.
constexpr float maxFingerStep = 0.016f;
constexpr const char* acceptButton = "EngravingButtonAccept";

}  // namespace

bool BotEngraving::AnyPattern() const {
    bool any = false;
    ForEachEngraving([&](const Engraving& engraving) { any = any || engraving.spawnedView() != nullptr; });
    return any;
}

std::vector<Vector3> BotEngraving::OpenSpots() const {
    std::vector<Vector3> open;
    ForEachEngraving([&](const Engraving& engraving) {
        const EngravingView* view = engraving.spawnedView();
        if (view == nullptr || engraving.gemCanvasTransform == nullptr) return;
        // Shown markers are the spots still to perfect; the gems are the canvas's children.
        std::vector<const SphereCollider*> gems;
        for (const Transform* child : engraving.gemCanvasTransform->children()) {
            if (const auto* gem = child->gameObject().GetComponent<SphereCollider>()) gems.push_back(gem);
        }
        for (const GemSpot* spot : view->definedGemSpots()) {
            if (spot == nullptr || spot->perfectlyPlaced()) continue;
            const SpriteRenderer* marker = spot->placeholder();
            if (marker != nullptr && !marker->enabled()) continue;
            const Vector3 at = spot->transform().position();
            const bool covered = std::any_of(gems.begin(), gems.end(), [&](const SphereCollider* gem) {
                const float reach = gem->radius() * gem->transform().lossyScale().x;
                return (gem->transform().position() - at).magnitude() < reach;
            });
            if (!covered) open.push_back(at);
        }
    });
    return open;
}

void AutoplayBot::SteerEngraving(BotFinger& finger) {
    const std::vector<Vector3> open = _engraving.OpenSpots();
    if (open.empty()) {
        if (!_engraving.AnyPattern()) {
            Lift(finger);
            return;
        }
        // Every spot has its gem: the finger comes off the tooth and taps the accept button once it is in.
        if (_pressed) {
            Lift(finger);
            return;
        }
        const std::optional<Vector2> accept = _eyes.Tappable(acceptButton);
        const float width = static_cast<float>(Screen::width());
        if (accept && accept->x > 0 && accept->x < width) TapFirstOf(finger, {acceptButton});
        return;
    }
    const std::optional<Vector2> aim = _eyes.AimPoint();
    if (!aim) {
        Lift(finger);
        return;
    }
    std::optional<Vector2> goal;
    for (const Vector3& spot : open) {
        const std::optional<Vector2> point = _eyes.AimedAt(spot);
        if (point && (!goal || (*point - *aim).magnitude() < (*goal - *aim).magnitude())) goal = point;
    }
    if (!goal) {
        Lift(finger);
        return;
    }
    if (!_pressed) {
        PressAtGrip(finger, *aim);
        return;
    }
    // The aim's response to the finger, learnt from the last drag as the other treatments learn it.
    LearnResponse(*aim);
    const float height = static_cast<float>(Screen::height());
    const Vector2 error = *goal - *aim;
    if (error.magnitude() <= Mathf::Max(onSpot * height, 1.0f)) {
        _lastMove = Vector2::zero;
        return;  // on the spot: the next gem lands here
    }
    float limit = maxFingerStep * height;
    if (_limits.fingerPixelsPerSecond > 0)
        limit = _limits.fingerPixelsPerSecond * (height / 1920) * Time::deltaTime();
    Vector2 step{Mathf::Clamp(error.x * approach / _response.x, -limit, limit),
                 Mathf::Clamp(error.y * approach / _response.y, -limit, limit)};
    if (step.magnitude() > limit) step = step.normalized() * limit;
    const Vector2 next = _finger + step;
    if (!InSteeringArea(next)) {
        Lift(finger);
        return;
    }
    _finger = next;
    _lastMove = step;
    finger.Move(_finger);
}
