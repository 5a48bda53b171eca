#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    enum class Command { Play, Prefs, Content, Help, Balance };

    Command command = Command::Play;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::string tracePath;
    std::string scenarioPath;
    struct Screenshot {
        std::string file;
        double at = 0;  // game time in seconds
    };
    std::vector<Screenshot> screenshots;
    bool review = false;
    // The publisher's channel the SDK reports (--channel NAME); the settings file's when not given.
    std::optional<std::string> channel;
    // A development run (--debug), as a debug build is.
    bool debug = false;
    bool verbose = false;
    // The bot plays; with `stages`, the run ends after that many finished stages.
    bool autoplay = false;
    std::optional<int> stages;
    // The bot plays with a person's limits (--human): see AutoplayBot::Limits.
    bool human = false;
    // The bot writes its pointer actions on stdout for a harness to make, instead of making them itself.
    bool printPointer = false;
    std::vector<std::string> commandArgs;  // what follows "prefs", "content" or "balance"

    // Far beyond any run people or tests make, and small enough that a frame count stays exact.
    static constexpr int maxSeconds = 10000000;
    static constexpr long long maxFrames = 1000000000;
    static constexpr int maxStages = 1000000;

    // Returns nothing and sets *error on a bad command line.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* usage;
};
