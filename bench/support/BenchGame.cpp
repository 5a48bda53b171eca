#include "support/BenchGame.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

#include "content/GameContent.h"
#include "game/InjectMrg.h"
#include "flow/StagesController.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiQuery.h"

#ifndef MOLAR_CONTENT_DIR
#define MOLAR_CONTENT_DIR "content"
#endif

namespace {

// The loader scene hands over to the main scene after a frame; the menu is built with it.
constexpr int framesToMenuAtMost = 60;
constexpr const char* debugStageKey = "Debug_Stage";
// The menu takes taps once its window has faded in; the teeth take about a second to come into place.
constexpr int startAttemptsAtMost = 20;
constexpr int framesBetweenAttempts = 10;
constexpr int framesOfStartup = 90;

// Marks the start of each physics step: no component of the game has a FixedUpdate, so the last thing a
// fixed step does before Bullet is this.
class StepClock : public Component {
public:
    std::optional<std::chrono::steady_clock::time_point>* began = nullptr;
    void FixedUpdate() override { *began = std::chrono::steady_clock::now(); }
};

}  // namespace

BenchGame::BenchGame() {
    _sink = Log::AddSink([this](const LogLine& line) {
        if (line.level == LogLevel::Error) _errors.push_back(line.text);
    });
}

BenchGame::~BenchGame() {
    Stop();
    Log::RemoveSink(_sink);
}

bool BenchGame::Boot(benchmark::State& state, const Settings& settings) {
    Stop();
    static int boots = 0;
    _dataDir = std::filesystem::temp_directory_path() /
               ("molar-bench-" + std::to_string(::getpid()) + "-" + std::to_string(boots++));
    std::filesystem::remove_all(_dataDir);
    // A process boots the game once; these are the game's own statics that one run leaves changed, put back
    // so that every repetition plays what a fresh process plays.
    InjectMrg::isFirstGenFace = true;
    InjectMrg::isFirstGenTeeth = true;
    StagesController::_currentStageId = 0;
    Options options;
    options.headless = true;
    options.seed = settings.seed;
    options.dataDir = _dataDir.string();
    options.autoplay = settings.autoplay;
    _stdout = std::cout.rdbuf(_report.rdbuf());
    Audio::SetCurrent(&_audio);
    _session = std::make_unique<GameSession>();
    int status = 0;
    if (!_session->Start(options, MOLAR_CONTENT_DIR, &status)) {
        Stop();
        state.SkipWithError("the game does not start: its content does not load");
        return false;
    }
    Input::SetSource(&_session->scriptedInput());
    // Read when each stage is requested, the first time as the main scene starts.
    if (settings.debugStage >= 0) Prefs::SetInt(debugStageKey, settings.debugStage);
    for (const char* flag : settings.flagsOn) Prefs::SetInt(flag, 1);
    _frame = 0;
    // The bot taps the start button itself; without it the menu is where a player begins.
    for (int i = 0; i < framesToMenuAtMost; ++i) {
        Frame();
        const Scene* scene = SceneManager::activeScene();
        if (scene != nullptr && scene->name() == GameContent::mainSceneName &&
            UiQuery::FindActiveByName("StartGameButton") != nullptr)
            break;
    }
    const Scene* scene = SceneManager::activeScene();
    if (scene == nullptr || scene->name() != GameContent::mainSceneName) {
        Stop();
        state.SkipWithError("the game did not reach its main scene");
        return false;
    }
    SceneManager::activeScene()->CreateGameObject("BenchStepClock").AddComponent<StepClock>().began =
        &_stepBegan;
    _physicsSeconds = 0;
    // A step the clock did not mark (its scene replaced) is not counted rather than counted wrong.
    Engine::SetPhysicsStep([this](float) {
        if (!_stepBegan) return;
        _physicsSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - *_stepBegan).count();
        _stepBegan.reset();
    });
    return !SkipOnError(state);
}

void BenchGame::Frame() {
    if (_session == nullptr) return;
    _session->FeedInput(static_cast<float>(now()));
    Engine::RunFrame(GameSession::headlessFrameTime);
    ++_frame;
}

void BenchGame::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

double BenchGame::TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BenchGame::Percentile(std::vector<double>& samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(index, samples.size() - 1)];
}

bool BenchGame::Tap(const char* name) {
    if (_session == nullptr) return false;
    const RectTransform* rect = UiQuery::FindActiveByName(name);
    if (rect == nullptr) return false;
    _session->scriptedInput().Press(UiQuery::ScreenCenter(*rect));
    _session->scriptedInput().Release();
    return true;
}

bool BenchGame::StartStage() {
    bool started = false;
    Subscription onStarted =
        StagesController::StageStarted.Subscribe([&](int, StageConfig*) { started = true; });
    for (int attempt = 0; attempt < startAttemptsAtMost && !started; ++attempt) {
        Tap("StartGameButton");
        Frames(framesBetweenAttempts);
    }
    if (!started) return false;
    Frames(framesOfStartup);
    return true;
}

void BenchGame::Stop() {
    if (_session != nullptr) {
        _session->Stop();
        _session.reset();
        Input::SetSource(nullptr);
        Audio::SetCurrent(nullptr);
    }
    if (_stdout != nullptr) {
        std::cout.rdbuf(_stdout);
        _stdout = nullptr;
    }
    if (!_dataDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
        _dataDir.clear();
    }
}

bool BenchGame::SkipOnError(benchmark::State& state) const {
    if (_errors.empty()) return false;
    const std::string more = _errors.size() > 1 ? " (first of " + std::to_string(_errors.size()) + ")" : "";
    state.SkipWithError(("error logged" + more + ": " + _errors.front()).c_str());
    return true;
}
