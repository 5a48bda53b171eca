/*
 * Plays the jobs by running the game as child processes, several at a time, from one polling loop.
 * A job may take several processes, called segments here: StartSegment launches one at stage
 * `next`, ReadOutput and ReadTrace follow it, and FinishSegment turns what it reported into rows.
 * FinishSegment then marks the job done, fails it, or starts the next segment after a lost or
 * stuck stage. `next` ties it together: it counts the stages already settled and so is the
 * zero-based number of the next one.
 */
#include "BalanceRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "BalanceStageLine.h"
#include "BalanceTrace.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"

extern char** environ;

// The first group of fields lasts for the whole job; most of those from `pid` on belong to the
// current process and are reset by StartSegment. A `pid` above 0 marks a job as running.
struct BalanceRunner::State {
    BalanceJobs::Job job;
    std::filesystem::path dataDir;
    std::filesystem::path tracePath;
    std::filesystem::path errorPath;
    int next = 0;  // the stage number the next process starts at
    std::vector<BalanceRow> rows;
    bool done = false;
    std::string error;

    // The process playing now.
    pid_t pid = -1;
    int out = -1;
    std::string pending;  // stdout text not yet ending in a newline
    std::vector<BalanceStageLine> lines;
    std::unique_ptr<BalanceTrace> trace;
    std::streamoff traceRead = 0;
    bool ended = false;  // ended by us: after a lost stage, or a stage that does not end
    bool stuck = false;
    int segments = 0;
};

BalanceRunner::BalanceRunner(Settings settings, std::vector<BalanceJobs::Job> jobs)
    : _settings(std::move(settings)), _jobs(std::move(jobs)) {}

// Ends the job but keeps the rows it has so far; Run still hands those out and returns false. The
// message counts stages from 1, hence `next + 1`.
void BalanceRunner::Fail(State& state, const std::string& message) {
    state.error = std::string(state.job.list->name) + " seed " + std::to_string(state.job.seed) + " " +
                  state.job.bot() + " bot, stage " + std::to_string(state.next + 1) + ": " + message;
    state.done = true;
}

bool BalanceRunner::StartSegment(State& state) {
    std::string error;
    if (!DataDirectory::Ensure(state.dataDir, &error)) {
        Fail(state, error);
        return false;
    }
    // The game reads its list's flags and "Stage" from the store, as on a player's device.
    if (!Prefs::Open(DataDirectory::PrefsFile(state.dataDir))) {
        Fail(state, "cannot open the store in " + state.dataDir.string());
        return false;
    }
    for (const auto& [key, value] : BalanceJobs::FlagPrefs(*state.job.list)) Prefs::SetInt(key, value);
    // The store counts stages from 0, as `next` does. It is saved and closed before the spawn
    // because the child reads the same file.
    Prefs::SetInt("Stage", state.next);
    Prefs::Save();
    Prefs::Close();

    // A restarted process gets a seed of its own, still fixed by the job's seed and where it starts.
    const unsigned seed = state.job.seed + 7919u * static_cast<unsigned>(state.next);
    // The first segment starts at 0 and so runs with the job's own seed; for seed 2 restarted at
    // `next` 5 it is 2 + 7919 * 5 = 39597. `--stages` gets only what is left of the job.
    std::vector<std::string> args = {_settings.binary.string(),
                                     "--headless",
                                     "--autoplay",
                                     "--stages",
                                     std::to_string(state.job.stages - state.next),
                                     "--seed",
                                     std::to_string(seed),
                                     "--data-dir",
                                     state.dataDir.string(),
                                     "--trace",
                                     state.tracePath.string(),
                                     "--content-dir",
                                     _settings.contentDir.string()};
    if (state.job.human) args.push_back("--human");
    std::vector<char*> argv;
    // argv points into the strings of `args`, so `args` must not grow or change from here until
    // the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The last process's trace goes first: read before the new one truncates it, it would pass for the new.
    std::error_code removed;
    std::filesystem::remove(state.tracePath, removed);

    int pipeFds[2];
    // Close-on-exec keeps other children from inheriting this pipe. One holding the write end
    // would delay the hangup that tells Run this process has ended. The copy made as descriptor 1
    // does not carry the flag, so the child keeps its stdout.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Fail(state, std::string("pipe: ") + std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    // Truncated for each segment, so an error message quotes only the process that just failed.
    posix_spawn_file_actions_addopen(&actions, 2, state.errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, which is why `spawned` goes
    // to strerror.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the pipe would never report a hangup.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        Fail(state, "cannot start " + args[0] + ": " + std::strerror(spawned));
        return false;
    }
    // ReadOutput reads until nothing is left; on a blocking pipe that would stall every other job.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    state.pid = pid;
    state.out = pipeFds[0];
    state.pending.clear();
    state.lines.clear();
    state.trace = std::make_unique<BalanceTrace>();
    state.traceRead = 0;
    state.ended = false;
    state.stuck = false;
    ++state.segments;
    return true;
}

// Takes all output available now and keeps the complete lines that parse as stage results; others
// are dropped. Half a line waits in `pending` until a later read brings its newline.
void BalanceRunner::ReadOutput(State& state) {
    char buffer[4096];
    while (true) {
        const ssize_t n = read(state.out, buffer, sizeof buffer);
        // 0 means the end of the output, a negative result usually that the pipe is empty for now.
        // Both end this round.
        if (n <= 0) return;
        state.pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = state.pending.find('\n')) != std::string::npos) {
            if (auto line = BalanceStageLine::Parse(std::string_view(state.pending).substr(0, end))) {
                state.lines.push_back(*line);
            }
            state.pending.erase(0, end + 1);
        }
    }
}

// Reopens the trace each time and goes on from `traceRead`, so each byte is fed once per segment.
// Until the game has created the file there is nothing to do.
void BalanceRunner::ReadTrace(State& state) {
    std::ifstream file(state.tracePath, std::ios::binary);
    if (!file) return;
    file.seekg(state.traceRead);
    std::string chunk(1 << 16, '\0');
    // A short last chunk puts the stream in a failed state but still has a count, so it is fed
    // too; the next read then gets 0 bytes and ends the loop.
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        state.trace->Feed(std::string_view(chunk.data(), static_cast<size_t>(file.gcount())));
        state.traceRead += file.gcount();
    }
}

namespace {

// Despite the plural it keeps just the last non-empty line, with ": " in front so that it can be
// appended to a message. An empty or missing file gives an empty string.
std::string LastLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last.empty() ? "" : ": " + last;
}

}  // namespace

// Called once the process has been waited for. The trace is read a last time first, since the
// lines are checked against it below.
void BalanceRunner::FinishSegment(State& state, int waitStatus) {
    close(state.out);
    state.out = -1;
    state.pid = -1;
    ReadTrace(state);
    const std::vector<BalanceTrace::Attempt>& attempts = state.trace->attempts();
    const BalanceJobs::StageListInfo& list = *state.job.list;

    // The bot's lines say how each stage went; the trace's finished attempts, in the same order, say
    // what was spawned, the gold and the repairs.
    size_t a = 0;
    const int startedAt = state.next;
    for (const BalanceStageLine& line : state.lines) {
        // Each line must be for the very next stage; a gap or a repeat would put results on the
        // wrong stage. Lines count from 1 and the trace from 0, so the search below compares with
        // `line.stage - 1` and passes over unfinished attempts.
        if (line.stage != state.next + 1) {
            Fail(state, "the bot reported stage " + std::to_string(line.stage) + " out of order");
            return;
        }
        while (a < attempts.size() && !(attempts[a].finished && attempts[a].stage == line.stage - 1)) ++a;
        if (a == attempts.size()) {
            Fail(state, "the trace has no finish for the stage the bot reported");
            return;
        }
        // Moving past the match keeps a later line from using the same attempt again.
        const BalanceTrace::Attempt& attempt = attempts[a++];
        const std::string& expected = list.stageNames[static_cast<size_t>(line.stage - 1)];
        if (attempt.spawned != expected) {
            Fail(state, "the game spawned " + attempt.spawned + " where the list has " + expected +
                            ": the list was not the one chosen");
            return;
        }
        if (attempt.success != line.won) {
            Fail(state, "the bot and the trace disagree on how the stage ended");
            return;
        }
        state.rows.push_back({list.name, line.stage, state.job.seed, state.job.bot(),
                              line.won ? "won" : "lost", line.seconds, line.peakStress, attempt.gold,
                              attempt.treatments});
        // A lost stage counts as settled too. Starting at `next` 4 with stages 5 and 6 won and 7
        // lost, three rows are added, `next` becomes 7 and the next process begins with stage 8.
        ++state.next;
        // After a loss the game replays the same stage; a replay quick enough to end before the process
        // was, is not the job's to count.
        if (!line.won) break;
    }
    state.lines.clear();  // now rows
    // Checked before the exit status, so how the process ended does not matter once its stages are
    // all played.
    if (state.next >= state.job.stages) {
        state.done = true;
        return;
    }
    if (state.stuck) {
        // The stage in play did not end: it is given up and the job goes on with the next one.
        const BalanceTrace::Attempt* current = attempts.empty() ? nullptr : &attempts.back();
        // With no finish to take values from, the time runs from the spawn to the last time in the
        // trace, and the gold is 0.
        state.rows.push_back({list.name, state.next + 1, state.job.seed, state.job.bot(), "stuck",
                              current ? state.trace->lastTime() - current->spawnedAt : 0,
                              current ? current->peakStress : 0, 0, current ? current->treatments : 0});
        ++state.next;
    } else if (!state.ended) {
        // The process ended by itself before its stages were played.
        const std::string how = WIFSIGNALED(waitStatus)
                                    ? "was killed by signal " + std::to_string(WTERMSIG(waitStatus))
                                    : "exited with " + std::to_string(WEXITSTATUS(waitStatus));
        Fail(state, "the game " + how + LastLines(state.errorPath));
        return;
    } else if (state.next == startedAt) {
        // Without progress the next segment would start at the same stage again, possibly for
        // ever.
        Fail(state, "the game was ended without a stage played");
        return;
    }
    if (state.next >= state.job.stages) {
        state.done = true;
        return;
    }
    // The result can be ignored: on failure StartSegment has already recorded the error and marked
    // the job done, and `pid` stays -1.
    StartSegment(state);
}

// Appends rows and errors in job order, whichever job finishes first. One job's failure does not
// stop the others.
bool BalanceRunner::Run(std::vector<BalanceRow>* rows, std::vector<std::string>* errors,
                        const std::function<void(const Progress&)>& onProgress) {
    // Sized once and never resized, because `running` holds pointers to its elements.
    std::vector<State> states(_jobs.size());
    Progress progress;
    progress.jobsTotal = static_cast<int>(_jobs.size());
    for (size_t i = 0; i < _jobs.size(); ++i) {
        State& state = states[i];
        state.job = _jobs[i];
        const std::filesystem::path dir = _settings.workDir / ("job-" + std::to_string(i));
        state.dataDir = dir / "data";
        state.tracePath = dir / "trace.jsonl";
        state.errorPath = dir / "stderr.txt";
        progress.stagesTotal += state.job.stages;
    }
    std::error_code ec;
    std::filesystem::create_directories(_settings.workDir, ec);

    size_t nextJob = 0;
    const int concurrency = std::max(1, _settings.concurrency);
    while (true) {
        // Rebuilt from the pids each round: a job whose next segment has started keeps its slot, a
        // finished one frees it.
        std::vector<State*> running;
        for (State& state : states) {
            if (state.pid > 0) running.push_back(&state);
        }
        while (static_cast<int>(running.size()) < concurrency && nextJob < states.size()) {
            State& state = states[nextJob++];
            std::filesystem::create_directories(state.dataDir.parent_path(), ec);
            // A job that cannot start takes no slot, so the loop goes straight on to the next one.
            if (StartSegment(state)) running.push_back(&state);
        }
        progress.running = static_cast<int>(running.size());
        progress.stagesDone = 0;
        progress.jobsDone = 0;
        for (const State& state : states) {
            // FinishSegment clears the lines when it has made rows of them, so a result is not
            // counted in both.
            progress.stagesDone += static_cast<int>(state.rows.size()) + static_cast<int>(state.lines.size());
            progress.jobsDone += state.done;
        }
        if (onProgress) onProgress(progress);
        // The slots were just filled, so nothing running means no job is waiting either. Progress
        // is reported before this, which gives the caller a final call with all jobs done.
        if (running.empty()) break;

        std::vector<pollfd> fds;
        for (State* state : running) fds.push_back({state->out, POLLIN, 0});
        // The timeout matters because the trace is a file that poll does not watch: a silent game
        // must still be checked for being stuck, and progress still shown.
        poll(fds.data(), fds.size(), 200);
        for (size_t i = 0; i < running.size(); ++i) {
            State& state = *running[i];
            ReadOutput(state);
            ReadTrace(state);
            const auto& attempts = state.trace->attempts();
            if (!state.ended && !attempts.empty()) {
                const auto lost = std::find_if(state.lines.begin(), state.lines.end(),
                                               [](const BalanceStageLine& line) { return !line.won; });
                // The number of stages up to and including the first loss: won, won, lost gives 3.
                // The process is then ended at 3 finished attempts with a new one open, or at 4
                // finished. Without a loss the value is not used.
                const int played = static_cast<int>(lost - state.lines.begin()) + 1;
                // After a loss the game requests the same stage again; once that request is in the trace,
                // everything of the lost stage is too. A replay lost within a frame or two may have ended
                // by then as well.
                if (lost != state.lines.end() && state.trace->finishedCount() >= played &&
                    (state.trace->finishedCount() > played || !attempts.back().finished)) {
                    state.ended = true;
                } else if (!attempts.back().finished &&
                           (state.trace->lastTime() - attempts.back().spawnedAt > _settings.stuckAfter ||
                            state.trace->lastTime() - attempts.back().progressedAt > _settings.stuckIdle)) {
                    // Two limits apply, one on the whole attempt and one on the time since it last
                    // progressed. Both use the trace's times, not this process's clock.
                    state.ended = true;
                    state.stuck = true;
                }
                // `ended` is set before the kill so that FinishSegment does not take the signal
                // for a crash.
                if (state.ended) kill(state.pid, SIGKILL);
            }
            if ((fds[i].revents & (POLLHUP | POLLERR)) != 0 || state.ended) {
                // Output ends when the process does; wait for it only then.
                ReadOutput(state);
                int status = 0;
                // A hangup can arrive together with unread output. The job then waits for a round
                // in which the pipe reports the hangup alone.
                if (!state.ended && (fds[i].revents & POLLIN) != 0) continue;
                waitpid(state.pid, &status, 0);
                // Picks up what a killed process wrote between the last read and its end, before
                // FinishSegment closes the pipe.
                ReadOutput(state);
                // This may already have started the next process in the same State, so `fds[i]` no
                // longer describes it and must not be used after this.
                FinishSegment(state, status);
            }
        }
    }

    bool ok = true;
    for (State& state : states) {
        rows->insert(rows->end(), state.rows.begin(), state.rows.end());
        if (!state.error.empty()) {
            errors->push_back(state.error);
            ok = false;
        }
    }
    // Deletes the stderr files as well; the line worth keeping was copied into the error message
    // when the job failed.
    std::filesystem::remove_all(_settings.workDir, ec);
    return ok;
}
