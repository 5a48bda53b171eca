/*
 * Turns the words of a command line into a batch of bot runs and writes what came of them as a
 * table and a page. The arguments are parsed first, then the content is loaded, and the chosen
 * stage lists are cut into jobs which the runner plays several at a time. The rows it brings back
 * are sorted into a fixed order, since runs end in no set order, and are then written as CSV,
 * summed up for the HTML and printed as one line a list. Complaints and progress go to `err`,
 * results to `out`, and the return value tells a caller how it went.
 */
#include "BalanceCommand.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <thread>

#include "BalanceCsv.h"
#include "BalanceJobs.h"
#include "BalanceProgress.h"
#include "BalanceReport.h"
#include "BalanceRunner.h"
#include "BalanceStats.h"
#include "content/GameContent.h"
#include "content/MainScene.h"
#include "economy/SkinsConfig.h"
#include "economy/SkinsInstaller.h"
#include "flow/StagesInstaller.h"

namespace {

// Takes the text only when all of it is one number within the bounds: "12" passes, while "12x",
// "+12", an empty text and a number too big for an int do not. `value` may already be overwritten
// when the range test fails, so it counts only after a true result.
bool ParseCount(const std::string& text, int& value, int low, int high) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Rounds to whole seconds before splitting, so the seconds never show as 60: 119.6 becomes 120 and
// reads "2 min 00 s".
std::string Duration(double seconds) {
    char text[32];
    const int whole = static_cast<int>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%d min %02d s", whole / 60, whole % 60);
    return text;
}

}  // namespace

// Reads the names off a freshly made installer, so they are known before content is loaded, which
// argument parsing relies on. Their order is also the order of the lists in the report.
std::vector<std::string> BalanceArguments::ListNames() {
    StagesInstaller installer;
    std::vector<std::string> names;
    for (const auto& [field, list] : installer.Lists()) names.push_back(BalanceJobs::ShortName(field));
    return names;
}

// Writes to `error` without a null check, so a caller must pass a string. A repeated `--list` adds
// to the choice; for the other options that take a value the last one given wins.
std::optional<BalanceArguments> BalanceArguments::Parse(const std::vector<std::string>& args,
                                                        std::string* error) {
    BalanceArguments parsed;
    bool all = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--all") {
            all = true;
        } else if (arg == "--list") {
            // The comma operator stores the message first and then returns the empty optional.
            if (!hasValue) return *error = "--list needs a list name: " + Join(ListNames()), std::nullopt;
            const std::string& name = args[++i];
            const std::vector<std::string> names = ListNames();
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                *error = "unknown list \"" + name + "\"; the lists are " + Join(names);
                return std::nullopt;
            }
            // A list named twice is kept once, so its stages are not played and counted double.
            if (std::find(parsed.lists.begin(), parsed.lists.end(), name) == parsed.lists.end()) {
                parsed.lists.push_back(name);
            }
        } else if (arg == "--seeds") {
            // `hasValue` is tested first, so `++i` never steps past the last argument.
            if (!hasValue || !ParseCount(args[++i], parsed.seeds, 1, 1000)) {
                *error = "--seeds needs a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (arg == "--jobs") {
            if (!hasValue || !ParseCount(args[++i], parsed.jobs, 1, 1024)) {
                *error = "--jobs needs a whole number from 1 to 1024";
                return std::nullopt;
            }
        } else if (arg == "--out") {
            if (!hasValue || args[i + 1].empty()) return *error = "--out needs a directory", std::nullopt;
            parsed.outDir = args[++i];
        } else {
            *error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the clash is found whichever option came first.
    if (all && !parsed.lists.empty()) {
        *error = "give --list or --all, not both";
        return std::nullopt;
    }
    if (all) parsed.lists = ListNames();
    if (parsed.lists.empty()) parsed.lists = {"control"};
    return parsed;
}

// Returns 2 when the arguments, the content or the output directory stop it before any run, 1 when
// the runs were incomplete, a report could not be written or the plain bot failed a stage, and 0
// otherwise.
int RunBalanceCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                      std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<BalanceArguments> arguments = BalanceArguments::Parse(args, &error);
    if (!arguments) {
        err << "molar balance: " << error << "\n";
        return 2;
    }
    if (!GameContent::Load(contentDir, &error)) {
        err << "molar balance: " << error << "\n";
        return 2;
    }
    MainScene::TellStagesWhatIsTreatable(GameContent::assets());
    auto* installer = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
    auto* skins = GameContent::assets().Find<SkinsInstaller>("SkinsInstaller");
    if (installer == nullptr || skins == nullptr || skins->_config == nullptr) {
        err << "molar balance: the content has no StagesInstaller or SkinsInstaller with its SkinsConfig\n";
        return 2;
    }

    // What the game spawns at each position of each chosen list; a list the game would not put a player
    // on (it names a treatment the game lacks) is left out and said so.
    std::vector<BalanceJobs::StageListInfo> lists;
    std::vector<std::string> heldBack;
    for (const auto& [field, stages] : installer->Lists()) {
        const std::string name = BalanceJobs::ShortName(field);
        if (std::find(arguments->lists.begin(), arguments->lists.end(), name) == arguments->lists.end())
            continue;
        // The combined mapping is told apart by its address, not by its contents; every other list
        // is taken as it stands.
        const StageList& played =
            stages == &installer->stages_combinedMapping ? installer->PlayableMapping() : *stages;
        if (const auto stall = installer->FindStall(played)) {
            heldBack.push_back(name + " (" + stall->Describe() + ")");
            continue;
        }
        BalanceJobs::StageListInfo info{name, "", {}};
        for (const auto& [listName, flag] : BalanceJobs::ListFlags()) {
            if (listName == name) info.flag = flag;
        }
        // An empty entry keeps its place as an empty name, so that the names stay in step with the
        // list's positions.
        for (const StageConfig* stage : played)
            info.stageNames.push_back(stage != nullptr ? stage->assetName : "");
        lists.push_back(std::move(info));
    }
    for (const std::string& list : heldBack)
        err << "molar balance: list held back, not played: " << list << "\n";

    const std::vector<BalanceJobs::Job> jobs = BalanceJobs::Split(lists, arguments->seeds);
    // Parsing refuses 0, so a count that is not positive means `--jobs` was not given. The
    // hardware count may be reported as 0, hence the floor of one.
    const int concurrency = arguments->jobs > 0
                                ? arguments->jobs
                                : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::error_code ec;
    std::filesystem::create_directories(arguments->outDir, ec);
    if (!std::filesystem::is_directory(arguments->outDir)) {
        err << "molar balance: cannot make the directory " << arguments->outDir.string() << "\n";
        return 2;
    }

    BalanceRunner::Settings settings;
    settings.binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    settings.contentDir = contentDir;
    // The process id keeps two commands running at once out of each other's work directory.
    settings.workDir = std::filesystem::temp_directory_path() / ("molar-balance-" + std::to_string(getpid()));
    settings.concurrency = concurrency;
    BalanceRunner runner(settings, jobs);
    BalanceProgress progress(err, isatty(STDERR_FILENO) == 1);
    const auto started = std::chrono::steady_clock::now();
    std::vector<BalanceRow> rows;
    std::vector<std::string> failures;
    // Even when this comes back false, the rows that were gathered are still reported; the exit
    // code carries the failure.
    const bool complete =
        runner.Run(&rows, &failures, [&](const BalanceRunner::Progress& p) { progress.Show(p); });
    progress.Finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Rows by list, seed, bot and stage, whatever order the runs finished in.
    const std::vector<std::string> order = BalanceArguments::ListNames();
    // A name not among the known ones ranks past the end and so sorts last.
    auto rank = [&](const std::string& list) {
        return std::find(order.begin(), order.end(), list) - order.begin();
    };
    // False sorts before true, so `bot != "plain"` puts the plain bot's rows ahead of the other's
    // for the same list and seed.
    std::stable_sort(rows.begin(), rows.end(), [&](const BalanceRow& a, const BalanceRow& b) {
        return std::tuple(rank(a.list), a.seed, a.bot != "plain", a.stage) <
               std::tuple(rank(b.list), b.seed, b.bot != "plain", b.stage);
    });

    const std::filesystem::path csvPath = arguments->outDir / "balance.csv";
    const std::filesystem::path htmlPath = arguments->outDir / "balance.html";
    std::ofstream csv(csvPath);
    BalanceCsv::Write(rows, csv);
    // Closing flushes what is buffered, so a failed last write shows in the stream's state when it
    // is tested below.
    csv.close();

    const std::vector<BalanceStats::List> stats = BalanceStats::Aggregate(rows);
    const SkinsConfig& shop = *skins->_config;
    std::string note =
        std::to_string(lists.size()) + " stage lists, seeds 1 to " + std::to_string(arguments->seeds) +
        ", the plain and the player-like bot; " + std::to_string(jobs.size()) + " runs, " +
        std::to_string(concurrency) + " at once; wall time " + Duration(wall) +
        ". Each list is played up to its last entry but one: released, the game never spawns the last.";
    if (!heldBack.empty()) note += " Held back, not played: " + Join(heldBack) + ".";
    std::ofstream html(htmlPath);
    html << BalanceReport::Html(stats, {shop.teethSkinsCosts, shop.gemsSkinsCosts, shop.chairSkinsCosts},
                                note);
    html.close();
    if (!csv || !html) {
        err << "molar balance: cannot write " << csvPath.string() << " or " << htmlPath.string() << "\n";
        return 1;
    }

    int plainLosses = 0;
    for (const BalanceStats::List& list : stats) {
        char line[256];
        std::snprintf(line, sizeof line, "%-24s", list.name.c_str());
        out << line;
        for (const BalanceStats::Line& bot : list.bots) {
            std::snprintf(line, sizeof line, "  %s %d/%d won", bot.bot.c_str(), bot.won, bot.played);
            out << line;
            if (bot.lost + bot.stuck > 0) out << " (" << bot.lost << " lost, " << bot.stuck << " stuck)";
            // A stuck stage weighs as much as a lost one here. The other bot's failures are
            // printed but leave the exit code alone.
            if (bot.bot == "plain") plainLosses += bot.lost + bot.stuck;
        }
        out << "\n";
    }
    for (const std::string& failure : failures) err << "molar balance: run broke off: " << failure << "\n";
    out << "balance: " << rows.size() << " stages played in " << jobs.size() << " runs, " << concurrency
        << " at once; wall time " << Duration(wall) << " (" << static_cast<int>(wall + 0.5) << " s)\n";
    out << "balance: wrote " << csvPath.string() << " and " << htmlPath.string() << "\n";
    if (plainLosses > 0) out << "balance: the plain bot lost " << plainLosses << " stage runs\n";
    return complete && plainLosses == 0 ? 0 : 1;
}
