/*
 * Drives the game with scripted keys and taps, or with the bot, and checks the order of the
 * windows, ad requests and publisher calls that follow. Play writes the scenario, runs the binary
 * and flattens its trace into a list of step names, which Only narrows to the steps a test names.
 * Comparing the narrowed list fixes both order and number, while unrelated steps may come and go.
 * The channel decides whether the game's own quit window or the publisher's dialog answers the
 * back key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

using nlohmann::json;

// What a run did, in order: events by name (a window's by "Window(<name>).<event>") and log lines.
struct RunSteps {
    ProcessResult result;
    // Events and log texts share one list, so that a log line can be placed before or after an
    // event.
    std::vector<std::string> steps;
    // Time of the last trace line that carries one, or 0 if none does.
    float lastTime = 0;

    bool Has(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }
    // The steps among `wanted`, in the order they came.
    std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
        std::vector<std::string> out;
        for (const std::string& step : steps) {
            // Every occurrence is kept, so a step that happens twice has to be listed twice in the
            // expected sequence.
            if (std::find(wanted.begin(), wanted.end(), step) != wanted.end()) out.push_back(step);
        }
        return out;
    }
};

// Scenario, store and trace go into a subdirectory named after the channel, where a test can find
// the store afterwards. Two calls with the same temp and channel would share that store.
RunSteps Play(const TempDirectory& temp, const std::string& channel, const std::string& scenario,
              std::vector<std::string> extra = {}) {
    const std::filesystem::path dir = temp.path() / channel;
    std::filesystem::create_directories(dir);
    WriteFile(dir / "scenario.jsonl", scenario);
    std::vector<std::string> args{MOLAR_BINARY, "--headless",
                                  "--channel",  channel,
                                  "--seconds",  "40",
                                  "--data-dir", (dir / "data").string(),
                                  "--trace",    (dir / "t.jsonl").string()};
    // With an empty scenario the option is left out, and what happens in the run is up to the
    // arguments in extra, such as --autoplay.
    if (!scenario.empty()) {
        args.push_back("--scenario");
        args.push_back((dir / "scenario.jsonl").string());
    }
    // These follow the defaults, so an option can appear twice: the vivo test passes --seconds 40
    // and later --seconds 3.
    args.insert(args.end(), extra.begin(), extra.end());
    RunSteps run;
    run.result = RunProcess(args);
    for (const json& line : ReadJsonLines(dir / "t.jsonl")) {
        if (line.contains("t")) run.lastTime = line["t"].get<float>();
        if (line.contains("event")) run.steps.push_back(line["event"].get<std::string>());
        if (line.contains("log")) run.steps.push_back(line["log"].get<std::string>());
    }
    return run;
}

// Filter shared by the desktop and vivo tests. It names steps of both kinds of exit, so a quit
// window on vivo or an exit dialog on the desktop would show up and fail the comparison.
const std::vector<std::string> backKeySteps{"PhysicalButtonController.ButtonPressed",
                                            "Window(QuitGameWindow).Opened",
                                            "Window(QuitGameWindow).Closed",
                                            "准备打开插屏exit_game",
                                            "Window(OptionsWindow).Opened",
                                            "Window(OptionsWindow).Closed",
                                            "StagesController.StageStarted",
                                            "publisher SDK: exit dialog",
                                            "publisher SDK: exit"};

// The back key on the main menu, in the options window and in a stage, then the quit button: each time the
// sequence the player sees, and a clean end with the store written.
TEST(BackKeyScenarioTest, OnTheDesktopChannelTheQuitWindowAsksAndItsQuitButtonEndsTheRun) {
    TempDirectory temp;
    // The three Escapes land in different states. At 1 s on the menu and at 8 s in the stage they
    // open the quit window, but at 5.5 s the options window is open and only that closes. Each tap
    // needs its button on screen, so the times depend on one another.
    const RunSteps run = Play(temp, "desktop",
                              R"({"t":1,"key":"Escape"})"
                              "\n"
                              R"({"t":4.5,"tap":"StayInGameButton"})"
                              "\n"
                              R"({"t":5,"tap":"OptionsButton"})"
                              "\n"
                              R"({"t":5.2,"tap":"NotificationsEnabledToggle"})"
                              "\n"
                              R"({"t":5.5,"key":"Escape"})"
                              "\n"
                              R"({"t":6,"tap":"StartGameButton"})"
                              "\n"
                              R"({"t":8,"key":"Escape"})"
                              "\n"
                              R"({"t":11.5,"tap":"QuitGameButton"})"
                              "\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string pressed = "PhysicalButtonController.ButtonPressed";
    // No Closed step follows the second opening of the quit window: its quit button leads straight
    // to the publisher's exit.
    EXPECT_EQ(run.Only(backKeySteps),
              (std::vector<std::string>{
                  pressed, "Window(QuitGameWindow).Opened", "准备打开插屏exit_game",
                  "Window(QuitGameWindow).Closed", "Window(OptionsWindow).Opened", pressed,
                  "Window(OptionsWindow).Closed", "StagesController.StageStarted", pressed,
                  "Window(QuitGameWindow).Opened", "准备打开插屏exit_game", "publisher SDK: exit"}));
    // The quit tap comes at 11.5 s and the run could last 40 s, so a last time under 12 shows that
    // the button ended it and not the time limit.
    EXPECT_LT(run.lastTime, 12.0f) << "the run goes on after the quit button";
    // The desktop lists none of the extras.
    EXPECT_FALSE(run.Has("publisher SDK: push item shown"));
    // The toggle tapped at 5.2 s has to outlast the quit, so the setting is read by a new process
    // once the run is over.
    const ProcessResult stored = RunProcess({MOLAR_BINARY, "prefs", "get", "NotificationsEnabled",
                                             "--data-dir", (temp.path() / "desktop" / "data").string()});
    EXPECT_EQ(stored.out, "0\n") << stored.err;
}

TEST(BackKeyScenarioTest, OnAChannelWithItsOwnExitDialogTheSdkAsksInstead) {
    TempDirectory temp;
    // Escape and E give the same two steps, so both act as the back key here. The first dialog
    // does not keep the second press from being handled.
    const RunSteps run = Play(temp, "vivo",
                              R"({"t":1,"key":"Escape"})"
                              "\n"
                              R"({"t":2,"key":"E"})"
                              "\n",
                              {"--seconds", "3"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string pressed = "PhysicalButtonController.ButtonPressed";
    EXPECT_EQ(run.Only(backKeySteps), (std::vector<std::string>{pressed, "publisher SDK: exit dialog",
                                                                pressed, "publisher SDK: exit dialog"}));
}

// The channel that lists a push item shows the hot-item window between stages; the bot closes it as a
// player does and goes on winning.
TEST(BackKeyScenarioTest, TheHotItemWindowShowsBetweenStagesOnAChannelThatListsItAndTheBotClosesIt) {
    TempDirectory temp;
    const RunSteps run =
        Play(temp, "oppo", "", {"--autoplay", "--stages", "2", "--seed", "3", "--seconds", "400"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    // Winning stage 2 shows that the window shown after stage 1 did not hold up the bot.
    EXPECT_NE(run.result.out.find("stage 2  won"), std::string::npos) << run.result.out;
    // Two stages have one gap between them, so each step is expected once, with the item hidden
    // again after it was shown.
    EXPECT_EQ(run.Only({"-----------OnNextStageRequested", "publisher SDK: push item shown",
                        "publisher SDK: push item hidden"}),
              (std::vector<std::string>{"-----------OnNextStageRequested", "publisher SDK: push item shown",
                                        "publisher SDK: push item hidden"}));
}

}  // namespace
