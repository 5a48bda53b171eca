/*
 * Starts a child process with its standard output and error sent to two temporary files, waits for
 * it to end, then reads the files into the result beside the exit code, wall time and peak memory.
 * Reading comes after the wait, so both texts are complete.
 */
#include "support/MeasuredRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

MeasuredRun MeasuredRun::Of(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    MeasuredRun run;
    // Files, not pipes: a long run prints more than a pipe holds, and nothing here reads while it runs.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("molar-measured-" + std::to_string(::getpid()));
    // The names differ between processes but not between calls, so two calls in one process must
    // not overlap.
    const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";

    // posix_spawn wants arrays ended by a null pointer. The entries point into the caller's
    // strings, not copies, so those must stay unchanged until the spawn returns.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn the result keeps its defaults: exitCode -1 and zero figures.
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        // wait4: the usage of this child alone, where getrusage would give the most of all children so far.
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // A child ended by a signal has no exit status and also gets -1.
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
    return run;
}
