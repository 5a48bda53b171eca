#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "platform/audio/SilentAudio.h"
#include "platform/log/Log.h"

// The game as a benchmark measures it: booted headless by the game's own session (the shipped content,
// its physics layers, the installers, the loader and then the main scene), stepped frame by frame as a
// headless run steps it, optionally played by the bot. Every error line logged while it lives is kept,
// so that a benchmark of a world the game would complain about fails instead of reporting a figure.
class BenchGame {
public:
    struct Settings {
        std::uint32_t seed = 7;
        // The bot plays, as with --autoplay.
        bool autoplay = false;
        // The stage every stage request spawns (-1: the player's own), through the game's debug override.
        int debugStage = -1;
        // Feature flags stored as on before the main scene reads them, as `prefs set FLAG 1` does.
        std::vector<const char*> flagsOn;
    };

    BenchGame();
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Starts a run in a fresh data directory and steps it until the main menu is up. False, with the
    // benchmark skipped and the reason given, when it does not get there.
    bool Boot(benchmark::State& state, const Settings& settings);
    // One frame of the headless run: the bot's or the scripted input for it, then the frame.
    void Frame();
    void Frames(int count);
    // Frame(), and the wall time it took in seconds.
    double TimedFrame();
    // Wall seconds spent in the physics steps (Bullet and the trigger callbacks) of the frames run so far.
    double physicsSeconds() const { return _physicsSeconds; }
    // Presses and releases the finger on the active interface object of that name (or class name), as a
    // player taps it; the tap lands in the next frame. False when there is none.
    bool Tap(const char* name);
    // Taps the main menu's start button, as a player does, until the stage starts, then lets its startup
    // animation play out. False when it did not start within a few seconds.
    bool StartStage();
    // Ends the run; the destructor does it too.
    void Stop();

    // Skips the benchmark with the first error line logged since this object was made; true when it did.
    bool SkipOnError(benchmark::State& state) const;
    int errorCount() const { return static_cast<int>(_errors.size()); }
    // The value below which the share q (0..1) of the samples lie; sorts them.
    static double Percentile(std::vector<double>& samples, double q);
    // The game time of the next frame to run, in seconds.
    double now() const { return static_cast<double>(_frame) * GameSession::headlessFrameTime; }

private:
    // Only the error lines: a sink that kept every debug line would add to the frames it measures.
    std::vector<std::string> _errors;
    int _sink = 0;
    SilentAudio _audio;
    std::unique_ptr<GameSession> _session;
    std::filesystem::path _dataDir;
    long long _frame = 0;
    double _physicsSeconds = 0;
    std::optional<std::chrono::steady_clock::time_point> _stepBegan;
    // The bot reports each finished stage on standard output, where the benchmark's own table goes.
    std::ostringstream _report;
    std::streambuf* _stdout = nullptr;
};
