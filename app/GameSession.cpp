/*
 * Brings a run up, feeds it input and takes it down again. The caller runs Start once, FeedInput
 * before each frame and Stop at the end. Start first does what can fail the run (trace, content,
 * scenario, data folder), and only then installs the SDK, seeds the random numbers, creates the
 * bot and loads the loader scene. The scenario and the queued bot both act through the one input
 * source the session owns.
 */
#include "GameSession.h"

#include "PrintedBotFinger.h"
#include "QueuedBotFinger.h"

#include <cmath>
#include <iostream>
#include <random>

#include "content/GameContent.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/DesktopPublisherSdk.h"
#include "platform/sdk/HeadlessPublisherSdk.h"

GameSession::~GameSession() {
    Stop();
}

bool GameSession::Start(const Options& options, const std::filesystem::path& contentDir, int* status,
                        ContentLoader* loading) {
    _options = options;
    Log::SetConsoleLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);
    auto fail = [status](const std::string& message) {
        std::cerr << "molar: " << message << "\n";
        *status = 2;
        return false;
    };
    std::string error;
    if (!options.tracePath.empty() && !_trace.Open(options.tracePath, &error)) return fail(error);
    // Finish also writes the log lines held during the load, so the console level has to be set
    // before this. With a loader, contentDir is not used.
    const bool loaded = loading != nullptr ? loading->Finish(&error) : GameContent::Load(contentDir, &error);
    if (!loaded) return fail(error);
    if (!options.scenarioPath.empty()) {
        _scenario = Scenario::Load(options.scenarioPath, &error);
        if (!_scenario) return fail(error);
        // Actions are handed over before the frame whose time reaches theirs: the last frame starts at
        // (frames - 1) frame times.
        const long long frames = frameLimit(headlessFrameTime);
        if (options.headless && frames >= 0) {
            // 150 frames end with one that starts at 149/60, about 2.48 s; an action due later
            // would never be handed over. It is only reported, and the run goes on.
            const double end = static_cast<double>(frames > 0 ? frames - 1 : 0) * headlessFrameTime;
            for (const std::string& late : _scenario->ActionsAfter(end)) std::cerr << "molar: " << late << "\n";
        }
    }
    _dataDir = options.dataDir.empty() ? DataDirectory::Default() : std::filesystem::path(options.dataDir);
    if (!DataDirectory::Ensure(_dataDir, &error)) return fail(error);
    Prefs::Open(DataDirectory::PrefsFile(_dataDir));

    // Ads show on screen in the window; headless they run their countdown unseen.
    if (options.headless) {
        _sdk = std::make_unique<HeadlessPublisherSdk>();
    } else {
        _sdk = std::make_unique<DesktopPublisherSdk>();
    }
    // A bad settings file is reported and the defaults serve; the run goes on.
    if (!_sdk->Configure(_dataDir, {options.channel, options.review, options.debug}, &error)) {
        std::cerr << "molar: " << error << "\n";
    }
    PublisherSdk::SetCurrent(_sdk.get());

    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // Seeded before the loader scene loads, so that the scene's first draws already follow the
    // seed.
    Random::InitState(seed);
    Log::Debug("seed " + std::to_string(seed));

    if (options.autoplay) {
        // Options::Parse refuses --stages 0, so from the command line a 0 here means that no count
        // was given.
        _bot.emplace(options.stages.value_or(0), std::cout, options.verbose ? &std::cerr : nullptr,
                     options.human ? BotLimits::Human() : BotLimits{});
        if (options.printPointer) {
            _finger = std::make_unique<PrintedBotFinger>(std::cout, printedPointerInterval);
        } else {
            _finger = std::make_unique<QueuedBotFinger>(_input);
        }
    }

    GameContent::RegisterScenes();
    SceneManager::LoadSceneNow(GameContent::loaderSceneName);
    _started = true;
    return true;
}

void GameSession::Stop() {
    // Makes a second call harmless: the destructor calls Stop again after an explicit one.
    if (!_started) return;
    _started = false;
    _bot.reset();
    _finger.reset();
    Engine::Reset();
    // The current pointer is cleared before the object behind it is destroyed.
    PublisherSdk::SetCurrent(nullptr);
    _sdk.reset();
    Prefs::Save();
    Prefs::Close();
    _trace.Close();
}

bool GameSession::FeedInput(float now) {
    // Once before each frame: a killed run's trace ends with the last whole frame.
    _trace.Flush();
    // Start creates the finger along with the bot, so it is never null here.
    if (_bot) _bot->Drive(*_finger);
    if (!_scenario) return true;
    std::string error;
    if (_scenario->Feed(now, _input, &error)) return true;
    std::cerr << "molar: " << error << "\n";
    return false;
}

long long GameSession::frameLimit(float frameTime) const {
    if (_options.frames) return *_options.frames;
    // Rounded because the float frame time is slightly above 1/60: 2.5 s comes to about 149.99999
    // frames, which truncation would turn into 149.
    if (_options.seconds) return static_cast<long long>(std::llround(*_options.seconds / frameTime));
    return -1;
}
