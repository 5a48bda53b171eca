#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "flow/StagesController.h"
#include "patient/StressController.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "teeth/TeethController.h"
#include "treatments/engraving/EngraveController.h"

namespace {

// The stress bar's share at which the bot lifts its finger, and the share it waits for before going on.
constexpr float restAtStress = 0.8f;
// Long enough to read the guide's hint.
constexpr float guideReadingSeconds = 1.5f;
constexpr float resumeAtStress = 0.25f;
// How much of the remaining distance to its spot the aim should cover in one frame.
constexpr float approach = 0.35f;
// The farthest the finger travels in one frame, as a share of the screen's height.
constexpr float maxFingerStep = 0.016f;
// Close enough to hold still, as a share of the screen's height.
constexpr float onSpot = 0.005f;
// A spot that stays under the aim this long is scrubbed: the aim circles it, as a finger rubs at a stain
// that will not come off, in a ring this wide (a share of the height) at this many turns a second.
constexpr float scrubAfter = 0.4f;
constexpr float scrubRadius = 0.012f;
constexpr float scrubTurns = 1.5f;
// A spot this close to the one being worked, as a share of the height, is taken to be the same one.
constexpr float sameSpot = 0.015f;
// Room kept from the screen's sides, where the tool is pushed along, and from its top, where the interface
// is.
constexpr float sideMargin = 0.31f;
constexpr float bottomMargin = 0.06f;
constexpr float topMargin = 0.12f;
// Seconds the aim may fail to get closer to its spot before the bot tries another, and how long it then
// leaves that one alone.
constexpr float patience = 2.5f;
constexpr float shunFor = 6.0f;
// The part of the width a swipe on a gripped tooth crosses, centred.
constexpr float swipeWidth = 0.3f;
// The simulated ad's close control and countdown.
constexpr const char* adCloseButton = "AdCloseButton";
constexpr const char* adCountdown = "AdCountdown";
// Frames to leave the screen alone after a tap, so that one tap is not taken for two.
constexpr int afterTapFrames = 20;

// The screen height a finger speed in pixels a second is given for.
constexpr float phoneHeight = 1920;
// Where the aim looks round the mouth, as shares of the screen, when nothing to treat is in sight, and how
// long it gives each place. The places past the screen's sides drive the tool to the ends of its travel,
// where the camera has turned all the way: the cheek side of a back tooth shows only from there.
constexpr Vector2 lookAroundPlaces[] = {{0.5f, 0.45f}, {0.3f, 0.5f},  {0.7f, 0.5f},  {0.3f, 0.38f},
                                        {0.7f, 0.38f}, {0.5f, 0.55f}, {0.5f, 0.35f}, {-1.0f, 0.5f},
                                        {2.0f, 0.5f}, {-1.0f, 0.4f}, {2.0f, 0.4f}};
constexpr float lookAroundSeconds = 1.2f;
constexpr float farSideSeconds = 4.0f;
// How often a person's glance takes in what is in sight, in seconds.
constexpr float glanceSeconds = 0.1f;

float Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

}  // namespace

AutoplayBot::AutoplayBot(int stageLimit, std::ostream& report, std::ostream* diagnostics, BotLimits limits)
    : _stageLimit(stageLimit), _limits(limits), _report(report), _diagnostics(diagnostics) {
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int stage, StageConfig*) { OnStageStarted(stage); }));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe(
        [this](int stage, bool success, bool) { OnStageFinished(stage, success); }));
    _subscriptions.push_back(TeethController::CleaningStageChanged.Subscribe(
        [this](ToothIssueDefinition current, ToothIssueDefinition, int) { _issue = current; }));
    _subscriptions.push_back(
        EngraveController::TotalAccuracyChanged.Subscribe([this](float accuracy) { _accuracy = accuracy; }));
    _subscriptions.push_back(StressController::LevelChanged.Subscribe([this](float level) {
        _stress = level;
        if (_phase == Phase::Playing) _peakStress = std::max(_peakStress, level);
    }));
}

bool AutoplayBot::allWon() const {
    if (_stageLimit > 0 && !done()) return false;
    return std::all_of(_results.begin(), _results.end(), [](const StageResult& r) { return r.won; });
}

void AutoplayBot::OnStageStarted(int stage) {
    _givenUpSpots.clear();
    _heldOnGemSpotSince = -1;
    _pursuedGemSpotSince = -1;
    _phase = Phase::Playing;
    _newSpotSince = -1;
    _stressSince = -1;
    _tapSince = -1;
    _glancedAt = -1;
    _stage = stage;
    _stageStart = Time::time();
    _peakStress = 0;
    _resting = false;
    _spot.reset();
    _accuracy.reset();
}

void AutoplayBot::OnStageFinished(int stage, bool success) {
    if (_phase != Phase::Playing) return;
    _phase = Phase::Finished;
    _issue = ToothIssueDefinition::None;
    StageResult result{stage, success, Time::time() - _stageStart, _peakStress};
    _results.push_back(result);
    char line[96];
    std::snprintf(line, sizeof line, "stage %d  %s  %.1f s  peak stress %.2f", stage + 1,
                  success ? "won " : "lost", result.seconds, result.peakStress);
    _report << line;
    if (_accuracy) {
        std::snprintf(line, sizeof line, "  accuracy %.2f", *_accuracy);
        _report << line;
    }
    _report << std::endl;
}

void AutoplayBot::Drive(BotFinger& finger) {
    // One action reaches the game per frame; the bot looks again once the last one has landed.
    if (!finger.idle() || done()) return;
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    // An ad may cover the game at any moment, mid-stage too (after a finished task): the finger lifts, and
    // the ad is closed once its countdown is over, as a player waits for the reward; a number still runs.
    if (_eyes.Tappable(adCloseButton)) {
        if (_pressed) {
            Lift(finger);
            return;
        }
        const std::optional<std::string> countdown = _eyes.Reads(adCountdown);
        const bool running =
            countdown && !countdown->empty() &&
            std::all_of(countdown->begin(), countdown->end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!running) TapFirstOf(finger, {adCloseButton});
        return;
    }
    // A guide step holds the game until the player taps through its hole, as the pointer shows.
    const std::optional<Vector2> hole = _eyes.GuideHole();
    if (!hole) _guideSince = -1;
    if (hole) {
        if (_pressed) {
            Lift(finger);
            return;
        }
        if (_guideSince < 0) _guideSince = Time::time();
        if (Time::time() - _guideSince < guideReadingSeconds) return;
        _guideSince = -1;
        finger.Press(*hole);
        finger.Release(*hole);
        _waitFrames = afterTapFrames;
        return;
    }
    if (_phase == Phase::Playing) {
        Steer(finger);
        return;
    }
    if (_pressed) {
        Lift(finger);
        return;
    }
    // A newly met client is greeted and the studio's upgrade shown before the next start, as a player taps
    // them away; so is the publisher's promoted item between stages.
    TapFirstOf(finger, {"CloseClientUnlockedButton", "ContinueButton", "StudioUpgradeCloseButton",
                        "HotItemCloseButton", "StartGameButton"});
}

bool AutoplayBot::TapFirstOf(BotFinger& finger, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (auto centre = _eyes.Tappable(name)) {
            if (!Reacted(true, _tapSince)) return false;
            _tapSince = -1;
            finger.Press(*centre);
            finger.Release(*centre);
            _waitFrames = afterTapFrames;
            return true;
        }
    }
    Reacted(false, _tapSince);
    return false;
}

bool AutoplayBot::Reacted(bool seen, float& since) const {
    if (!seen) {
        since = -1;
        return false;
    }
    const float now = Time::time();
    if (since < 0) since = now;
    return now - since >= _limits.reactionSeconds;
}

float AutoplayBot::MaxFingerStep() const {
    const float height = static_cast<float>(Screen::height());
    if (_limits.fingerPixelsPerSecond <= 0) return maxFingerStep * height;
    return _limits.fingerPixelsPerSecond * (height / phoneHeight) * Time::deltaTime();
}

Vector2 AutoplayBot::LookAround() {
    const float now = Time::time();
    // Off the screen's sides is the tool's end of travel, which takes a few grips of the finger to reach.
    const bool farSide = std::abs(lookAroundPlaces[_lookAround].x - 0.5f) > 0.5f;
    if (now - _lookAroundSince > (farSide ? farSideSeconds : lookAroundSeconds)) {
        _lookAroundSince = now;
        _lookAround = (_lookAround + 1) % static_cast<int>(std::size(lookAroundPlaces));
    }
    const Vector2 place = lookAroundPlaces[_lookAround];
    return {place.x * static_cast<float>(Screen::width()), place.y * static_cast<float>(Screen::height())};
}

void AutoplayBot::Lift(BotFinger& finger) {
    if (_pressed) finger.Release(_finger);
    _pressed = false;
    _lastAim.reset();
}

bool AutoplayBot::InSteeringArea(Vector2 point) const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    return point.x >= sideMargin * width && point.x <= (1 - sideMargin) * width &&
           point.y >= bottomMargin * height && point.y <= (1 - topMargin) * height;
}

std::optional<Vector2> AutoplayBot::GripPoint() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // The middle of where the finger may roam, or the nearest free place to it.
    for (float y : {0.45f, 0.35f, 0.55f, 0.25f}) {
        for (float x : {0.5f, 0.35f, 0.65f}) {
            const Vector2 point{x * width, y * height};
            if (BotEyes::OnGame(point)) return point;
        }
    }
    return std::nullopt;
}

void AutoplayBot::Swipe(BotFinger& finger) {
    _spot.reset();
    _lastAim.reset();
    _lastMove = Vector2::zero;
    if (!_pressed) {
        const std::optional<Vector2> grip = GripPoint();
        if (!grip) return;
        _finger = *grip;
        finger.Press(_finger);
        _pressed = true;
        return;
    }
    const float width = static_cast<float>(Screen::width());
    const float left = (0.5f - swipeWidth * 0.5f) * width;
    const float right = (0.5f + swipeWidth * 0.5f) * width;
    if (_finger.x >= right) _swipeDirection = -1;
    if (_finger.x <= left) _swipeDirection = 1;
    const Vector2 next{Mathf::Clamp(_finger.x + _swipeDirection * MaxFingerStep(), left, right), _finger.y};
    if (!BotEyes::OnGame(next)) {
        Lift(finger);
        return;
    }
    _finger = next;
    finger.Move(_finger);
}

std::optional<Vector2> AutoplayBot::PickSpot(const std::vector<Vector2>& spots, Vector2 aim) {
    if (spots.empty()) return std::nullopt;
    const float height = static_cast<float>(Screen::height());
    const float now = Time::time();
    auto nearest = [](const std::vector<Vector2>& among, Vector2 to) {
        return *std::min_element(among.begin(), among.end(),
                                 [&](Vector2 a, Vector2 b) { return Distance(a, to) < Distance(b, to); });
    };
    // Stay with the spot being worked while it is there and the aim still closes in on it.
    if (_spot) {
        const Vector2 same = nearest(spots, *_spot);
        if (Distance(same, *_spot) <= sameSpot * height) {
            const float distance = Distance(same, aim);
            if (distance < _closest - 2) {
                _closest = distance;
                _closestSince = now;
            }
            if (now - _closestSince <= patience || distance <= onSpot * height) return same;
            _shunned.push_back({same, now + shunFor});
        }
    }
    // Then the nearest to the aim of those not given up on; when every one has been, the grudges go.
    std::erase_if(_shunned, [now](const Shunned& s) { return s.until <= now; });
    std::vector<Vector2> open;
    for (Vector2 spot : spots) {
        const bool shunned = std::any_of(_shunned.begin(), _shunned.end(), [&](const Shunned& s) {
            return Distance(s.spot, spot) <= sameSpot * height;
        });
        if (!shunned) open.push_back(spot);
    }
    if (open.empty()) {
        _shunned.clear();
        open = spots;
    }
    const Vector2 next = nearest(open, aim);
    _closest = Distance(next, aim);
    _closestSince = now;
    return next;
}

void AutoplayBot::Steer(BotFinger& finger) {
    // Resting starts when the bar has read high, and ends when it has read low, for a reaction time.
    const bool change = _resting ? _stress <= resumeAtStress : _stress >= restAtStress;
    if (Reacted(change, _stressSince)) {
        _resting = !_resting;
        _stressSince = -1;
    }
    if (_resting) {
        Lift(finger);
        return;
    }
    if (_issue == ToothIssueDefinition::Engravings) {
        SteerEngraving(finger);
        return;
    }
    // A gripped tooth holds the tool still; only the finger's travel pulls it.
    if (_issue == ToothIssueDefinition::Decay && _eyes.GrippedTooth()) {
        Swipe(finger);
        return;
    }
    const std::optional<Vector2> aim = _eyes.AimPoint();
    if (_limits.inSightOnly && Time::time() - _glancedAt >= glanceSeconds) {
        _glancedAt = Time::time();
        _inSight = _eyes.VisibleWorkSpots(_issue);
    }
    const std::vector<Vector2> spots = _limits.inSightOnly ? _inSight : _eyes.WorkSpots(_issue);
    if (!aim || (spots.empty() && !(_limits.inSightOnly && _issue != ToothIssueDefinition::None))) {
        Lift(finger);
        return;
    }
    const std::optional<Vector2> previous = _spot;
    // Nothing to treat in sight: a person looks round the mouth for what is left.
    _spot = spots.empty() ? LookAround() : PickSpot(spots, *aim);
    if (!_spot) return;
    // A new spot to go for is a change that takes a reaction time to act on; meanwhile the finger keeps
    // still.
    const bool newSpot = !previous || Distance(*previous, *_spot) > sameSpot * static_cast<float>(Screen::height());
    if (_limits.reactionSeconds > 0 && (newSpot || _newSpotSince >= 0)) {
        if (!Reacted(true, _newSpotSince)) return;
        _newSpotSince = -1;
    }
    if (_diagnostics != nullptr && Time::time() - _lastLog >= 1) {
        _lastLog = Time::time();
        char line[160];
        std::snprintf(
            line, sizeof line, "bot: %s, %zu spots, aim (%.0f, %.0f), spot (%.0f, %.0f), stress %.2f",
            std::string(EnumName(_issue)).c_str(), spots.size(), aim->x, aim->y, _spot->x, _spot->y, _stress);
        *_diagnostics << line << std::endl;
    }

    if (!_pressed) {
        PressAtGrip(finger, *aim);
        return;
    }
    LearnResponse(*aim);

    const float height = static_cast<float>(Screen::height());
    const float now = Time::time();
    Vector2 goal = *_spot;
    if ((*_spot - *aim).magnitude() > (onSpot + scrubRadius) * height) {
        _onSpotSince = now;
    } else if (now - _onSpotSince > scrubAfter) {
        const float angle = (now - _onSpotSince - scrubAfter) * scrubTurns * 2 * Mathf::PI;
        goal += Vector2(std::cos(angle), std::sin(angle)) * (scrubRadius * height);
    }
    const Vector2 error = goal - *aim;
    if (error.magnitude() <= onSpot * height) {
        _lastMove = Vector2::zero;
        return;  // on the spot: hold still and let the tool work
    }
    const float limit = MaxFingerStep();
    Vector2 step{Mathf::Clamp(error.x * approach / _response.x, -limit, limit),
                 Mathf::Clamp(error.y * approach / _response.y, -limit, limit)};
    // A hand's speed is the speed along its path, not each axis's on its own.
    if (_limits.fingerPixelsPerSecond > 0 && step.magnitude() > limit) step = step.normalized() * limit;
    const Vector2 next = _finger + step;
    if (!InSteeringArea(next)) {
        // Out of room: lift the finger and take a new grip in the middle, as a player would.
        Lift(finger);
        return;
    }
    _finger = next;
    _lastMove = step;
    finger.Move(_finger);
}

void AutoplayBot::PressAtGrip(BotFinger& finger, const Vector2& aim) {
    const std::optional<Vector2> grip = GripPoint();
    if (!grip) return;
    _finger = *grip;
    finger.Press(_finger);
    _pressed = true;
    _lastAim = aim;
    _lastMove = Vector2::zero;
}

// Learns from what the last drag did to the aim, axis by axis, where the drag was big enough to tell.
void AutoplayBot::LearnResponse(const Vector2& aim) {
    if (_lastAim) {
        const Vector2 moved = aim - *_lastAim;
        // The aim always goes the way the finger does; a step that seemed to go against it was the camera
        // turning or the tool meeting its bounds, and learning its sign would push the aim into the bounds
        // for good.
        auto learn = [](float& response, float drag, float answer) {
            if (std::abs(drag) < 2 || std::abs(answer) < 0.5f) return;
            const float measured = answer / drag;
            if (measured <= 0) return;
            response = Mathf::Clamp(Mathf::Lerp(response, measured, 0.3f), 0.05f, 20.0f);
        };
        learn(_response.x, _lastMove.x, moved.x);
        learn(_response.y, _lastMove.y, moved.y);
    }
    _lastAim = aim;
}
