#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// `molar balance [--list NAME | --all] [--seeds N] [--jobs N] [--out DIR]`: plays every stage of the
// chosen stage lists headless with the plain and the player-like bot on several seeds, in parallel
// processes, and writes balance.csv and balance.html into DIR. Exit 0; 1 when a run broke off or the
// plain bot lost a stage; 2 on a bad command line or content.
int RunBalanceCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                      std::ostream& out, std::ostream& err);

struct BalanceArguments {
    std::vector<std::string> lists;  // short names; every list for --all
    int seeds = 3;
    int jobs = 0;  // 0: one per core
    std::filesystem::path outDir = ".";

    // Nothing, with *error set to one line, on a bad command line.
    static std::optional<BalanceArguments> Parse(const std::vector<std::string>& args, std::string* error);
    // Every list name the game has, in its installer's order.
    static std::vector<std::string> ListNames();
};
