/*
 * Checks how Configure combines the defaults, a JSON settings file in the data directory and the
 * command line into the answers the SDK gives about channel, switches and ad placements. A missing
 * file is written. One that parses but holds wrong settings is left for its editor, while one that
 * cannot be read as JSON is moved aside and replaced. Configure also fixes where statistics go,
 * and the last test follows level and event reports into that file. The tests use temporary
 * directories, so no settings carry over between them.
 */
#include <gtest/gtest.h>

#include "support/JsonLines.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PrefsTempDir.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "support/GameHarness.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight afterwards. Binary mode keeps line ends as given, which the byte-for-byte
// comparisons with ReadFile rely on.
void WriteAll(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class PublisherSdkSettingsTest : public ::testing::Test {
protected:
    // The development flag is global to the process and Configure can switch it on, so it is put
    // back for the tests that run later.
    ~PublisherSdkSettingsTest() override { Application::SetDevelopmentBuild(wasDevelopment); }

    std::filesystem::path settingsFile() const {
        return dir.path() / SimulatedPublisherSdk::settingsFileName;
    }

    // Read while the fixture is being built, before a test body can change the flag.
    const bool wasDevelopment = Application::isDevelopmentBuild();
    GameHarness harness;
    PrefsTempDir dir;
    HeadlessPublisherSdk sdk;
    std::string error;
};

TEST_F(PublisherSdkSettingsTest, FirstRunWritesTheDefaultsThatMakeEveryAdReadyEverywhere) {
    ASSERT_TRUE(sdk.Configure(dir.path(), {}, &error)) << error;

    ASSERT_TRUE(std::filesystem::exists(settingsFile()));
    // Reading the file back through the settings parser proves that the defaults it wrote are
    // accepted by the same rules as a file edited by hand.
    auto written = PublisherSdkSettings::FromJson(ReadFile(settingsFile()), &error);
    ASSERT_TRUE(written.has_value()) << error;
    EXPECT_EQ(written->channel, "desktop");
    EXPECT_EQ(sdk.Channel(), "desktop");
    // The switch is the reverse of underReview: it is on while the build is not under review.
    EXPECT_TRUE(sdk.ReviewSwitch());
    EXPECT_FALSE(sdk.HasExitDialog());
    EXPECT_EQ(sdk.CustomSwitch("vlogo"), "1");
    for (const char* placement : {"pass_mfzs", "double_mfzs", "skin", "level_win", "level_fail", "game_win",
                                  "exit_game", "banner", "load_msg", "mini_video", "not_listed"}) {
        SCOPED_TRACE(placement);
        EXPECT_TRUE(sdk.IsAdReady(placement));
        EXPECT_TRUE(sdk.IsAdAllowedAtLevel(placement, 0));
        EXPECT_TRUE(sdk.IsAdAllowedAtLevel(placement, 500));
    }
}

TEST_F(PublisherSdkSettingsTest, AFileEditedByHandDecidesTheAnswersAndIsNotRewritten) {
    const std::string text = R"({
        "channel": "vivo", "projectId": "123456", "underReview": true, "exitDialog": true,
        "switches": {"vlogo": "0"}, "values": {"Email": "a@b.c"},
        "placements": {"skin": {"ready": false}, "level_win": {"firstLevel": 3}}
    })";
    WriteAll(settingsFile(), text);
    ASSERT_TRUE(sdk.Configure(dir.path(), {}, &error)) << error;

    EXPECT_EQ(sdk.Channel(), "vivo");
    EXPECT_EQ(sdk.ProjectId(), "123456");
    EXPECT_FALSE(sdk.ReviewSwitch());
    EXPECT_TRUE(sdk.HasExitDialog());
    EXPECT_EQ(sdk.CustomSwitch("vlogo"), "0");
    EXPECT_EQ(sdk.ConfigValue("Email"), "a@b.c");
    EXPECT_EQ(sdk.ConfigValue("QQ"), "10000");  // a value the file leaves out keeps its default
    EXPECT_FALSE(sdk.IsAdReady("skin"));
    EXPECT_TRUE(sdk.IsAdReady("pass_mfzs"));
    // The file gives level_win a firstLevel of 3, and the bound is inclusive: level 2 is refused,
    // level 3 allowed.
    EXPECT_FALSE(sdk.IsAdAllowedAtLevel("level_win", 2));
    EXPECT_TRUE(sdk.IsAdAllowedAtLevel("level_win", 3));
    // The entry keeps its kind: a rewarded placement that is not ready refuses at once.
    std::vector<int> codes;
    sdk.OpenAd("skin", [&](int code, const std::string&) { codes.push_back(code); });
    EXPECT_EQ(codes, std::vector<int>{PublisherSdk::adNotReady});
    EXPECT_EQ(ReadFile(settingsFile()), text);
}

TEST_F(PublisherSdkSettingsTest, ABadFileIsReportedKeptAsItIsAndReplacedByTheDefaults) {
    // These texts are well-formed JSON with wrong content. The reasons are matched as parts of the
    // message, and a nested key is named by its dotted path, as in placements.skin.readdy.
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {R"({"channel": 5})", "'channel' must be text"},
        {R"({"chanel": "vivo"})", "unknown key 'chanel'"},
        {R"({"underReview": "yes"})", "'underReview' must be true or false"},
        {R"({"switches": {"vlogo": 1}})", "'switches.vlogo' must be text"},
        {R"({"placements": {"skin": {"kind": "video"}}})", "'placements.skin.kind' must be one of"},
        {R"({"placements": {"skin": {"firstLevel": -1}}})", "'placements.skin.firstLevel' must be a whole"},
        {R"({"placements": {"skin": {"readdy": true}}})", "unknown key 'placements.skin.readdy'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteAll(settingsFile(), c.text);
        // Both values are moved off their defaults first. Otherwise the checks for "desktop" and a
        // ready skin would also pass if Configure left the old settings standing.
        sdk.settings().channel = "oppo";
        sdk.settings().placements["skin"].ready = false;
        LogCapture capture;
        // Emptied so that the message of the previous case cannot satisfy the checks below.
        error.clear();

        EXPECT_FALSE(sdk.Configure(dir.path(), {}, &error));

        EXPECT_NE(error.find(settingsFile().string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(capture.Contains(error));
        EXPECT_EQ(ReadFile(settingsFile()), c.text);
        EXPECT_EQ(sdk.Channel(), "desktop");
        EXPECT_TRUE(sdk.IsAdReady("skin"));
    }
}

// What a write cut short by a kill leaves, or bytes that were never settings: nobody's edit to keep in place.
TEST_F(PublisherSdkSettingsTest, AnEmptyOrUnreadableFileIsKeptAsideAndTheDefaultsWritten) {
    // Strings rather than char pointers, because one text contains a zero byte: its explicit
    // length of 10 counts 3 raw bytes and the 7 letters of "garbage", where a pointer would end
    // after 2. The brackets in the last text do match, but 100000 nested levels are expected to be
    // handled as unreadable too.
    const std::string cases[] = {
        "",
        "  \n",
        "{ \"channel\": ",
        std::string("\x01\xff\x00garbage", 10),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 16));
        // A fresh directory for each text, so that the count of set-aside copies below is exactly
        // one.
        PrefsTempDir caseDir;
        const std::filesystem::path file = caseDir.path() / SimulatedPublisherSdk::settingsFileName;
        WriteAll(file, text);
        LogCapture capture;
        error.clear();

        // False reports that the file was damaged, even though usable defaults have been written
        // and are in force.
        EXPECT_FALSE(sdk.Configure(caseDir.path(), {}, &error));

        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find("wrote the default settings"), std::string::npos) << error;
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.path())) {
            if (entry.path().filename().string().starts_with("publisher_sdk.json.bad-")) copies.push_back(entry.path());
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), text);
        std::string reason;
        auto written = PublisherSdkSettings::FromJson(ReadFile(file), &reason);
        ASSERT_TRUE(written) << reason;
        EXPECT_EQ(written->channel, PublisherSdkSettings{}.channel);
        EXPECT_EQ(sdk.Channel(), "desktop");
        // The next start reads the mended file without a word.
        EXPECT_TRUE(sdk.Configure(caseDir.path(), {}, &error)) << error;
    }
}

TEST_F(PublisherSdkSettingsTest, ADataDirectoryThatCannotBeMadeLeavesTheDefaultsAndWritesNoStatistics) {
    // A plain file already holds this path, so no directory can be created there.
    const std::filesystem::path blocked = dir.path() / "file";
    WriteAll(blocked, "not a directory");
    sdk.settings().channel = "oppo";

    EXPECT_FALSE(sdk.Configure(blocked, {}, &error));

    EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
    EXPECT_EQ(sdk.Channel(), "desktop");
    EXPECT_TRUE(sdk.statsFile().empty());
}

TEST_F(PublisherSdkSettingsTest, TheCommandLineWinsOverTheFile) {
    WriteAll(settingsFile(), R"({"channel": "vivo", "underReview": false})");
    // Switched off first, so that the flag can only be on afterwards because of the debug option.
    Application::SetDevelopmentBuild(false);
    SdkCommandLine commandLine;
    commandLine.channel = "oppo";
    commandLine.review = true;
    commandLine.debug = true;

    ASSERT_TRUE(sdk.Configure(dir.path(), commandLine, &error)) << error;

    EXPECT_EQ(sdk.Channel(), "oppo");
    EXPECT_FALSE(sdk.ReviewSwitch());
    EXPECT_TRUE(Application::isDevelopmentBuild());

    commandLine = {};
    commandLine.channel = "";
    // A rejected channel option makes Configure return false, yet the file is still applied: the
    // channel goes from "oppo" back to the file's "vivo".
    EXPECT_FALSE(sdk.Configure(dir.path(), commandLine, &error));
    EXPECT_NE(error.find("--channel needs a name"), std::string::npos) << error;
    EXPECT_EQ(sdk.Channel(), "vivo");
}

TEST_F(PublisherSdkSettingsTest, StatisticsAreAppendedOneJsonObjectPerLineWithTheGameTime) {
    ASSERT_TRUE(sdk.Configure(dir.path(), {}, &error)) << error;
    harness.Step();
    sdk.LevelStarted("1");
    harness.StepSeconds(2);
    const float finishedAt = Time::time();
    sdk.LevelFinished("1", "35");
    sdk.LevelFailed("2", "0");
    sdk.CustomEvent("enter_main");
    // A later run adds to the same file.
    HeadlessPublisherSdk nextRun;
    ASSERT_TRUE(nextRun.Configure(dir.path(), {}, &error)) << error;
    nextRun.CustomEvent("enter_level");

    const std::vector<nlohmann::json> lines =
        ReadJsonLines(dir.path() / SimulatedPublisherSdk::statsFileName);
    // Has to stop the test on a mismatch, because the loop below indexes the five expected objects
    // by line number.
    ASSERT_EQ(lines.size(), 5u);
    const nlohmann::json expected[] = {
        {{"kind", "level_started"}, {"level", "1"}},
        {{"kind", "level_finished"}, {"level", "1"}, {"score", "35"}},
        {{"kind", "level_failed"}, {"level", "2"}, {"score", "0"}},
        {{"kind", "custom_event"}, {"event", "enter_main"}},
        {{"kind", "custom_event"}, {"event", "enter_level"}},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // The time is checked for presence and taken out of a copy. Comparing the whole remainder
        // then also catches a key that should not be there.
        nlohmann::json withoutTime = lines[i];
        ASSERT_TRUE(withoutTime.contains("time"));
        withoutTime.erase("time");
        EXPECT_EQ(withoutTime, expected[i]);
    }
    // One frame has been stepped before the level starts, and the game time is still 0 in it. The
    // two seconds stepped after that give the second line its time, with 1.9 leaving room for
    // frame rounding.
    EXPECT_FLOAT_EQ(lines[0]["time"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(lines[1]["time"].get<float>(), finishedAt);
    EXPECT_GT(finishedAt, 1.9f);
}

}  // namespace
