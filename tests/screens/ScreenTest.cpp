// The real game in a real window under Xvfb: a screenshot of the main menu, a real click on the start button
// (xdotool, through the X server and SDL, not a call into the game), and a screenshot of the stage screen.
// The screenshots are kept under build/screens/ for people to look at.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const std::string& program) {
    return RunProcess({"/usr/bin/env", "which", program}).exitCode == 0;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, const fs::path& log) {
    pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FILE* out = std::fopen(log.c_str(), "w");
        if (out != nullptr) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

// Like Spawn, with the child's standard output coming back through *out (its errors go to the log).
pid_t SpawnReading(const std::vector<std::string>& argv, const std::string& display, const fs::path& log,
                   int* out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dup2(fds[1], 1);
        if (FILE* err = std::fopen(log.c_str(), "w")) dup2(fileno(err), 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    *out = fds[0];
    return child;
}

// Lines from a file descriptor, waiting at most `limit` for each; false at the end or on time out.
class LineReader {
public:
    explicit LineReader(int fd) : _fd(fd) {}
    bool Next(std::string& line, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (true) {
            if (auto newline = _buffer.find('\n'); newline != std::string::npos) {
                line = _buffer.substr(0, newline);
                _buffer.erase(0, newline + 1);
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd wait{_fd, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[4096];
            const ssize_t got = read(_fd, chunk, sizeof chunk);
            if (got <= 0) return false;
            _buffer.append(chunk, static_cast<size_t>(got));
        }
    }

private:
    int _fd;
    std::string _buffer;
};

template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    explicit Picture(const fs::path& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (data != nullptr) {
            rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
            stbi_image_free(data);
        }
    }
    // The share of pixels in a box (fractions of the picture, from the top left) that pass the test.
    template <class Test>
    double Share(double x0, double y0, double x1, double y1, Test test) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
                ++total;
            }
        }
        return total == 0 ? 0 : static_cast<double>(hits) / total;
    }
};

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

bool Mint(int r, int g, int b) {
    return g > 160 && r < 130 && b > 130;
}
bool Ink(int r, int g, int b) {
    return r < 90 && g < 90 && b < 110;
}
bool Enamel(int r, int g, int b) {
    return r > 215 && g > 210 && b > 200;
}
bool Coral(int r, int g, int b) {
    return r > 200 && g < 150 && b < 140;
}
bool WinGreen(int r, int g, int b) {
    return g > 170 && r < 130 && b < 140;
}
bool Paper(int r, int g, int b) {
    return r > 235 && g > 235 && b > 235;
}
bool NearWhite(int r, int g, int b) {
    return r > 225 && g > 225 && b > 225;
}
bool AlertRed(int r, int g, int b) {
    return r > 180 && g < 100 && b < 100;
}
// The stars, the coin and the gold amount of a won stage.
bool Gold(int r, int g, int b) {
    return r > 200 && g > 110 && b < 90;
}
bool Violet(int r, int g, int b) {
    return b > 170 && r < 160 && g < 120;
}

// A finger that presses on the mouth a moment after the start and sweeps over the front teeth without a
// pause, then lets go: the plaque tool keeps touching plaque, so the client's stress climbs to its limit.
// The tool follows the finger about pixel for pixel at the teeth, so the sweep is small.
std::string SweepScenario(double release) {
    std::ostringstream out;
    out << "{\"t\":1.0,\"tap\":\"StartGameButton\"}\n{\"t\":4.0,\"press\":[270,440]}\n";
    int x = 270, dx = 4, y = 440, dy = 1;
    for (double t = 4.05; t < release; t += 0.05) {
        x += dx;
        if (x > 300 || x < 240) dx = -dx;
        y += dy;
        if (y > 455 || y < 425) dy = -dy;
        out << "{\"t\":" << t << ",\"move\":[" << x << "," << y << "]}\n";
    }
    out << "{\"t\":" << release << ",\"release\":[" << x << "," << y << "]}\n";
    return out.str();
}

// The gold tooth skin's metal.
bool GoldSkin(int r, int g, int b) {
    return r > 180 && g > 110 && g < 215 && b < 110;
}

// The emerald tooth skin, lit.
bool EmeraldSkin(int r, int g, int b) {
    return g > 120 && g > r + 60 && g > b + 30;
}
// The grilled tooth's blink, on the blue side of its way between white and blue: red and green alike, unlike
// the sky blue of the confetti.
bool BlinkBlue(int r, int g, int b) {
    return b > 120 && b > r + 50 && b > g + 50 && std::abs(r - g) < 30;
}

// Makes the pointer actions a printing bot writes ("finger press X Y", "move", "release") through the X
// server with xdotool, as a person's mouse would. The picture fills the 540 x 960 window, so a game pixel
// from the bottom left is a window point from the top left once y is turned over.
class PointerRelay {
public:
    PointerRelay(std::string display, std::string window, int fd)
        : _display(std::move(display)), _window(std::move(window)), _lines(fd) {}

    // Relays until a line that is not a pointer action, or until `until` holds between two actions, for at
    // most `limit`; the line that stopped it, or "" on time out or when `until` held.
    template <class Until>
    std::string Relay(std::chrono::seconds limit, Until until) {
        const auto end = std::chrono::steady_clock::now() + limit;
        std::string line;
        while (std::chrono::steady_clock::now() < end && !until()) {
            if (!_lines.Next(line, 1s)) continue;
            std::istringstream words(line);
            std::string what, action;
            int x = 0, y = 0;
            words >> what >> action >> x >> y;
            if (what != "finger") return line;
            std::vector<std::string> args{"mousemove", "--window", _window, std::to_string(x),
                                          std::to_string(960 - y)};
            if (action == "press") args.insert(args.end(), {"mousedown", "1"});
            if (action == "release") args.insert(args.end(), {"mouseup", "1"});
            if (Xdotool(args) != 0) return "xdotool failed on: " + line;
            ++actions;
        }
        return "";
    }
    std::string Relay(std::chrono::seconds limit) {
        return Relay(limit, [] { return false; });
    }

    int Xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), {"/usr/bin/env", "DISPLAY=" + _display, "xdotool"});
        return RunProcess(args).exitCode;
    }

    int actions = 0;

private:
    std::string _display;
    std::string _window;
    LineReader _lines;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/install-deps)";
        fs::create_directories(screens);
        // The server picks a display no other is using and says which once it takes connections: tests
        // that run side by side, or another suite on the machine, never share one.
        int number = -1;
        xvfb = SpawnReading({"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, "",
                            temp.path() / "xvfb.log", &number);
        ASSERT_GT(xvfb, 0);
        LineReader said(number);
        std::string line;
        const bool ready = said.Next(line, 20s);
        close(number);
        ASSERT_TRUE(ready && !line.empty()) << "Xvfb did not start: " << ReadFile(temp.path() / "xvfb.log");
        display = ":" + line;
    }
    void TearDown() override {
        if (out >= 0) close(out);
        for (pid_t pid : {game, xvfb}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    // The bot in the window, printing its pointer actions for a relay; its errors go to the game log.
    std::unique_ptr<PointerRelay> StartPrintingBot(std::vector<std::string> extra) {
        std::vector<std::string> args{MOLAR_BINARY, "--autoplay",  "--print-pointer", "--seconds",   "110",
                                      "--data-dir", data.string(), "--trace",         trace.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        game = SpawnReading(args, display, temp.path() / "game.log", &out);
        ProcessResult window = RunProcess(
            {"/usr/bin/env", "DISPLAY=" + display, "xdotool", "search", "--sync", "--name", "Molar Studio"});
        if (game <= 0 || window.exitCode != 0) return nullptr;
        windowId = window.out.substr(0, window.out.find('\n'));
        return std::make_unique<PointerRelay>(display, windowId, out);
    }
    // F12 in the game window, and the picture it saved in the data directory, copied to `keep`.
    bool ScreenshotWithF12(const PointerRelay& relay, const fs::path& keep) {
        std::set<fs::path> before;
        if (fs::exists(data)) {
            for (const auto& entry : fs::directory_iterator(data)) before.insert(entry.path());
        }
        if (relay.Xdotool({"windowfocus", "--sync", windowId, "key", "F12"}) != 0) return false;
        fs::path shot;
        const bool saved = WaitFor(
            [&] {
                for (const auto& entry : fs::directory_iterator(data)) {
                    if (entry.path().extension() == ".png" && !before.count(entry.path()))
                        shot = entry.path();
                }
                return !shot.empty() && fs::file_size(shot) > 0;
            },
            20s);
        if (!saved) return false;
        std::this_thread::sleep_for(500ms);  // let the file be written whole
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
        return true;
    }
    // The game at a stage number stored beforehand, played by a scenario, saving a picture at each time;
    // true once the run has ended with every picture saved.
    bool RunScenario(int stage, const std::string& scenario, double seconds,
                     const std::vector<std::pair<fs::path, double>>& shots) {
        const fs::path file = temp.path() / "scenario.jsonl";
        WriteFile(file, scenario);
        return RunGame(stage, {"--scenario", file.string()}, seconds, shots);
    }
    // The game at a stage number stored beforehand, run with `how` (a scenario, the bot), saving a picture
    // at each time; true once the run has ended with every picture saved.
    // With `lossAllowed`, a run whose bot lost its stage (status 1) counts as run too.
    bool RunGame(int stage, const std::vector<std::string>& how, double seconds,
                 const std::vector<std::pair<fs::path, double>>& shots, bool lossAllowed = false) {
        if (RunProcess(
                {MOLAR_BINARY, "prefs", "set", "Stage", std::to_string(stage), "--data-dir", data.string()})
                .exitCode != 0)
            return false;
        std::vector<std::string> args{MOLAR_BINARY,  "--seconds", std::to_string(seconds), "--seed", "1",
                                      "--data-dir",  data.string(), "--trace", trace.string()};
        args.insert(args.end(), how.begin(), how.end());
        for (const auto& [picture, at] : shots) {
            fs::remove(picture);
            args.insert(args.end(), {"--screenshot", picture.string(), "--at", std::to_string(at)});
        }
        game = Spawn(args, display, temp.path() / "game.log");
        int status = 0;
        // A busy machine's software renderer runs the game's time slowly: within the test's own limit.
        if (!WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 240s)) return false;
        game = -1;
        for (const auto& shot : shots) {
            if (!fs::exists(shot.first) || fs::file_size(shot.first) == 0) return false;
        }
        return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || (lossAllowed && WEXITSTATUS(status) == 1));
    }
    // The highest stress the trace reports between two game times.
    double PeakStress(double from, double to) const {
        double peak = -1;
        std::istringstream lines(ReadFile(trace));
        const std::string event = "\"event\":\"StressController.LevelChanged\",\"args\":[";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(event);
            const size_t time = line.find("\"t\":");
            if (at == std::string::npos || time == std::string::npos) continue;
            const double t = std::stod(line.substr(time + 4));
            if (t >= from && t <= to) peak = std::max(peak, std::stod(line.substr(at + event.size())));
        }
        return peak;
    }
    // The stress the trace last reported at or before a game time.
    double StressAt(double time) const {
        double stress = 0;
        std::istringstream lines(ReadFile(trace));
        const std::string event = "\"event\":\"StressController.LevelChanged\",\"args\":[";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(event);
            const size_t t = line.find("\"t\":");
            if (at == std::string::npos || t == std::string::npos) continue;
            if (std::stod(line.substr(t + 4)) > time) break;
            stress = std::stod(line.substr(at + event.size()));
        }
        return stress;
    }
    // The game time of the first finish of a stage, or a negative number.
    double FinishedAt() const {
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            const size_t t = line.find("\"t\":");
            if (line.find("\"StagesController.StageFinished\"") != std::string::npos && t != std::string::npos)
                return std::stod(line.substr(t + 4));
        }
        return -1;
    }
    // How many kinds of issue the stage's task row shows: the entries the teeth controller listed last.
    int TaskCount() const {
        std::istringstream lines(ReadFile(trace));
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find("\"TeethController.DefinedLevelIssues\"");
            if (at == std::string::npos) continue;
            const size_t open = line.find("[[", at);
            const size_t close = line.find("]]", at);
            if (open == std::string::npos || close == std::string::npos) continue;
            const std::string list = line.substr(open + 2, close - open - 2);
            count = list.empty() ? 0 : static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
        }
        return count;
}

    // The game time of the first raise of an event whose line holds `text`, or a negative number.
    double FirstAt(const std::string& text) const {
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            const size_t t = line.find("\"t\":");
            if (line.find(text) != std::string::npos && t != std::string::npos)
                return std::stod(line.substr(t + 4));
        }
        return -1;
    }
    // From the sixth stage on, each finished task but the last brings an interstitial, which would cover
    // what a test of a treatment looks at: the publisher has none ready for them.
    void NoTaskInterstitials() {
        fs::create_directories(data);
        WriteFile(data / "publisher_sdk.json", R"({"placements": {"game_win": {"ready": false}}})");
    }
    bool TraceHas(const std::string& text) const {
        return fs::exists(trace) && ReadFile(trace).find(text) != std::string::npos;
    }
    // The frame of the trace's last line, or -1 before the first.
    long LastFrame() const {
        const std::string text = fs::exists(trace) ? ReadFile(trace) : std::string();
        const size_t at = text.rfind("{\"frame\":");
        return at == std::string::npos ? -1 : std::stol(text.substr(at + 9));
    }
    // Lets the game take in what the window system delivered so far: on a busy machine a click and the
    // keys after it can otherwise reach the game in one frame, before the click has given a field focus.
    bool WaitFrames(long frames) const {
        const long from = LastFrame();
        return WaitFor([&] { return LastFrame() >= from + frames; }, 30s);
    }
    // The game time of the first line naming `event`, or a negative number.
    double TimeOf(const std::string& event) const {
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            const size_t t = line.find("\"t\":");
            if (line.find("\"" + event + "\"") != std::string::npos && t != std::string::npos)
                return std::stod(line.substr(t + 4));
        }
        return -1;
    }
    // The game time of the trace's last line.
    double LastTime() const {
        double last = -1;
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);) {
            const size_t t = line.find("\"t\":");
            if (t != std::string::npos) last = std::stod(line.substr(t + 4));
        }
        return last;
    }
    // The arguments of the first or the last raise of `event`, as the trace writes them, brackets off.
    std::string ArgsOf(const std::string& event, bool last = false) const {
        std::string found;
        std::istringstream lines(ReadFile(trace));
        const std::string key = "\"event\":\"" + event + "\",\"args\":[";
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(key);
            if (at == std::string::npos) continue;
            found = line.substr(at + key.size(), line.find(']', at) - at - key.size());
            if (!last) break;
        }
        return found;
    }
    std::string LastArgsOf(const std::string& event) const { return ArgsOf(event, true); }
    std::string GameLog() const { return ReadFile(temp.path() / "game.log"); }

    TempDirectory temp;
    fs::path data = temp.path() / "data";
    fs::path trace = temp.path() / "t.jsonl";
    int out = -1;
    std::string windowId;
    fs::path screens = MOLAR_SCREENS_DIR;
    fs::path menu = screens / "main-menu.png";
    fs::path stage = screens / "stage.png";
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(ScreenTest, AClickOnTheStartButtonLeadsFromTheMainMenuToTheMouth) {
    fs::remove(menu);
    fs::remove(stage);
    game =
        Spawn({MOLAR_BINARY, "--seconds", "14", "--seed", "1", "--data-dir", (temp.path() / "data").string(),
               "--screenshot", menu.string(), "--at", "1", "--screenshot", stage.string(), "--at", "9"},
              display, temp.path() / "game.log");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(menu) && fs::file_size(menu) > 0; }, 60s))
        << "no main-menu screenshot; the game said:\n"
        << ReadFile(temp.path() / "game.log");

    Picture menuPicture(menu);
    ASSERT_EQ(menuPicture.width, 540);
    ASSERT_EQ(menuPicture.height, 960);
    // The stage label at the top centre, dark text; the start button near the bottom, mint.
    EXPECT_GT(menuPicture.Share(0.3, 0.07, 0.7, 0.16, Ink), 0.03);
    EXPECT_GT(menuPicture.Share(0.25, 0.8, 0.75, 0.87, Mint), 0.6);

    // The button's centre, in the window's points from its top left (the window is 540 × 960).
    ProcessResult window = RunProcess(
        {"/usr/bin/env", "DISPLAY=" + display, "xdotool", "search", "--sync", "--name", "Molar Studio"});
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const std::string id = window.out.substr(0, window.out.find('\n'));
    ProcessResult click = RunProcess({"/usr/bin/env", "DISPLAY=" + display, "xdotool", "mousemove",
                                      "--window", id, "270", "800", "click", "1"});
    ASSERT_EQ(click.exitCode, 0) << click.err;

    ASSERT_TRUE(WaitFor([&] { return fs::exists(stage) && fs::file_size(stage) > 0; }, 90s))
        << "no stage screenshot; the game said:\n"
        << ReadFile(temp.path() / "game.log");
    Picture stagePicture(stage);
    // The start button is gone, the restart button is at the top left, and the teeth fill the middle.
    EXPECT_LT(stagePicture.Share(0.25, 0.8, 0.75, 0.87, Mint), 0.2);
    EXPECT_GT(stagePicture.Share(0.04, 0.025, 0.17, 0.1, Coral), 0.5);
    EXPECT_GT(stagePicture.Share(0.15, 0.35, 0.85, 0.8, Enamel), 0.03);

    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 60s));
    game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(temp.path() / "game.log");
}

// A plaque stage won in the real window with the mouse: the bot decides where the finger goes and prints
// it, and every press, drag and release is made through the X server, so the game gets them from SDL as
// it gets a person's. Then the finish window, caught with F12.
TEST_F(ScreenTest, MouseDragsThroughTheWindowWinAPlaqueStage) {
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string result = relay->Relay(80s);
    ASSERT_NE(result.find("stage 1  won"), std::string::npos)
        << "no won stage after " << relay->actions << " pointer actions (" << result << "); the game said:\n"
        << GameLog();
    EXPECT_GT(relay->actions, 50) << "a stage is not won with a few taps";

    // Fully shown from 3.3 s after the finish, before its buttons come at 5 s.
    std::this_thread::sleep_for(4500ms);
    const fs::path won = screens / "stage-won.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, won)) << GameLog();
    Picture picture(won);
    ASSERT_EQ(picture.width, 540);
    // The finish window over the dimmed mouth: a green banner for the win at the top of a white panel.
    EXPECT_GT(picture.Share(0.15, 0.135, 0.85, 0.185, WinGreen), 0.5);
    EXPECT_GT(picture.Share(0.1, 0.2, 0.9, 0.28, Paper), 0.7);
    EXPECT_LT(picture.Share(0.0, 0.85, 1.0, 1.0, Paper), 0.1)
        << "the panel leaves the bottom to the dimmed game";
    // A win has its stars and its gold.
    EXPECT_GT(picture.Share(0.1, 0.2, 0.9, 0.66, Gold), 0.01);
}

// The fifth stage has a dead tooth: the bot's pointer, made through the window system, grips it with the
// extractor and swipes it out and back in, and the stage is won. A picture of the pull is kept.
TEST_F(ScreenTest, MouseSwipesPullADeadToothOutAndWinItsStage) {
    // The dead tooth's guide steps, already seen, would dim the mouth in the picture of the pull: this
    // test is of the swipe.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"Stage", "4"},
             {"ToothIssueDefinition_3_0", "1"},
             {"ToothIssueDefinition_3_1", "1"},
             {"ToothIssueDefinition_3_2", "1"}}) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    relay->Relay(90s, [&] { return TraceHas("\"DeadTooth.RemovingStarted\""); });
    ASSERT_TRUE(TraceHas("\"DeadTooth.RemovingStarted\"")) << "the dead tooth was never gripped\n" << GameLog();
    // Half a second of swiping in, the tooth is on its way out.
    relay->Relay(std::chrono::seconds(1), [&] { return TraceHas("\"DeadTooth.Pulled\""); });
    const fs::path pulled = screens / "dead-tooth-pulled.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, pulled)) << GameLog();
    const std::string result = relay->Relay(90s);
    ASSERT_NE(result.find("stage 5  won"), std::string::npos) << result << "\n" << GameLog();
    // The trace reaches its file a buffer at a time; the finished window writes the rest out.
    const std::string fixed = "\"Tooth.IssueFixed\",\"args\":[23,\"Decay\"]";
    relay->Relay(20s, [&] { return TraceHas(fixed); });
    EXPECT_TRUE(TraceHas("\"DeadTooth.Removed\"")) << GameLog();
    EXPECT_TRUE(TraceHas(fixed)) << GameLog();

    Picture picture(pulled);
    ASSERT_EQ(picture.width, 540);
    // The stage itself, not a window over it: the teeth's enamel fills the middle of the mouth.
    EXPECT_GT(picture.Share(0.25, 0.4, 0.75, 0.65, Enamel), 0.05);
}

// A carved tooth as a player sees it: the moment the last carvable piece breaks off, the tool leaves the
// mouth and the teeth stay in view for the win, so the picture shows the tooth in its new shape.
TEST_F(ScreenTest, ACarvedToothIsInSightOnceItsLastPieceBreaksOff) {
    NoTaskInterstitials();
    ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", "7", "--data-dir", data.string()}).exitCode,
              0);
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    // The last piece wins the stage: the bot says so in the same frame.
    const std::string result = relay->Relay(90s, [&] { return TraceHas("\"Sharpening.Removed\""); });
    WaitFor([&] { return TraceHas("\"Sharpening.Removed\""); }, 5s);
    ASSERT_TRUE(TraceHas("\"Sharpening.Removed\"")) << "the tooth was never carved\n" << result << GameLog();
    const fs::path carved = screens / "tooth-carved.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, carved)) << GameLog();
    EXPECT_TRUE(result.find("stage 8  won") != std::string::npos || relay->Relay(90s).find("stage 8  won") !=
                std::string::npos) << result << "\n" << GameLog();

    Picture picture(carved);
    ASSERT_EQ(picture.width, 540);
    // The mouth, not the finish window: the teeth's enamel fills its middle, and no tool is over it.
    EXPECT_GT(picture.Share(0.25, 0.4, 0.75, 0.65, Enamel), 0.1);
    EXPECT_LT(picture.Share(0.25, 0.4, 0.75, 0.65, Coral), 0.01);
}

// The task row as a player sees it once the first of three tasks is done: the first slot ticked, the
// others not, and the slot in progress with its halo.
TEST_F(ScreenTest, TheTaskRowTicksTheFinishedTaskMidStage) {
    ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", "4", "--data-dir", data.string()}).exitCode,
              0);
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string plaqueDone = "\"TeethController.CleaningStageChanged\",\"args\":[\"Decay\",\"Plaque\"";
    relay->Relay(90s, [&] { return TraceHas(plaqueDone); });
    ASSERT_TRUE(TraceHas(plaqueDone)) << "the plaque was never cleaned\n" << GameLog();
    // The halo takes a moment to swell round the next task.
    relay->Relay(std::chrono::seconds(1));
    const fs::path row = screens / "task-row.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, row)) << GameLog();

    Picture picture(row);
    ASSERT_EQ(picture.width, 540);
    // Three slots 100 px apart at a quarter of the height; each tick sits at its slot's lower right.
    const double y0 = 0.225;
    const double y1 = 0.275;
    EXPECT_GT(picture.Share(0.31, y0, 0.39, y1, WinGreen), 0.05) << "the plaque slot is not ticked";
    EXPECT_LT(picture.Share(0.50, y0, 0.58, y1, WinGreen), 0.01) << "the slot in progress is ticked";
    EXPECT_LT(picture.Share(0.68, y0, 0.76, y1, WinGreen), 0.01) << "the last slot is ticked";
    // The halo of the task in progress rings the middle slot.
    EXPECT_GT(picture.Share(0.40, 0.17, 0.60, 0.27, Mint), 0.05);
}

// With clients to collect, the fourth client met is announced in place of the main menu, and the
// collection, opened from the menu by a real click, shows the four met clients' cards and the locked rest.
TEST_F(ScreenTest, ANewClientIsAnnouncedAndTheCollectionShowsTheClientsMet) {
    for (const auto& [key, value] : {std::pair{"unlocking_clients", "1"}, std::pair{"Stage", "2"}}) {
        ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode,
                  0);
    }
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string announced = "\"Window(ClientUnlocked).Opened\"";
    // Past the third stage's win line, through its finish window, to the next stage's request.
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (!TraceHas(announced) && std::chrono::steady_clock::now() < end)
        relay->Relay(10s, [&] { return TraceHas(announced); });
    ASSERT_TRUE(TraceHas(announced)) << "no client was announced\n" << GameLog();
    std::this_thread::sleep_for(1s);  // the window fades in
    const fs::path announcement = screens / "client-unlocked.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, announcement)) << GameLog();
    // From here on the clicks are the test's own, the bot's left unrelayed: the announcement's button, then
    // the menu's way into the collection.
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, "270", "600", "click", "1"}), 0);
    WaitFor([&] { return TraceHas("\"Window(ClientUnlocked).Closed\""); }, 10s);
    ASSERT_TRUE(TraceHas("\"Window(ClientUnlocked).Closed\"")) << GameLog();
    std::this_thread::sleep_for(1s);  // the menu fades back in
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, "465", "630", "click", "1"}), 0);
    WaitFor([&] { return TraceHas("\"Window(ClientCollection).Opened\""); }, 10s);
    ASSERT_TRUE(TraceHas("\"Window(ClientCollection).Opened\"")) << GameLog();
    std::this_thread::sleep_for(1s);
    const fs::path collection = screens / "client-collection.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, collection)) << GameLog();

    Picture shown(announcement);
    ASSERT_EQ(shown.width, 540);
    // The white panel over the dimmed clinic, the name in mint on it.
    EXPECT_GT(shown.Share(0.2, 0.35, 0.8, 0.45, Paper), 0.3);
    EXPECT_GT(shown.Share(0.2, 0.55, 0.8, 0.65, Mint), 0.01);
    Picture cards(collection);
    // Five cards a row: the first row's four met clients show faces (no locked grey), its fifth is locked.
    const auto locked = [](int r, int g, int b) {
        return std::abs(r - 209) < 8 && std::abs(g - 217) < 8 && std::abs(b - 230) < 8;
    };
    EXPECT_LT(cards.Share(0.09, 0.24, 0.68, 0.32, locked), 0.05) << "a met client's card is locked";
    EXPECT_GT(cards.Share(0.77, 0.24, 0.90, 0.32, locked), 0.4) << "an unmet client's card is open";
}

// The thirteenth stage engraves tooth 21: the bot's pointer, made through the window system, drags the
// engraver over the pattern's spots, where it sets gems, and taps accept. The gems are rubies, which read
// apart from the enamel and the gums; a picture of them on the tooth is kept.
TEST_F(ScreenTest, MouseDragsSetGemsOnAPatternAndAcceptWinsItsStage) {
    NoTaskInterstitials();
    for (std::vector<std::string> pref : {std::vector<std::string>{"Stage", "12"}, {"UnlockedGems", "0;1"},
                                          {"SelectedGemSkin", "1"}}) {
        const ProcessResult set =
            RunProcess({MOLAR_BINARY, "prefs", "set", pref[0], pref[1], "--data-dir", data.string()});
        ASSERT_EQ(set.exitCode, 0) << pref[0];
    }
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    // Until the accept, or the stage's line that follows it: the teeth stay in view a while after a win.
    std::string result = relay->Relay(100s, [&] { return TraceHas("\"Engraving.Fixed\""); });
    const fs::path gems = screens / "engraving-gems.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, gems)) << GameLog();
    if (result.find("stage 13") == std::string::npos) result = relay->Relay(60s);
    ASSERT_NE(result.find("stage 13  won"), std::string::npos) << result << "\n" << GameLog();
    EXPECT_NE(result.find("accuracy"), std::string::npos) << result;
    // The trace reaches its file a buffer at a time; the finished window writes the rest out.
    const std::string fixed = "\"Tooth.IssueFixed\",\"args\":[11,\"Engravings\"]";
    relay->Relay(20s, [&] { return TraceHas(fixed); });
    EXPECT_TRUE(TraceHas(fixed)) << GameLog();
    EXPECT_TRUE(TraceHas("\"EngravingButtonAccept.EngravingAcceptRequested\"")) << "accept was never tapped";
    EXPECT_GE(Count(ReadFile(trace), "\"EngravingToolRaycaster.GemPlaced\""), 3u)
        << "a pattern has three spots or more";

    Picture picture(gems);
    ASSERT_EQ(picture.width, 540);
    auto ruby = [](int r, int g, int b) { return r > 170 && g < 70 && b < 100; };
    // The gems on the upper front teeth, in the middle of the mouth, and none on the lower jaw's teeth.
    EXPECT_GT(picture.Share(0.35, 0.42, 0.7, 0.58, ruby), 0.0008);
    EXPECT_LT(picture.Share(0.2, 0.6, 0.8, 0.68, ruby), 0.0002);
}

// The braces' steel: a cool grey, bluer than the enamel and far from the tool's sky-blue handle.
bool BracesSteel(int r, int g, int b) {
    return r > 80 && r < 200 && b - r >= 15 && b - r <= 75 && g >= r - 5 && g <= b + 5;
}

// The twelfth stage has brackets for the two front teeth: the bot's pointer, made through the window system,
// touches each placeholder with the braces inserter, and the stage is won. The picture right after the win
// keeps the brackets with the wire between them.
TEST_F(ScreenTest, MouseTouchesBracketsOnAndTheirWireJoinsThemAcrossTheMiddle) {
    NoTaskInterstitials();
    ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", "11", "--data-dir", data.string()}).exitCode,
              0);
    const fs::path wired = screens / "braces-wired.png";
    fs::remove(wired);
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string result = relay->Relay(100s);
    ASSERT_NE(result.find("stage 12  won"), std::string::npos) << result << "\n" << GameLog();
    // The finish window takes seconds to fade in; the mouth is still in plain sight.
    ASSERT_TRUE(ScreenshotWithF12(*relay, wired)) << GameLog();
    for (int id : {11, 21}) {
        const std::string fixed = "\"Tooth.IssueFixed\",\"args\":[" + std::to_string(id) + ",\"Braces\"]";
        relay->Relay(20s, [&] { return TraceHas(fixed); });
        EXPECT_TRUE(TraceHas(fixed)) << GameLog();
    }
    EXPECT_EQ(Count(ReadFile(trace), "\"Braces.Attached\""), 2u);

    Picture picture(wired);
    ASSERT_EQ(picture.width, 540);
    // Steel on the front teeth, among the enamel of the mouth.
    EXPECT_GT(picture.Share(0.3, 0.35, 0.7, 0.6, BracesSteel), 0.01);
    EXPECT_GT(picture.Share(0.25, 0.4, 0.75, 0.65, Enamel), 0.05);
}

// From the fourth stage on, the continue after a win shows an interstitial: the simulated ad covers the
// game with its countdown until the bot, once the countdown is over, closes it, and the next stage's start
// button is tapped behind it.
TEST_F(ScreenTest, AWinFromTheFourthStageOnShowsAnInterstitialThatCanBeClosed) {
    ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", "3", "--data-dir", data.string()}).exitCode,
              0);
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string result = relay->Relay(80s);
    ASSERT_NE(result.find("stage 4  won"), std::string::npos) << result << "\n" << GameLog();

    // The continue button comes 7 s after the finish; its interstitial follows the tap.
    relay->Relay(20s, [&] { return TraceHas("准备打开插屏level_win"); });
    ASSERT_TRUE(TraceHas("准备打开插屏level_win")) << GameLog();
    std::this_thread::sleep_for(1s);
    const fs::path ad = screens / "interstitial.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, ad)) << GameLog();
    Picture picture(ad);
    // A dark full-screen panel: nothing of the light clinic shows through.
    EXPECT_LT(picture.Share(0.0, 0.3, 1.0, 0.9, Paper), 0.05);

    const size_t startsBefore = Count(ReadFile(trace), "StartGameButton.RequestGameStart");
    relay->Relay(20s,
                 [&] { return Count(ReadFile(trace), "StartGameButton.RequestGameStart") > startsBefore; });
    EXPECT_GT(Count(ReadFile(trace), "StartGameButton.RequestGameStart"), startsBefore)
        << "the ad was not closed, or the next stage not started behind it\n"
        << GameLog();
}

// Bonus stages are numbers 10, 20, ... of the shipped list; stage 70 is one, with a high stress factor.
constexpr int bonusStage = 69;

// A client at the end of their tether: the screen's edge pulses red while the mouth stays in plain sight,
// and the tip that asks for a lighter hand leaves the task row uncovered.
TEST_F(ScreenTest, HighStressPulsesARedEdgeAndKeepsTheMouthAndTheTasksInSight) {
    // The bot with a person's limits works the teeth until the stress bar reads high, and lifts the finger
    // only a reaction time later, however fast the window's frames come. Pictures are taken all along and
    // those the trace shows at high stress, before the stage ended, are the ones judged.
    for (const auto& old : fs::directory_iterator(screens)) {
        if (old.path().filename().string().rfind("high-stress-", 0) == 0) fs::remove(old.path());
    }
    std::vector<std::pair<fs::path, double>> shots;
    for (int i = 0; i < 68; ++i)
        shots.emplace_back(temp.path() / ("stress-" + std::to_string(i) + ".png"), 5.0 + 0.25 * i);
    // On a slow machine the frames come far apart and the client may run out of patience before the finger
    // lifts: the pictures before the end are what is judged, not the stage's result.
    ASSERT_TRUE(RunGame(bonusStage, {"--autoplay", "--human"}, 22.5, shots, true)) << GameLog();
    const double finished = FinishedAt();

    // The task row is centred with a disc every 100 of its 540 pixels, so its leftmost disc moves with the
    // number of tasks.
    const int tasks = TaskCount();
    ASSERT_GE(tasks, 2) << GameLog();
    const double leftDisc = 0.5 - 0.5 * (tasks - 1) * (100.0 / 540.0);
    int judged = 0, withRedEdge = 0, withTip = 0;
    for (const auto& [file, at] : shots) {
        if (StressAt(at) < 0.8 || (finished >= 0 && at >= finished)) continue;
        SCOPED_TRACE(file.filename().string() + " at stress " + std::to_string(StressAt(at)));
        fs::copy_file(file, screens / ("high-stress-" + std::to_string(++judged) + ".png"),
                      fs::copy_options::overwrite_existing);
        Picture picture(file);
        ASSERT_EQ(picture.width, 540);
        EXPECT_LT(picture.Share(0, 0, 1, 1, NearWhite), 0.5) << "the alert washes the screen out";
        EXPECT_LT(picture.Share(0.3, 0.4, 0.7, 0.6, AlertRed), 0.05) << "the alert covers the mouth";
        const bool edge = picture.Share(0, 0.3, 0.025, 0.7, AlertRed) > 0.5 &&
                          picture.Share(0.975, 0.3, 1, 0.7, AlertRed) > 0.5;
        withRedEdge += edge ? 1 : 0;
        if (picture.Share(0.3, 0.275, 0.7, 0.31, Coral) > 0.4) {
            ++withTip;
            // The left task's disc, white, just above the tip.
            EXPECT_GT(picture.Share(leftDisc - 0.045, 0.195, leftDisc + 0.045, 0.245, Paper), 0.3)
                << "the tip covers the task row";
        }
    }
    ASSERT_GE(judged, 2) << "the sweep did not stress the client; the game said:\n" << GameLog();
    EXPECT_GE(withRedEdge, 1) << "no picture of the pulse shows a red edge on both sides";
    EXPECT_GE(withTip, 1) << "the high-stress tip never showed";
}

// Stress at its limit fails the stage: the finish screen has no stars, no gold offer and no next stage's
// badge, and its button (mint, as every way on) asks for the retry.
TEST_F(ScreenTest, AFailedStagesFinishScreenHasNoStarsNoOfferAndARetryButton) {
    // The finish window shows its buttons five seconds after the end and the button itself two seconds
    // later; the end comes when the sweep has
    // stressed the client out, which a window's frames move a little: the first picture taken late enough
    // is the one judged.
    std::vector<std::pair<fs::path, double>> shots;
    for (int i = 0; i < 5; ++i)
        shots.emplace_back(temp.path() / ("end-" + std::to_string(i) + ".png"), 14.0 + 2 * i);
    ASSERT_TRUE(RunScenario(bonusStage, SweepScenario(13), 23, shots)) << GameLog();
    ASSERT_TRUE(TraceHas("\"StagesController.StageFinished\",\"args\":[69,false")) << GameLog();
    const double finished = FinishedAt();
    const auto judged =
        std::find_if(shots.begin(), shots.end(), [&](const auto& shot) { return shot.second >= finished + 8; });
    ASSERT_NE(judged, shots.end()) << "the stage ended too late, at " << finished;
    const fs::path failed = screens / "stage-failed.png";
    fs::copy_file(judged->first, failed, fs::copy_options::overwrite_existing);

    Picture picture(failed);
    ASSERT_EQ(picture.width, 540);
    EXPECT_GT(picture.Share(0.15, 0.135, 0.85, 0.185, Coral), 0.5) << "no failure ribbon";
    EXPECT_LT(picture.Share(0.1, 0.2, 0.9, 0.66, Gold), 0.002) << "stars or gold on a failure";
    EXPECT_LT(picture.Share(0.72, 0.585, 0.845, 0.655, Ink), 0.01) << "a next stage's number on a failure";
    EXPECT_GT(picture.Share(0.3, 0.71, 0.7, 0.75, Mint), 0.5) << "no retry button";
}

// The bonus ribbon shows over the stage itself as it starts, and has shrunk away a few seconds later.
TEST_F(ScreenTest, ABonusStageShowsItsRibbonAsItStarts) {
    const fs::path shown = screens / "bonus-stage.png";
    const fs::path later = screens / "bonus-stage-later.png";
    ASSERT_TRUE(
        RunScenario(bonusStage, "{\"t\":1.0,\"tap\":\"StartGameButton\"}\n", 6, {{shown, 1.6}, {later, 5.0}}))
        << GameLog();
    Picture start(shown);
    Picture after(later);
    ASSERT_EQ(start.width, 540);
    EXPECT_GT(start.Share(0.3, 0.685, 0.7, 0.73, Violet), 0.3) << "no bonus ribbon at the start";
    EXPECT_LT(after.Share(0.2, 0.66, 0.8, 0.76, Violet), 0.01) << "the ribbon stays";
}

// The shop opened with a tap, a tooth skin bought with the unlock button, the shop closed and the next
// stage started: the teeth it shows wear the gold skin instead of the white enamel. Every tooth skin but
// the gold one is owned already, so the draw is known.
TEST_F(ScreenTest, AToothSkinBoughtInTheShopIsWornByTheNextStagesTeeth) {
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"Gold", "5000"}, {"UnlockedTeeth", "0;2;3;4;5;6;7"}}) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    const fs::path scenario = temp.path() / "shop.jsonl";
    WriteFile(scenario, R"({"t":1,"tap":"OpenShopButton"})"
                        "\n"
                        R"({"t":1.5,"tap":"UnlockTeethButton"})"
                        "\n"
                        R"({"t":4,"tap":"CloseShopButton"})"
                        "\n"
                        R"({"t":5,"tap":"StartGameButton"})"
                        "\n");
    const fs::path shop = screens / "shop-teeth.png";
    const fs::path worn = screens / "stage-gold-teeth.png";
    fs::remove(shop);
    fs::remove(worn);
    game = Spawn({MOLAR_BINARY, "--seconds", "12", "--seed", "1", "--data-dir", data.string(), "--scenario",
                  scenario.string(), "--trace", trace.string(), "--screenshot", shop.string(), "--at", "3.5",
                  "--screenshot", worn.string(), "--at", "10"},
                 display, temp.path() / "game.log");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(worn) && fs::file_size(worn) > 0; }, 90s)) << GameLog();
    EXPECT_TRUE(TraceHas(R"("SkinsController.SkinUnlocked","args":["Tooth",1,1000])")) << GameLog();

    Picture shopPicture(shop);
    ASSERT_EQ(shopPicture.width, 540);
    // The shop's mint header across the top of its panel, and the light panel round the tiles.
    EXPECT_GT(shopPicture.Share(0.1, 0.1, 0.8, 0.15, Mint), 0.6);
    EXPECT_GT(shopPicture.Share(0.05, 0.73, 0.95, 0.77, Paper), 0.6);
    // The gold tooth's tile, top middle, now bought: its picture in the middle of it.
    EXPECT_GT(shopPicture.Share(0.42, 0.29, 0.58, 0.36, GoldSkin), 0.3);

    // Inside the mouth, across both rows of teeth: the white default shows about a quarter of enamel
    // there and no gold.
    Picture stagePicture(worn);
    const double goldTeeth = stagePicture.Share(0.22, 0.43, 0.78, 0.62, GoldSkin);
    const double whiteTeeth = stagePicture.Share(0.22, 0.43, 0.78, 0.62, Enamel);
    EXPECT_GT(goldTeeth, 0.15) << "white share " << whiteTeeth;
    EXPECT_LT(whiteTeeth, 0.08) << "gold share " << goldTeeth;

    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 60s));
    game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << GameLog();
}

// One success short of the studio's first upgrade: the bot wins the stage, and its continue opens the
// upgrade window over the main menu. The relay holds the bot's next actions back while the window is
// pictured, then lets its tap on the window's button through, and the next stage starts behind it.
TEST_F(ScreenTest, TheStudioUpgradeWindowAnnouncesTheFirstUpgradeAndClosesWithItsButton) {
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"Stage", "1"}, {"UpgradePoints", "2"}}) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string result = relay->Relay(80s);
    ASSERT_NE(result.find("stage 2  won"), std::string::npos) << result << "\n" << GameLog();
    relay->Relay(30s, [&] { return TraceHas("\"Window(StudioUpgraded).Opened\""); });
    ASSERT_TRUE(TraceHas("\"Window(StudioUpgraded).Opened\"")) << GameLog();
    std::this_thread::sleep_for(1s);  // the fade in
    const fs::path shot = screens / "studio-upgraded.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, shot)) << GameLog();
    EXPECT_FALSE(TraceHas("\"Window(StudioUpgraded).Closed\"")) << "closed before it was pictured";

    Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    // The mint ribbon with the title across the top of the card, the white card under it, the golden
    // rays round the upgrade's picture, the bonus in ink under it, and the mint button below the card.
    EXPECT_GT(picture.Share(0.1, 0.19, 0.9, 0.24, Mint), 0.5) << "no title ribbon";
    EXPECT_GT(picture.Share(0.1, 0.27, 0.9, 0.3, Paper), 0.8) << "no card";
    EXPECT_GT(
        picture.Share(0.2, 0.3, 0.8, 0.55, [](int r, int g, int b) { return r > 230 && g > 170 && b < 190; }),
        0.1)
        << "no rays";
    EXPECT_GT(picture.Share(0.3, 0.53, 0.7, 0.59, Ink), 0.03) << "no profit bonus";
    EXPECT_GT(picture.Share(0.25, 0.745, 0.75, 0.77, Mint), 0.6) << "no button";
    // Round the card the menu is dimmed: no bright wall at the edges.
    EXPECT_LT(picture.Share(0.0, 0.3, 0.05, 0.7, Paper), 0.05) << "the menu is not dimmed";

    const size_t startsBefore = Count(ReadFile(trace), "StartGameButton.RequestGameStart");
    relay->Relay(30s,
                 [&] { return Count(ReadFile(trace), "StartGameButton.RequestGameStart") > startsBefore; });
    EXPECT_TRUE(TraceHas("\"StudioUpgradedWindow.UpgradeClaimed\"")) << GameLog();
    EXPECT_GT(Count(ReadFile(trace), "StartGameButton.RequestGameStart"), startsBefore)
        << "the window was not closed, or the next stage not started behind it\n"
        << GameLog();
}

// The multiply offer's orange pill on the finish screen, greyed or not.
bool OfferOrange(int r, int g, int b) {
    return r > 215 && g > 90 && g < 185 && b < 70;
}

// A plaque stage won in the window by the bot, whose pointer is then left alone: the offer on the finish
// screen is clicked through the X server, the rewarded ad's countdown waited out in game time, the ad
// closed with its button, and the finish screen shows the gold multiplied.
TEST_F(ScreenTest, TheMultiplyOfferOnTheFinishScreenPaysAfterTheRewardedAdIsWatchedAndClosed) {
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string result = relay->Relay(80s);
    ASSERT_NE(result.find("stage 1  won"), std::string::npos) << result << "\n" << GameLog();
    ASSERT_TRUE(WaitFor([&] { return TraceHas("Window(StageFinished).Opened"); }, 30s)) << GameLog();

    const fs::path offered = screens / "finish-offer.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, offered)) << GameLog();
    const Picture before(offered);
    ASSERT_EQ(before.width, 540);
    // The offer's pill under the stage gold, its caption on it.
    const double pillBefore = before.Share(0.3, 0.51, 0.75, 0.545, OfferOrange);
    EXPECT_GT(pillBefore, 0.5);
    EXPECT_GT(before.Share(0.3, 0.51, 0.75, 0.545, Paper), 0.03) << "no caption on the offer";

    // The pill's centre in window points from the top left. The bot may have left its finger down.
    ASSERT_EQ(relay->Xdotool({"mouseup", "1"}), 0);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, "290", "505", "click", "1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return TraceHas("DoubleGoldButton.DoubleGoldPurchaseStarted"); }, 20s))
        << GameLog();
    const double tapped = TimeOf("DoubleGoldButton.DoubleGoldPurchaseStarted");
    // Every frame traces the client's stress, so the trace's last time is the game's time.
    ASSERT_TRUE(WaitFor([&] { return LastTime() > tapped + 5.5; }, 60s)) << GameLog();
    const fs::path ad = screens / "rewarded-ad.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, ad)) << GameLog();
    EXPECT_LT(Picture(ad).Share(0.0, 0.3, 1.0, 0.9, Paper), 0.05) << "no full-screen ad";
    ASSERT_FALSE(TraceHas("GoldController.GoldDoubled")) << "paid before the ad was closed";
    // The ad's close button, top right.
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, "465", "55", "click", "1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return TraceHas("GoldController.GoldDoubled"); }, 20s)) << GameLog();

    // The stage gold, the extra for the ad, and the balance of a new player: three times the stage gold.
    const int stageGold = std::stoi(ArgsOf("GoldController.StageGoldDefined"));
    EXPECT_GT(stageGold, 0);
    EXPECT_EQ(std::stoi(ArgsOf("GoldController.GoldDoubled")), 2 * stageGold);
    EXPECT_EQ(std::stoi(LastArgsOf("GoldController.GoldAmountChanged")), 3 * stageGold);

    std::this_thread::sleep_for(1s);
    const fs::path paid = screens / "finish-multiplied.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, paid)) << GameLog();
    const Picture after(paid);
    ASSERT_EQ(after.width, 540);
    EXPECT_LT(after.Share(0.3, 0.51, 0.75, 0.545, OfferOrange), 0.05) << "the offer stays after its reward";
    // The amount beside the coin shows another number: a good part of its pixels changed.
    int changed = 0, total = 0;
    for (int y = static_cast<int>(0.445 * 960); y < static_cast<int>(0.49 * 960); ++y) {
        for (int x = static_cast<int>(0.38 * 540); x < static_cast<int>(0.65 * 540); ++x) {
            const size_t at = (static_cast<size_t>(y) * 540 + x) * 4;
            int delta = 0;
            for (int c = 0; c < 3; ++c)
                delta = std::max(delta, std::abs(before.rgba[at + c] - after.rgba[at + c]));
            changed += delta > 80 ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(static_cast<double>(changed) / total, 0.02) << "the gold label did not change";
    EXPECT_GT(after.Share(0.38, 0.445, 0.65, 0.49, OfferOrange), 0.03) << "no gold amount";
}

// The ninth stage's grill, sprayed by the bot in a new player's game with the emerald tooth skin worn: while
// its turn lasts the tooth blinks blue among the emerald set, the plates come on in emerald, and half a
// second after the coating the tooth itself is emerald, with no blue left. Pictures are taken all along and
// the trace says which ones fall in each phase.
TEST_F(ScreenTest, AGrillIsSprayedInTheWornToothSkinAndTheToothWearsItAfterwards) {
    // The grill's guide step, already seen, would hold the stage for its tap: this test is of the grill.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"UnlockedTeeth", "0;6"}, {"SelectedToothSkin", "6"}, {"ToothIssueDefinition_4", "1"}}) {
        ASSERT_EQ(
            RunProcess({MOLAR_BINARY, "prefs", "set", key, value, "--data-dir", data.string()}).exitCode, 0);
    }
    NoTaskInterstitials();
    std::vector<std::pair<fs::path, double>> shots;
    // A busy machine's window runs the bot's game time longer: pictures far enough into the stage.
    for (int i = 0; i < 140; ++i)
        shots.emplace_back(temp.path() / ("grill-" + std::to_string(i) + ".png"), 3.0 + 0.15 * i);
    // What is looked at here is the spray and the skin; on a busy machine the window's slow frames may
    // let the client's stress run out later in the stage, which the pictures do not depend on.
    ASSERT_TRUE(RunGame(8, {"--autoplay"}, 25, shots, /*lossAllowed=*/true)) << GameLog();
    const double turn = FirstAt(R"("Tooth.ReadyToClean","args":[11,"GoldenGrill"])");
    const double coated = FirstAt(R"("GoldenGrills.Removed")");
    ASSERT_GT(turn, 0) << GameLog();
    ASSERT_GT(coated, turn) << GameLog();
    // The last picture taken between two game times.
    const auto last = [&](double from, double to) {
        const auto found = std::find_if(shots.rbegin(), shots.rend(), [&](const auto& shot) {
            return shot.second >= from && shot.second <= to;
        });
        return found == shots.rend() ? shots.end() : std::prev(found.base());
    };

    // The box of the mouth, across both rows of teeth, and in it the grilled tooth: where the blue shows,
    // on the last picture that has it before the spray has come. The camera follows the tool, so the
    // picture nearest the coating places the tooth where the pictures after it show it.
    constexpr double x0 = 0.2, y0 = 0.4, x1 = 0.8, y1 = 0.7;
    std::optional<Picture> blinking;
    double toothX = 0, toothY = 0;
    for (const auto& [file, at] : shots) {
        if (at <= turn || at >= coated) continue;
        const Picture picture(file);
        double sx = 0, sy = 0, blue = 0;
        for (int y = static_cast<int>(y0 * picture.height); y < static_cast<int>(y1 * picture.height); ++y) {
            for (int x = static_cast<int>(x0 * picture.width); x < static_cast<int>(x1 * picture.width);
                 ++x) {
                const unsigned char* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
                if (!BlinkBlue(p[0], p[1], p[2])) continue;
                sx += x;
                sy += y;
                ++blue;
            }
        }
        if (blue < 20) continue;
        toothX = sx / blue / picture.width;
        toothY = sy / blue / picture.height;
        blinking = picture;
    }
    ASSERT_TRUE(blinking) << "the tooth showed no blue while its turn lasted";
    const auto onTheTooth = [&](const Picture& picture, auto test) {
        return picture.Share(toothX - 0.035, toothY - 0.02, toothX + 0.035, toothY + 0.02, test);
    };
    SCOPED_TRACE("the grilled tooth at " + std::to_string(toothX) + ", " + std::to_string(toothY));

    // The plates, grown as far as they get before the swap, are in the skin, not in the gold they are built
    // with.
    const auto sprayed = last(coated, coated + 0.45);
    ASSERT_NE(sprayed, shots.end()) << "no picture between the coating and the swap, at " << coated;
    const fs::path kept = screens / "grills-sprayed.png";
    fs::copy_file(sprayed->first, kept, fs::copy_options::overwrite_existing);
    const Picture coating(kept);
    ASSERT_EQ(coating.width, 540);
    EXPECT_GT(coating.Share(x0, y0, x1, y1, EmeraldSkin), 0.1);
    EXPECT_GT(onTheTooth(coating, EmeraldSkin), onTheTooth(*blinking, EmeraldSkin) + 0.1);

    const auto skinned = last(coated + 0.55, coated + 0.9);
    ASSERT_NE(skinned, shots.end());
    const fs::path after = screens / "grills-skinned.png";
    fs::copy_file(skinned->first, after, fs::copy_options::overwrite_existing);
    const Picture worn(after);
    EXPECT_GT(onTheTooth(worn, EmeraldSkin), 0.4);
    EXPECT_LT(onTheTooth(worn, BlinkBlue), 0.01) << "the grilled tooth still blinks";
}

// The first caries of a new player's game, on tooth 42 at the third stage: the guide darkens the screen but
// for a hole over the tooth, with its hint under it. The bot's pointer is relayed through the window system
// until the step shows; then a click outside the hole is taken by the overlay and one inside ends the step.
TEST_F(ScreenTest, TheFirstCariesStepDarkensAllButItsToothAndOnlyATapInTheHoleEndsIt) {
    ASSERT_EQ(RunProcess({MOLAR_BINARY, "prefs", "set", "Stage", "2", "--data-dir", data.string()}).exitCode,
              0);
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "7"});
    ASSERT_NE(relay, nullptr) << GameLog();
    const std::string step = "\"引导 task_2 ToothIssueDefinition_2 at ";
    relay->Relay(150s, [&] { return TraceHas(step); });
    ASSERT_TRUE(TraceHas(step)) << "the caries step never showed; the game said:\n" << GameLog();
    // Where the hole is, in pixels from the bottom left, as the step logs it.
    const std::string log = ReadFile(trace);
    const size_t at = log.find(step) + step.size();
    const int x = std::stoi(log.substr(at));
    const int y = 960 - std::stoi(log.substr(log.find(',', at) + 1));
    // The bot's finger may have been down when the relay stopped.
    ASSERT_EQ(relay->Xdotool({"mouseup", "1"}), 0);
    std::this_thread::sleep_for(500ms);
    const fs::path shot = screens / "guide-caries.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, shot)) << GameLog();
    Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    SCOPED_TRACE("the hole at " + std::to_string(x) + ", " + std::to_string(y));
    const auto bright = [](int r, int g, int b) { return r + g + b > 3 * 170; };
    const auto box = [&](double cx, double cy, double half, auto test) {
        return picture.Share((cx - half) / 540, (cy - half) / 960, (cx + half) / 540, (cy + half) / 960, test);
    };
    // The tooth shines through the hole; beside it, and over the rest of the screen, all is dimmed.
    EXPECT_GT(box(x, y, 20, bright), 0.5);
    EXPECT_LT(box(x - 150, y, 40, bright), 0.02);
    EXPECT_LT(box(x + 150, y, 40, bright), 0.02);
    EXPECT_LT(picture.Share(0.05, 0.3, 0.95, 0.4, bright), 0.02);
    // The white hint sits under the hole, over the dimmed game.
    EXPECT_GT(picture.Share(0.1, (y + 48.0 + 50 - 25) / 960, 0.9, (y + 48.0 + 50 + 25) / 960, NearWhite), 0.01);

    const std::string released = "\"GuideMrg.OnStartGuiding\",\"args\":[false,false]";
    const auto releases = [&] { return Count(ReadFile(trace), released); };
    const size_t before = releases();
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, std::to_string(x + 150), std::to_string(y),
                              "click", "1"}),
              0);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(releases(), before) << "a tap outside the hole ended the step";
    ASSERT_EQ(relay->Xdotool({"mousemove", "--window", windowId, std::to_string(x), std::to_string(y), "click",
                              "1"}),
              0);
    EXPECT_TRUE(WaitFor([&] { return releases() > before; }, 20s)) << "a tap in the hole did not end the step";
}

// The debug console's fixed layout at its 18-pixel font, in window points from the top left: the button
// that opens the inspector, the inspector's first row (GoldConfig.plaqueRemovedIncome), and a point on the
// console over the main menu's sound switch.
constexpr int openInspectorAt[2] = {95, 220};
constexpr int firstInspectorRowAt[2] = {150, 278};
constexpr int overTheSoundSwitchAt[2] = {485, 108};

// The console's dark panel and the dark fields on it.
bool ConsoleDark(int r, int g, int b) {
    return r < 80 && g < 90 && b < 130;
}

// A development run: F1 opens the console, whose inspector takes a new gold reward for plaque typed into
// its field; the bot then plays the stage through the window, and each plaque repaired pays the new amount.
TEST_F(ScreenTest, TheDebugConsolesInspectorChangesARecordAndThePlayPaysWhatItNowSays) {
    std::unique_ptr<PointerRelay> relay = StartPrintingBot({"--seed", "1", "--debug"});
    ASSERT_NE(relay, nullptr) << GameLog();
    ASSERT_TRUE(WaitFor([&] { return TraceHas("\"Window(MainMenu).Opened\""); }, 60s)) << GameLog();
    const auto click = [&](const int (&at)[2]) {
        return relay->Xdotool({"mousemove", "--window", windowId, std::to_string(at[0]), std::to_string(at[1]),
                               "click", "1"});
    };
    ASSERT_EQ(relay->Xdotool({"windowfocus", "--sync", windowId, "key", "F1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return TraceHas("Debug console opened"); }, 30s)) << GameLog();
    ASSERT_EQ(click(overTheSoundSwitchAt), 0);
    ASSERT_EQ(click(openInspectorAt), 0);
    ASSERT_TRUE(WaitFor([&] { return TraceHas("\"Window(ScriptableInspectorWindow).Opened\""); }, 30s))
        << GameLog();
    ASSERT_EQ(click(firstInspectorRowAt), 0);
    ASSERT_TRUE(WaitFrames(3)) << GameLog();
    // The console reads a key as held or not once a frame, so a key pressed and let go between two frames
    // of a busy machine is never seen: each one is held over a few frames, as a finger would.
    for (const char* key : {"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}) {
        ASSERT_EQ(relay->Xdotool({"keydown", key}), 0);
        ASSERT_TRUE(WaitFrames(2)) << GameLog();
        ASSERT_EQ(relay->Xdotool({"keyup", key}), 0);
        ASSERT_TRUE(WaitFrames(2)) << GameLog();
    }
    ASSERT_EQ(relay->Xdotool({"type", "50"}), 0);
    const std::string edited = "Inspector: GoldConfig.plaqueRemovedIncome = 50";
    ASSERT_TRUE(WaitFor([&] { return TraceHas(edited); }, 30s)) << GameLog();

    const fs::path shot = screens / "debug-console-inspector.png";
    ASSERT_TRUE(ScreenshotWithF12(*relay, shot)) << GameLog();
    Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    // The console over the upper part of the game, which shows below it.
    EXPECT_GT(picture.Share(0.05, 0.05, 0.95, 0.6, ConsoleDark), 0.4);
    EXPECT_LT(picture.Share(0.05, 0.7, 0.95, 0.95, ConsoleDark), 0.1);
    EXPECT_EQ(Count(ReadFile(trace), "SFXEnabledToggle.SfxToggled"), 0u)
        << "a click on the console reached the sound switch under it";

    ASSERT_EQ(relay->Xdotool({"key", "F1"}), 0);
    ASSERT_TRUE(WaitFor([&] { return TraceHas("Debug console closed"); }, 30s)) << GameLog();
    const std::string result = relay->Relay(90s);
    ASSERT_NE(result.find("stage 1  won"), std::string::npos) << result << "\n" << GameLog();

    // Every reward paid after the edit is the new amount; the shipped content pays 5.
    const std::string log = ReadFile(trace);
    const std::string after = log.substr(log.find(edited));
    const std::string paid = "\"GoldController.RequestFloatingLabel\",\"args\":[";
    EXPECT_GT(Count(after, paid + "50]"), 0u);
    EXPECT_EQ(Count(after, paid), Count(after, paid + "50]"));
}

// A plain release run has no console: F1 shows nothing and leaves no line of the debug tools in the trace.
TEST_F(ScreenTest, APlainRunHasNoDebugConsoleAndF1DoesNothing) {
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build is a development run";
#endif
    const fs::path shot = screens / "release-after-f1.png";
    ASSERT_TRUE(RunScenario(0, "{\"t\":1,\"key\":\"F1\"}\n", 4, {{shot, 3}})) << GameLog();
    for (const char* debugOnly : {"Debug console", "SkipLevelButtonDebug", "ScriptableInspector", "Inspector:"}) {
        EXPECT_FALSE(TraceHas(debugOnly)) << debugOnly;
    }
    Picture picture(shot);
    ASSERT_EQ(picture.width, 540);
    EXPECT_LT(picture.Share(0.05, 0.05, 0.95, 0.6, ConsoleDark), 0.1);
}

// The gear opens the options window over the menu; the back key closes it and, pressed again, brings the
// quit window with its interstitial; its quit button ends the run cleanly.
TEST_F(ScreenTest, TheOptionsWindowAndTheQuitWindowShowOverTheMenuAndQuittingEndsTheRun) {
    const fs::path options = screens / "options-window.png";
    const fs::path quit = screens / "quit-window.png";
    ASSERT_TRUE(RunScenario(0,
                            R"({"t":1,"tap":"OptionsButton"})"
                            "\n"
                            R"({"t":2.5,"key":"Escape"})"
                            "\n"
                            R"({"t":3,"key":"Escape"})"
                            "\n"
                            R"({"t":3.5,"tap":"AdCloseButton"})"
                            "\n"
                            R"({"t":5,"tap":"QuitGameButton"})"
                            "\n",
                            30, {{options, 2}, {quit, 4.5}}))
        << GameLog();
    EXPECT_TRUE(TraceHas("publisher SDK: exit")) << GameLog();
    EXPECT_FALSE(TraceHas("\"t\":6")) << "the run went on after the quit button";

    const auto linkBlue = [](int r, int g, int b) { return b > 180 && r < 130 && g > 100 && g < 160; };
    Picture shown(options);
    ASSERT_EQ(shown.width, 540);
    // The mint header over the light panel, the four round switches under it and the blue policy links.
    EXPECT_GT(shown.Share(0.15, 0.19, 0.75, 0.24, Mint), 0.6);
    EXPECT_GT(shown.Share(0.15, 0.35, 0.85, 0.38, Paper), 0.5);
    EXPECT_GT(shown.Share(0.25, 0.43, 0.75, 0.47, linkBlue), 0.6);
    EXPECT_GT(shown.Share(0.25, 0.57, 0.75, 0.61, linkBlue), 0.6);

    Picture asked(quit);
    ASSERT_EQ(asked.width, 540);
    // The question's panel in the middle with the coral quit and the mint stay buttons side by side; the
    // start button under the dim.
    EXPECT_GT(asked.Share(0.2, 0.44, 0.45, 0.49, Coral), 0.6);
    EXPECT_GT(asked.Share(0.55, 0.44, 0.8, 0.49, Mint), 0.6);
    EXPECT_GT(asked.Share(0.15, 0.31, 0.85, 0.33, Paper), 0.6);
    EXPECT_LT(asked.Share(0.25, 0.8, 0.75, 0.87, Mint), 0.2);
}

}  // namespace
