#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Options.h"
#include "Scenario.h"
#include "TraceWriter.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/sdk/LocalPublisherSdk.h"

// What a run of the game sets up before its first frame and takes down after its last, whether it runs
// in the window or headless: the trace, the content, the store, the SDK, the seed, the scenario and the
// loader scene.
class GameSession {
public:
    static constexpr float headlessFrameTime = 1.0f / 60.0f;

    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, with the message on stderr and *status set, when the run cannot start.
    bool Start(const Options& options, const std::filesystem::path& contentDir, int* status);
    void Stop();

    // Hands the scenario's actions that are due by game time `now` to the input; false when a tap finds
    // nothing (the message is printed).
    bool FeedScenario(float now);
    bool hasScenario() const { return _scenario.has_value(); }
    ScriptedInputSource& scriptedInput() { return _input; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    // How many frames the run lasts; -1 until the game quits.
    long long frameLimit(float frameTime) const;

private:
    Options _options;
    TraceWriter _trace;
    std::optional<Scenario> _scenario;
    ScriptedInputSource _input;
    LocalPublisherSdk _sdk;
    std::filesystem::path _dataDir;
    bool _started = false;
};
