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
// Seconds the finger holds on a spot with no gem set before it gives the spot up, and seconds it makes for
// a spot it never reaches.
constexpr float giveUpSeconds = 1.0f;
constexpr float unreachableSeconds = 4.0f;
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

std::vector<BotEngraving::Spot> BotEngraving::OpenSpots() const {
    std::vector<Spot> open;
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
            if (!covered) open.push_back({spot, at});
        }
    });
    return open;
}

void AutoplayBot::SteerEngraving(BotFinger& finger) {
    std::vector<BotEngraving::Spot> open = _engraving.OpenSpots();
    std::erase_if(open, [&](const BotEngraving::Spot& spot) {
        return std::find(_givenUpSpots.begin(), _givenUpSpots.end(), spot.id) != _givenUpSpots.end();
    });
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
    if (_diagnostics != nullptr && Time::time() - _lastLog >= 1) {
        _lastLog = Time::time();
        *_diagnostics << "bot: engraving, " << open.size() << " open spots, " << _givenUpSpots.size()
                      << " given up, aim " << (aim ? "seen" : "unseen") << ", finger "
                      << (_pressed ? "down" : "up") << std::endl;
    }
    if (!aim) {
        Lift(finger);
        return;
    }
    std::optional<Vector2> goal;
    const GemSpot* goalSpot = nullptr;
    for (const BotEngraving::Spot& spot : open) {
        const std::optional<Vector2> point = _eyes.AimedAt(spot.at);
        if (point && (!goal || (*point - *aim).magnitude() < (*goal - *aim).magnitude())) {
            goal = point;
            goalSpot = spot.id;
        }
    }
    if (!goal) {
        Lift(finger);
        return;
    }
    // A spot the aim has not reached for a while lies past where the tool can go: a player gives it up.
    const float now = Time::time();
    if (_pursuedGemSpotSince < 0 || goalSpot != _pursuedGemSpot) {
        _pursuedGemSpot = goalSpot;
        _pursuedGemSpotSince = now;
    } else if (now - _pursuedGemSpotSince > unreachableSeconds) {
        _givenUpSpots.push_back(goalSpot);
        _pursuedGemSpotSince = -1;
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
        // On the spot: the next gem lands here, unless the engraver will not set one there (a gem of its
        // own too close); after a second the spot is given up.
        if (_heldOnGemSpotSince < 0) _heldOnGemSpotSince = now;
        if (now - _heldOnGemSpotSince > giveUpSeconds) {
            _givenUpSpots.push_back(goalSpot);
            _heldOnGemSpotSince = -1;
        }
        return;
    }
    _heldOnGemSpotSince = -1;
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
