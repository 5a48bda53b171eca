// The real game in a real window under Xvfb: a screenshot of the main menu, a real click on the start button
// (xdotool, through the X server and SDL, not a call into the game), and a screenshot of the stage screen.
// The screenshots are kept under build/screens/ for people to look at.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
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

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/install-deps)";
        fs::create_directories(screens);
        fs::remove(menu);
        fs::remove(stage);
        display = ":" + std::to_string(140 + getpid() % 50);
        xvfb = Spawn({"Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, display,
                     temp.path() / "xvfb.log");
        const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 20s)) << "Xvfb did not start on " << display;
    }
    void TearDown() override {
        for (pid_t pid : {game, xvfb}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    TempDirectory temp;
    fs::path screens = MOLAR_SCREENS_DIR;
    fs::path menu = screens / "main-menu.png";
    fs::path stage = screens / "stage.png";
    std::string display;
    pid_t xvfb = -1;
    pid_t game = -1;
};

TEST_F(ScreenTest, AClickOnTheStartButtonLeadsFromTheMainMenuToTheMouth) {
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
// it, and every press, drag and release is made here through the X server with xdotool, so the game gets
// them from SDL as it gets a person's. Then the finish window, caught with F12.
TEST_F(ScreenTest, MouseDragsThroughTheWindowWinAPlaqueStage) {
    const fs::path data = temp.path() / "data";
    int out = -1;
    game = SpawnReading({MOLAR_BINARY, "--autoplay", "--print-pointer", "--seconds", "100", "--seed", "1",
                         "--data-dir", data.string(), "--trace", (temp.path() / "t.jsonl").string()},
                        display, temp.path() / "game.log", &out);
    ASSERT_GT(game, 0);
    ProcessResult window = RunProcess(
        {"/usr/bin/env", "DISPLAY=" + display, "xdotool", "search", "--sync", "--name", "Molar Studio"});
    ASSERT_EQ(window.exitCode, 0) << window.err;
    const std::string id = window.out.substr(0, window.out.find('\n'));
    auto xdotool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/env", "DISPLAY=" + display, "xdotool"});
        return RunProcess(args).exitCode;
    };

    // The picture fills the 540 x 960 window, so a game pixel from the bottom left is a window point from
    // the top left once y is turned over.
    LineReader lines(out);
    std::string line;
    std::string result;
    int actions = 0;
    while (result.empty() && lines.Next(line, 60s)) {
        std::istringstream words(line);
        std::string what, action;
        int x = 0, y = 0;
        words >> what >> action >> x >> y;
        if (what == "stage") {
            result = line;
            break;
        }
        ASSERT_EQ(what, "finger") << line;
        std::vector<std::string> args{"mousemove", "--window", id, std::to_string(x),
                                      std::to_string(960 - y)};
        if (action == "press") args.insert(args.end(), {"mousedown", "1"});
        if (action == "release") args.insert(args.end(), {"mouseup", "1"});
        ASSERT_EQ(xdotool(args), 0) << line;
        ++actions;
    }
    ASSERT_NE(result.find(" won "), std::string::npos)
        << "no won stage after " << actions << " pointer actions (" << line << "); the game said:\n"
        << ReadFile(temp.path() / "game.log");
    EXPECT_GT(actions, 50) << "a stage is not won with a few taps";

    // Fully shown from 3.3 s after the finish; the game then plays on until its time is up.
    std::this_thread::sleep_for(4500ms);
    ASSERT_EQ(xdotool({"windowfocus", "--sync", id, "key", "F12"}), 0);
    fs::path shot;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const auto& entry : fs::directory_iterator(data)) {
                if (entry.path().extension() == ".png" && fs::file_size(entry.path()) > 0)
                    shot = entry.path();
            }
            return !shot.empty();
        },
        20s))
        << ReadFile(temp.path() / "game.log");
    std::this_thread::sleep_for(500ms);  // let the file be written whole
    const fs::path won = screens / "stage-won.png";
    fs::copy_file(shot, won, fs::copy_options::overwrite_existing);
    Picture picture(won);
    ASSERT_EQ(picture.width, 540);
    // The finish window over the dimmed mouth: a green banner for the win at the top of a white panel.
    EXPECT_GT(picture.Share(0.15, 0.135, 0.85, 0.185, WinGreen), 0.5);
    EXPECT_GT(picture.Share(0.1, 0.2, 0.9, 0.28, Paper), 0.7);
    EXPECT_LT(picture.Share(0.0, 0.85, 1.0, 1.0, Paper), 0.1)
        << "the panel leaves the bottom to the dimmed game";
    close(out);
}

}  // namespace
