#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.h"
#include "support/Process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What the store holds, as text: "i:<number>" or "s:<text>" per key.
using StoreState = std::map<std::string, std::string>;

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// The whole lines of a file that a killed process may have left with a torn last line; `torn` tells
// whether it did.
std::vector<std::string> WholeLines(const std::string& text, bool* torn = nullptr) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (torn != nullptr) *torn = start < text.size();
    return lines;
}

// Replays the stored changes a trace announces ("Prefs: set "K" = 5", "... = "text"", "delete "K"",
// "delete all") onto `state`; each change goes into `changes` as the state after it.
void ReplayTrace(const fs::path& trace, StoreState& state, std::vector<StoreState>& changes) {
    for (const std::string& line : WholeLines(ReadFile(trace))) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.contains("log")) continue;
        const std::string text = json["log"];
        if (!text.starts_with("Prefs: ")) continue;
        const std::string change = text.substr(7);
        if (change == "delete all") {
            state.clear();
        } else if (change.starts_with("delete ")) {
            state.erase(nlohmann::json::parse(change.substr(7)).get<std::string>());
        } else if (change.starts_with("set ")) {
            const size_t equals = change.find("\" = ");
            if (equals == std::string::npos) continue;
            const std::string key = nlohmann::json::parse(change.substr(4, equals - 3)).get<std::string>();
            const std::string value = change.substr(equals + 4);
            state[key] = value.starts_with("\"") ? "s:" + nlohmann::json::parse(value).get<std::string>()
                                                 : "i:" + value;
        } else {
            continue;
        }
        changes.push_back(state);
    }
}

StoreState ReadStore(const fs::path& dir) {
    StoreState state;
    EXPECT_TRUE(Prefs::Open(dir / "prefs.db"));
    for (const Prefs::Entry& entry : Prefs::All()) {
        state[entry.key] = entry.isInt ? "i:" + std::to_string(entry.intValue) : "s:" + entry.stringValue;
    }
    Prefs::Close();
    return state;
}

std::string Describe(const StoreState& state) {
    std::string text;
    for (const auto& [key, value] : state) text += key + "=" + value + " ";
    return text;
}

// The stage number of the first stage request in a trace, when the run got that far.
std::optional<int> FirstStageRequested(const fs::path& trace) {
    for (const std::string& line : WholeLines(ReadFile(trace))) {
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_discarded() && json.value("event", "") == "StagesController.RequestStageSpawn")
            return json["args"][0].get<int>();
    }
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The statistics and analytics files: every whole line one JSON object, and a line that a run was cut
// off in the middle of (made here by hand, since one write is rarely cut) gone at the next start.
struct LogFileCheck {
    std::string kept;  // the whole lines at the last kill
    bool tornLeft = false;
};

// A headless autoplay is killed at random moments over many seeds. After each kill the store holds
// every change its trace announced (the trace names each change before committing it, so the store may
// be one change behind, never ahead and never further behind), the statistics and analytics files hold
// whole lines, and the next start on the same folder plays on from the stored stage.
TEST(KillTest, KilledRunsLoseNoStoredChangeAndTheNextStartGoesOn) {
    const int kills = EnvNumber("MOLAR_KILLS", 6);
    std::mt19937 random(static_cast<uint32_t>(EnvNumber("MOLAR_KILL_SEED", 1)));
    // From before the content is loaded to several stages in.
    std::uniform_int_distribution<int> delayMs(5, 2500);
    TempDirectory dir;
    const fs::path data = dir.path() / "data";

    StoreState traced;
    int changesTraced = 0, oneBehind = 0, lost = 0, restartsChecked = 0, failedRestarts = 0, tornDropped = 0;
    std::optional<int> storedStage;
    std::map<std::string, LogFileCheck> logFiles{{"stats.jsonl", {}}, {"analytics.jsonl", {}}};
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        const fs::path trace = dir.path() / ("trace-" + std::to_string(round) + ".jsonl");
        const fs::path err = dir.path() / ("run-" + std::to_string(round) + ".err");
        const pid_t pid = Spawn({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1000000", "--seed",
                                 std::to_string(round), "--data-dir", data.string(), "--trace", trace.string()},
                                dir.path() / ("run-" + std::to_string(round) + ".out"), err);
        ASSERT_GT(pid, 0);
        usleep(static_cast<useconds_t>(delayMs(random)) * 1000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const bool killedByUs = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killedByUs) {
            ++failedRestarts;
            ADD_FAILURE() << "the run ended by itself (status " << status << "): " << ReadFile(err);
        }

        // This run started from what the last kill left, and goes on from the stored stage.
        const std::optional<int> first = FirstStageRequested(trace);
        if (first && storedStage) {
            ++restartsChecked;
            if (*first != *storedStage) {
                ++failedRestarts;
                ADD_FAILURE() << "stored stage " << *storedStage << " but the next start played " << *first;
            }
        }
        const std::string errors = ReadFile(err);
        for (auto& [name, check] : logFiles) {
            bool torn = false;
            const std::string text = ReadFile(data / name);
            const std::vector<std::string> lines = WholeLines(text, &torn);
            for (const std::string& line : lines) {
                EXPECT_TRUE(nlohmann::json::accept(line)) << name << ": " << line;
            }
            // What was whole stays; a torn line left by the last run is not glued to the next record.
            EXPECT_TRUE(text.starts_with(check.kept)) << name;
            if (check.tornLeft && first) {
                const bool said = errors.find("dropped the torn last line") != std::string::npos;
                EXPECT_TRUE(said) << name << ": " << errors;
                tornDropped += said;
            }
            check.kept.clear();
            for (const std::string& line : lines) check.kept += line + "\n";
            // Every other kill leaves a line cut short, as a kill inside a write would.
            check.tornLeft = torn;
            if (!torn && round % 2 == 0 && fs::exists(data / name)) {
                WriteFile(data / name, text + "{\"kind\":\"level_fini");
                check.tornLeft = true;
            }
        }

        const StoreState before = traced;
        std::vector<StoreState> changes;
        ReplayTrace(trace, traced, changes);
        changesTraced += static_cast<int>(changes.size());
        if (!fs::exists(data / "prefs.db")) {
            EXPECT_TRUE(changes.empty()) << "changes traced but no store";
            continue;
        }
        const StoreState stored = ReadStore(data);
        if (stored == traced) {
            // every announced change is in the store
        } else if (!changes.empty() && stored == (changes.size() >= 2 ? changes[changes.size() - 2] : before)) {
            // The kill came between the announcement of the last change and its commit.
            ++oneBehind;
            traced = stored;
        } else {
            ++lost;
            ADD_FAILURE() << "stored: " << Describe(stored) << "\ntraced: " << Describe(traced);
            traced = stored;
        }
        const auto stage = stored.find("Stage");
        storedStage = stage == stored.end() ? 0 : std::stoi(stage->second.substr(2));
    }

    // A last start on the same folder plays its stage to the end.
    ProcessResult last = RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seed", "1",
                                     "--data-dir", data.string()});
    const bool lastOk = (last.exitCode == 0 || last.exitCode == 1) &&
                        last.out.rfind("stage " + std::to_string(storedStage.value_or(0) + 1) + " ", 0) == 0;
    if (!lastOk) ++failedRestarts;
    EXPECT_TRUE(lastOk) << last.exitCode << "\n" << last.out << last.err;

    std::cout << "kill test: " << kills << " kills, " << changesTraced << " stored changes traced, " << lost
              << " lost, " << oneBehind << " kills between a change's announcement and its commit, "
              << restartsChecked + 1 << " restarts checked, " << failedRestarts << " failed, " << tornDropped
              << " torn lines dropped at the next start, last stored stage " << storedStage.value_or(0) << "\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(failedRestarts, 0);
}

}  // namespace
