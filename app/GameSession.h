#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "ContentLoader.h"
#include "Options.h"
#include "Scenario.h"
#include "TraceWriter.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/sdk/SimulatedPublisherSdk.h"

// What a run of the game sets up before its first frame and takes down after its last, whether it runs
// in the window or headless: the trace, the content, the store, the SDK, the seed, the scenario and the
// loader scene.
class GameSession {
public:
    static constexpr float headlessFrameTime = 1.0f / 60.0f;
    // Seconds between the pointer actions a printing bot writes out, what a harness can keep up with.
    static constexpr double printedPointerInterval = 0.04;

    GameSession() = default;
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False, with the message on stderr and *status set, when the run cannot start. With `loading`, the
    // content is the one that loader was started on, taken over here in place of loading it.
    bool Start(const Options& options, const std::filesystem::path& contentDir, int* status,
               ContentLoader* loading = nullptr);
    void Stop();

    // Hands the input of the frame about to run at game time `now` over: the scenario's due actions or
    // the bot's move. False when a scenario's tap finds nothing (the message is printed).
    bool FeedInput(float now);
    // Input comes from the scenario or the bot rather than from the player.
    bool scriptedInputOnly() const {
        return _scenario.has_value() || (_bot.has_value() && !_options.printPointer);
    }
    // The bot has played the stages it was asked for.
    bool botDone() const { return _bot && _bot->done(); }
    // 0, or 1 when the bot lost a stage it played.
    int botStatus() const { return _bot && !_bot->allWon() ? 1 : 0; }
    ScriptedInputSource& scriptedInput() { return _input; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    // How many frames the run lasts; -1 until the game quits.
    long long frameLimit(float frameTime) const;

private:
    Options _options;
    TraceWriter _trace;
    std::optional<Scenario> _scenario;
    std::optional<AutoplayBot> _bot;
    std::unique_ptr<BotFinger> _finger;
    ScriptedInputSource _input;
    std::unique_ptr<SimulatedPublisherSdk> _sdk;
    std::filesystem::path _dataDir;
    bool _started = false;
};
