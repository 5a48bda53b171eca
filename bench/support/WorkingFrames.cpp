#include "support/WorkingFrames.h"

#include "flow/StagesController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/BenchGame.h"
#include "tools/Tool.h"
#include "treatments/plaque/DecayFragment.h"

namespace {

// Frames without the tool at work in a row after which the bot is taken to be stuck.
constexpr int idleFramesAtMost = 60 * 120;

// A frame that starts with the tool at work, run under a name of its own: callgrind's
// --toggle-collect='*WorkFrameUnderWay*' counts the instructions of those frames alone, and its call
// count is their number.
[[gnu::noinline]] double WorkFrameUnderWay(BenchGame& game) {
    return game.TimedFrame();
}

}  // namespace

WorkingFrames::WorkingFrames(std::function<bool()> alsoWhen) : _alsoWhen(std::move(alsoWhen)) {
    _subscriptions.push_back(Tool::Working.Subscribe([this](bool value) {
        _working = value;
        _workedThisFrame = _workedThisFrame || value;
    }));
    _subscriptions.push_back(
        StagesController::StageStarted.Subscribe([this](int, StageConfig*) { _playing = true; }));
    _subscriptions.push_back(
        StagesController::StageFinished.Subscribe([this](int, bool, bool) { _playing = false; }));
    _subscriptions.push_back(DecayFragment::Removed.Subscribe([this] { ++_fragmentsRemoved; }));
}

bool WorkingFrames::TimeNext(benchmark::State& state, BenchGame& game) {
    if (_frames.capacity() == 0) _frames.reserve(static_cast<size_t>(state.max_iterations));
    for (int idle = 0;; ++idle) {
        if (idle > idleFramesAtMost) {
            state.SkipWithError("the bot has not used the tool for two minutes of game time");
            return false;
        }
        _workedThisFrame = _working;
        // A stage that has ended is over for the tool too, whatever it last reported: the frames from then
        // on, the stage change among them, are not the treatment's.
        const bool wanted = _playing && (_alsoWhen == nullptr || _alsoWhen());
        const int removedBefore = _fragmentsRemoved;
        const double physicsBefore = game.physicsSeconds();
        const double seconds = _working && wanted ? WorkFrameUnderWay(game) : game.TimedFrame();
        if (!_workedThisFrame || !wanted) continue;
        state.SetIterationTime(seconds);
        _frames.push_back(seconds);
        _physics.push_back(game.physicsSeconds() - physicsBefore);
        _colliders += Physics::colliderCount();
        if (PhysicsWorld* world = PhysicsWorld::existing()) {
            _pairs += world->dynamics().getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
        }
        _removedInTimedFrames += _fragmentsRemoved - removedBefore;
        return true;
    }
}

void WorkingFrames::Report(benchmark::State& state) {
    const double count = static_cast<double>(_frames.size());
    state.counters["p50_us"] = BenchGame::Percentile(_frames, 0.5) * 1e6;
    state.counters["p99_us"] = BenchGame::Percentile(_frames, 0.99) * 1e6;
    state.counters["physics_p50_us"] = BenchGame::Percentile(_physics, 0.5) * 1e6;
    state.counters["physics_p99_us"] = BenchGame::Percentile(_physics, 0.99) * 1e6;
    state.counters["colliders"] = count > 0 ? _colliders / count : 0;
    state.counters["pairs"] = count > 0 ? _pairs / count : 0;
    state.counters["removedPerFrame"] = count > 0 ? _removedInTimedFrames / count : 0;
}
