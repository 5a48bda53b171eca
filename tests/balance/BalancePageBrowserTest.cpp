// Opens a balance page drawn from a small fixed CSV in a real headless Chromium, checks from the DOM
// the browser built that every plot was drawn, and keeps a screenshot in build/screens/.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "BalanceCsv.h"
#include "BalanceReport.h"
#include "BalanceStats.h"

extern char** environ;

namespace {

std::filesystem::path FindOnPath(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        for (const std::string& name : names) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return {};
}

// Runs the browser with these arguments, its standard output into `output`; the exit status.
int RunBrowser(const std::filesystem::path& browser, const std::vector<std::string>& extra,
               const std::filesystem::path& profile, const std::filesystem::path& output) {
    std::vector<std::string> args = {browser.string(),
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile.string()};
    // Chromium refuses its sandbox to root.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::regex& pattern) {
    return static_cast<size_t>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), {}));
}

}  // namespace

TEST(BalancePageBrowserTest, EveryPlotIsDrawnInARealBrowser) {
    const std::filesystem::path browser = FindOnPath({"chromium", "chromium-browser"});
    ASSERT_FALSE(browser.empty())
        << "chromium is not on PATH: scripts/install-deps installs it (Debian package "
           "chromium); this test needs a real browser and does not skip";

    std::ifstream csv(std::filesystem::path(MOLAR_BALANCE_FIXTURES) / "small-balance.csv");
    std::string error;
    const auto rows = BalanceCsv::Read(csv, &error);
    ASSERT_TRUE(rows) << error;
    const BalanceReport::ShopPrices prices{{0, 60, 150, 0}, {0, 50, 120, 0}, {0, 80, 180, 0}};
    const std::string html = BalanceReport::Html(BalanceStats::Aggregate(*rows), prices, "a small fixed run");

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("balance-page-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path page = dir / "balance.html";
    std::ofstream(page) << html;

    const std::filesystem::path dom = dir / "dom.html";
    ASSERT_EQ(RunBrowser(browser, {"--dump-dom", "file://" + page.string()}, dir / "profile-dom", dom), 0);
    const std::string text = ReadFile(dom);

    // Two lists, three plots each; as the browser parsed them, not as we wrote them.
    EXPECT_EQ(Count(text, std::regex("<svg[^>]*class=\"plot\"")), 6u);
    EXPECT_EQ(Count(text, std::regex("<section id=\"list-(control|moreFail)\"")), 2u);
    // Each plot has a line per bot, each line with its points and a band under it.
    const std::regex line("<polyline class=\"series\" points=\"([^\"]*)\"");
    EXPECT_EQ(Count(text, line), 12u);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        const std::string points = (*it)[1];
        EXPECT_GE(std::count(points.begin(), points.end(), ','), 3) << points;  // a point per stage
    }
    EXPECT_EQ(Count(text, std::regex("<path class=\"band\" d=\"M[0-9.]+ [0-9.]+( L[0-9.]+ [0-9.]+)+ Z\"")),
              12u);
    // The failures: control stage 3 and 4 for the player-like bot, moreFail stages 1 and 3, on the time
    // and the stress plots.
    EXPECT_EQ(Count(text, std::regex("<path class=\"marker\" d=\"M[0-9.]")), 2u * 2u + 2u * 2u);
    EXPECT_NE(text.find("every tooth skin $210"), std::string::npos);

    const std::filesystem::path screens = MOLAR_SCREENS_DIR;
    std::filesystem::create_directories(screens);
    const std::filesystem::path shot = screens / "balance-page.png";
    std::filesystem::remove(shot);
    ASSERT_EQ(
        RunBrowser(browser,
                   {"--screenshot=" + shot.string(), "--window-size=1040,2400", "file://" + page.string()},
                   dir / "profile-shot", dir / "shot.txt"),
        0);
    const std::string png = ReadFile(shot);
    ASSERT_GT(png.size(), 10000u) << "no screenshot in " << shot;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    std::filesystem::remove_all(dir);
}
