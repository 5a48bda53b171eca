#pragma once

#include <iosfwd>
#include <optional>
#include <vector>

#include "BotEngraving.h"
#include "BotEyes.h"
#include "BotFinger.h"
#include "BotLimits.h"
#include "game/ToothIssueDefinition.h"
#include "platform/events/Subscription.h"
#include "platform/math/Vector2.h"

// A player made of code. Once a frame it looks at the screen and moves one finger: it taps the buttons
// that lead into a stage and past its end, and during a stage drags the tool until its aiming circle
// sits on the nearest spot still to treat, holds it there until the spot is gone, and lifts the finger to
// let the client calm down when the stress bar runs high. It plays through the pointer only; what it knows
// of the game is what the screen shows (and the stage's start and end, which the screen shows too).
class AutoplayBot {
public:
    struct StageResult {
        int stage = 0;  // the stage number as the game counts it, from 0
        bool won = false;
        float seconds = 0;  // game time from the stage's start to its end
        float peakStress = 0;
    };

    // Stops after `stageLimit` finished stages (0: never); each finished stage is reported to `report`.
    // What the bot sees and aims at goes to `diagnostics` once a second, when given; it stays out of the
    // game's log and trace, which are the game's own.
    AutoplayBot(int stageLimit, std::ostream& report, std::ostream* diagnostics = nullptr, BotLimits limits = {});

    // Looks and queues this frame's finger action; call before the frame that should see it.
    void Drive(BotFinger& finger);

    bool done() const { return _stageLimit > 0 && static_cast<int>(_results.size()) >= _stageLimit; }
    // Every stage played was won, and all that were asked for were played.
    bool allWon() const;
    const std::vector<StageResult>& results() const { return _results; }

private:
    enum class Phase { Menu, Playing, Finished };

    void OnStageStarted(int stage);
    void OnStageFinished(int stage, bool success);
    void Steer(BotFinger& finger);
    bool TapFirstOf(BotFinger& finger, std::initializer_list<const char*> names);
    void Lift(BotFinger& finger);
    std::optional<Vector2> PickSpot(const std::vector<Vector2>& spots, Vector2 aim);
    // True once `seen` has held for the reaction time since it first did (at once without limits).
    bool Reacted(bool seen, float& since) const;
    // Where the aim should look next when nothing to treat is in sight: round the mouth, so that the
    // camera, which follows the tool, brings the hidden teeth into view.
    Vector2 LookAround();
    float MaxFingerStep() const;
    std::optional<Vector2> GripPoint() const;
    // Puts the finger down where the tool can be gripped, the aim as it stands being the start to learn from.
    void PressAtGrip(BotFinger& finger, const Vector2& aim);
    void LearnResponse(const Vector2& aim);
    // Swipes to and fro across the middle of the screen, as a player pulls a gripped tooth.
    void Swipe(BotFinger& finger);
    bool InSteeringArea(Vector2 point) const;
    // Sets a gem on each spot of the shown patterns, then taps accept (BotEngraving.cpp).
    void SteerEngraving(BotFinger& finger);

    int _stageLimit = 0;
    BotLimits _limits;
    std::ostream& _report;
    std::ostream* _diagnostics = nullptr;
    BotEyes _eyes;
    BotEngraving _engraving;
    // Spots the engraver would not set a gem on however long the finger held there, and since when the
    // finger has held on the spot it is at; a player gives such a spot up.
    std::vector<const GemSpot*> _givenUpSpots;
    float _heldOnGemSpotSince = -1;
    // The spot the finger is making for, and since when: one the tool cannot reach is given up too.
    const GemSpot* _pursuedGemSpot = nullptr;
    float _pursuedGemSpotSince = -1;
    // The engraving accuracy the stage reported, for its line.
    std::optional<float> _accuracy;
    std::vector<StageResult> _results;
    std::vector<Subscription> _subscriptions;

    Phase _phase = Phase::Menu;
    ToothIssueDefinition _issue = ToothIssueDefinition::None;
    int _stage = 0;
    float _stageStart = 0;
    float _peakStress = 0;
    float _stress = 0;
    bool _resting = false;

    bool _pressed = false;
    Vector2 _finger;
    std::optional<Vector2> _spot;
    // Spots the aim could not get closer to, left alone for a while: the tool does not reach everywhere.
    struct Shunned {
        Vector2 spot;
        float until = 0;
    };
    std::vector<Shunned> _shunned;
    float _onSpotSince = 0;
    float _closest = 0;
    float _closestSince = 0;
    // The aim's response to the finger, screen pixels of aim per pixel of finger on each axis, learnt as
    // the bot plays: it starts as a guess and follows what the drags actually did.
    Vector2 _response{1, 1};
    std::optional<Vector2> _lastAim;
    Vector2 _lastMove;
    int _waitFrames = 0;
    // The way the finger goes while it swipes a gripped tooth: +1 to the right, -1 to the left.
    float _swipeDirection = 1;
    // When each change was first seen, for the reaction time (negative: not seen).
    float _newSpotSince = -1;
    float _stressSince = -1;
    float _tapSince = -1;
    // Since when the guide's step has been in sight: a player reads its hint before tapping through.
    float _guideSince = -1;
    int _lookAround = 0;
    // What was in sight at the last glance.
    std::vector<Vector2> _inSight;
    float _glancedAt = -1;
    float _lookAroundSince = 0;
    float _lastLog = -1;
};
