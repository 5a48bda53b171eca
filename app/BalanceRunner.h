#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BalanceJobs.h"
#include "BalanceRow.h"

// Plays the jobs, each in processes of the game's own binary started with an argument vector, as many at
// once as asked. A job's data directory holds its list's flags and the "Stage" to start from; when the
// bot loses a stage the game would replay it, so the runner ends that process once the replay is
// requested and starts a new one at the following stage, as a player would move on to a level later.
class BalanceRunner {
public:
    struct Settings {
        std::filesystem::path binary;  // the molar executable
        std::filesystem::path contentDir;
        std::filesystem::path workDir;  // a fresh directory for the jobs' data; removed afterwards
        int concurrency = 1;
        // Game seconds after which a stage still unfinished is given up as "stuck": in all, or since its
        // last repair (a bot that cannot reach an issue goes on moving the tool without end).
        double stuckAfter = 600;
        double stuckIdle = 240;
    };
    struct Progress {
        int stagesDone = 0;
        int stagesTotal = 0;
        int jobsDone = 0;
        int jobsTotal = 0;
        int running = 0;
    };

    BalanceRunner(Settings settings, std::vector<BalanceJobs::Job> jobs);

    // Rows of every job in job order. False when a job could not be played through, each such job
    // named in *errors (its rows so far are kept).
    bool Run(std::vector<BalanceRow>* rows, std::vector<std::string>* errors,
             const std::function<void(const Progress&)>& onProgress);

private:
    struct State;
    bool StartSegment(State& state);
    void ReadOutput(State& state);
    void ReadTrace(State& state);
    void FinishSegment(State& state, int waitStatus);
    void Fail(State& state, const std::string& message);

    Settings _settings;
    std::vector<BalanceJobs::Job> _jobs;
};
