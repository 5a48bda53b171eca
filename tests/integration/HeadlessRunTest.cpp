/*
 * Runs the game binary as a separate process and judges it by its exit status, its output, its
 * trace and the files it leaves. HeadlessRunTest gives each test its own data directory and trace
 * path, and covers which stage is requested first, the options, the stored prefs and recovery from
 * a corrupt store. BrokenContentTest adds a private copy of the content, which a test edits on
 * disk before it runs the content commands or the game. A refused command line or refused content
 * is expected to end with status 2 and a message naming the cause.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

// The first stage request of a trace, and the log line just before it.
struct FirstStage {
    // Stays null when the trace holds no StagesController event. Indexing it then yields null
    // again, so a test fails on its comparison instead of throwing.
    nlohmann::json spawn;
    std::vector<std::string> logsBefore;
};

// Gathers logs until the first StagesController event of whatever name, so the last entry of
// logsBefore is the log closest before it. A test that cares which event it was has to compare the
// name itself.
FirstStage FindFirstStage(const std::vector<nlohmann::json>& trace) {
    FirstStage found;
    for (const auto& line : trace) {
        if (line.contains("log")) found.logsBefore.push_back(line["log"]);
        if (line.contains("event") && std::string(line["event"]).starts_with("StagesController.")) {
            found.spawn = line;
            break;
        }
    }
    return found;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    // Takes the arguments by value, so putting the binary in front leaves the caller's list
    // unchanged.
    ProcessResult Molar(std::vector<std::string> args) {
        args.insert(args.begin(), MOLAR_BINARY);
        return RunProcess(args);
    }
    // Each call uses the same trace path and data directory. A test that compares two runs has to
    // read the first trace before it plays again, and values stored by an earlier prefs command
    // are there for the run.
    ProcessResult Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--seconds",      "1",      "--trace", trace.string(),
                                      "--data-dir", dataDir.string(), "--seed", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Molar(args);
    }

    // Declared first because the paths below, and the content path of the derived fixture, are
    // built from it during construction.
    TempDirectory temp;
    fs::path dataDir = temp.path() / "data";
    fs::path trace = temp.path() / "t.jsonl";
};

TEST_F(HeadlessRunTest, FreshDataDirectoryRequestsStageZeroAfterTheReleasedLog) {
    ProcessResult run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    FirstStage first = FindFirstStage(ReadJsonLines(trace));
    EXPECT_EQ(first.spawn["event"], "StagesController.RequestStageSpawn");
    EXPECT_EQ(first.spawn["args"], nlohmann::json::parse(R"([0, "control/00"])"));
    ASSERT_FALSE(first.logsBefore.empty());
    EXPECT_EQ(first.logsBefore.back(), "非审核状态");
}

TEST_F(HeadlessRunTest, StoredStageIsTheOneRequested) {
    ASSERT_EQ(Molar({"prefs", "set", "Stage", "5", "--data-dir", dataDir.string()}).exitCode, 0);
    ASSERT_EQ(Play().exitCode, 0);
    FirstStage first = FindFirstStage(ReadJsonLines(trace));
    EXPECT_EQ(first.spawn["args"], nlohmann::json::parse(R"([5, "control/05"])"));
}

TEST_F(HeadlessRunTest, UnderReviewStageEightIsDrawnFromTheReviewTable) {
    ASSERT_EQ(Molar({"prefs", "set", "Stage", "8", "--data-dir", dataDir.string()}).exitCode, 0);
    ASSERT_EQ(Play({"--review"}).exitCode, 0);
    FirstStage first = FindFirstStage(ReadJsonLines(trace));
    ASSERT_FALSE(first.logsBefore.empty());
    std::smatch digit;
    // The match keeps iterators into this string, so it has to be a named variable that outlives
    // the use of digit.
    const std::string drawn = first.logsBefore.back();
    ASSERT_TRUE(std::regex_match(drawn, digit, std::regex("审核状态 随机关卡(\\d)"))) << drawn;
    EXPECT_NE(digit[1], "8");
    // The player's stage number stays 8 and only the asset is swapped: a log ending in 3 must give
    // the arguments 8 and "control/03".
    EXPECT_EQ(first.spawn["args"][0], 8);
    EXPECT_EQ(first.spawn["args"][1], "control/0" + digit[1].str());
}

TEST_F(HeadlessRunTest, TheSameSeedRepeatsTheRunExactly) {
    ASSERT_EQ(Molar({"prefs", "set", "Stage", "150", "--data-dir", dataDir.string()}).exitCode, 0);
    ASSERT_EQ(Play().exitCode, 0);
    // Read before the second run, which writes to the same path.
    const std::string once = ReadFile(trace);
    ASSERT_EQ(Play().exitCode, 0);
    EXPECT_EQ(ReadFile(trace), once);
    // Two empty traces would also be equal; this shows that the compared run really got as far as
    // requesting stage 150.
    EXPECT_NE(once.find("\"args\":[150,"), std::string::npos);
}

TEST_F(HeadlessRunTest, FramesOptionRunsThatManyFrames) {
    ASSERT_EQ(
        Molar({"--headless", "--frames", "7", "--trace", trace.string(), "--data-dir", dataDir.string()})
            .exitCode,
        0);
    int lastFrame = -1;
    for (const auto& line : ReadJsonLines(trace)) lastFrame = line["frame"];
    // Seven frames counted from zero end at 6. The bound is an upper one because a frame need not
    // write a line to the trace.
    EXPECT_LE(lastFrame, 6);
}

TEST_F(HeadlessRunTest, BadCommandLinesGetUsageAndStatusTwo) {
    // Some entries hold a bad word or value, others are wrong only as a combination. `--seconds 1`
    // and a `--frames` count are each accepted alone in other tests but not together, and
    // `--stages 2` is refused for want of `--autoplay`. No entry may be empty, as the messages
    // below read its first word.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--seconds", "abc"},
        {"--seconds", "-1"},
        {"--frames", "1.5"},
        {"--seed", "-3"},
        {"--seconds", "1", "--frames", "2"},
        {"--stages", "2"},
        {"--human"},
        {"--autoplay", "--stages", "0"},
        {"--autoplay", "--stages", "x"},
        {"--autoplay", "--scenario", "s.jsonl"},
        {"prefs"},
        {"prefs", "frobnicate"},
        {"content"},
        {"content", "check", "extra"},
    };
    for (const auto& args : bad) {
        ProcessResult run = Molar(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find("usage"), std::string::npos) << args[0];
    }
}

TEST_F(HeadlessRunTest, ContentCheckPassesOnTheShippedContent) {
    // The baseline for the tests on broken content: the unedited files pass, so a failure there
    // comes from the edit.
    ProcessResult run = Molar({"content", "check", "--content-dir", MOLAR_CONTENT_DIR});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A copy of the shipped content in a temp folder, for breaking one file.
class BrokenContentTest : public HeadlessRunTest {
protected:
    // Each test edits its own copy, which leaves the shipped folder intact for the others.
    // HeadlessRunTest has no SetUp of its own that would have to be called first.
    void SetUp() override { fs::copy(MOLAR_CONTENT_DIR, content, fs::copy_options::recursive); }

    // Every kind the lists name has its treatment: to see how the game holds back what it cannot treat, a
    // kind's installer is swapped for one that treats nothing, and the kind is taken out of every list but
    // `keptIn`, so that the list left naming it is the only one that stalls.
    void Untreat(const std::string& kind, const std::string& installer, const std::string& keptIn) {
        // The file and its asset keep the old installer's name, and only the type and the config
        // change. For BracesInstaller the asset is still called BracesInstaller but is now a
        // LightInstaller.
        WriteFile(content / "installers" / (installer + ".json"),
                  R"({"type": "LightInstaller", "assets": {")" + installer + R"(": {"config": "LightConfig"}}})");
        for (const auto& file : fs::directory_iterator(content / "stages")) {
            if (file.path().stem() == keptIn) continue;
            // The ordered variant keeps the fields in the order of the file when the list is
            // written back.
            nlohmann::ordered_json list = nlohmann::ordered_json::parse(ReadFile(file.path()));
            for (auto& stage : list["assets"]) {
                if (stage.contains("teethIssues")) {
                    auto& issues = stage["teethIssues"];
                    // remove_if only moves the remaining issues to the front, and erase then cuts
                    // off the tail. A stage that named nothing else is left with an empty array.
                    issues.erase(std::remove_if(issues.begin(), issues.end(),
                                                [&](const auto& issue) { return issue["issue"] == kind; }),
                                 issues.end());
                }
                // The random grills are the only random kind with a treatment of their own to take away.
                if (kind == "GoldenGrill") {
                    // These are the keys as the content spells them, the "d" before "Max"
                    // included. Erasing a key that a stage lacks does nothing.
                    for (const char* field : {"topGoldenGrillsMin", "topGoldenGrillsdMax", "botGoldenGrillsMin",
                                              "botGoldenGrillsdMax"})
                        stage.erase(field);
                }
            }
            WriteFile(file.path(), list.dump(2));
        }
    }

    fs::path content = temp.path() / "content";
};

TEST_F(BrokenContentTest, ABadFieldStopsStartUpNamingFileAndField) {
    const fs::path control = content / "stages" / "control.json";
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReadFile(control));
    // Text where a number belongs. The fourth entry has index 3, which is why the message must
    // call it control/03.
    json["assets"][3]["topPlagueMin"] = "three";
    WriteFile(control, json.dump(2));
    // The check command and a real start have to refuse the same content with the same details.
    for (const auto& args : {std::vector<std::string>{"content", "check", "--content-dir", content.string()},
                             std::vector<std::string>{"--headless", "--frames", "1", "--content-dir",
                                                      content.string(), "--data-dir", dataDir.string()}}) {
        ProcessResult run = Molar(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("content/stages/control.json"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("control/03.topPlagueMin"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("expected"), std::string::npos) << run.err;
    }
}

TEST_F(BrokenContentTest, AnEmptyStageListStopsStartUp) {
    WriteFile(content / "stages" / "arpu.json", R"({"type": "StageConfig", "assets": []})");
    ProcessResult run = Molar({"content", "check", "--content-dir", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    // The installer names its list with a pattern that now matches nothing.
    EXPECT_NE(run.err.find("stages_arpu"), std::string::npos) << run.err;
}

TEST_F(BrokenContentTest, FunnelRebuildsTheMappingFromTheVariantLists) {
    const fs::path installer = content / "installers" / "StagesInstaller.json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(installer));
    // Cut down to one entry, so that the hundred entries expected below can only come from the
    // rebuild.
    json["assets"]["StagesInstaller"]["stages_combinedMapping"] = {"control/00"};
    WriteFile(installer, json.dump(2));
    ProcessResult run = Molar({"content", "funnel", "--content-dir", content.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto mapping =
        nlohmann::json::parse(ReadFile(installer))["assets"]["StagesInstaller"]["stages_combinedMapping"];
    // In the entries checked here the number after the slash equals the position, and only the
    // list in front of it varies: position 20 holds "moreFail/20".
    ASSERT_EQ(mapping.size(), 100u);
    EXPECT_EQ(mapping[0], "unlockingClients/00");
    EXPECT_EQ(mapping[1], "control/01");
    // Destruction and water are treated: their lists fill in their places.
    EXPECT_EQ(mapping[2], "teethDestruction/02");
    EXPECT_EQ(mapping[3], "waterSuction/03");
    EXPECT_EQ(mapping[20], "moreFail/20");

    // A list naming an issue the game cannot treat is held back, and control fills in for it.
    Untreat("Braces", "BracesInstaller", "waterSuction");
    run = Molar({"content", "funnel", "--content-dir", content.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    mapping =
        nlohmann::json::parse(ReadFile(installer))["assets"]["StagesInstaller"]["stages_combinedMapping"];
    // Braces were taken out of this list too, so it keeps its place. Only the water list still
    // names them, and its position 3 falls back to control.
    EXPECT_EQ(mapping[2], "teethDestruction/02");
    EXPECT_EQ(mapping[3], "control/03");
}

TEST_F(BrokenContentTest, ASwitchForcingTheWaterListPassesTheCheck) {
    const fs::path installer = content / "installers" / "StagesInstaller.json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(installer));
    // Passes because the water kind still has its treatment here. The table in the next test has a
    // default flag choosing this same list, and there the treatment is gone.
    json["assets"]["StagesInstaller"]["forceWaterSuction"] = true;
    WriteFile(installer, json.dump(2));
    ProcessResult run = Molar({"content", "check", "--content-dir", content.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("stages_waterSuction"), std::string::npos) << run.err;
}

TEST_F(BrokenContentTest, ContentCheckNamesTheListStageAndIssueAPlayerCouldNotFinish) {
    // One way to make content unfinishable. The kind loses its treatment through the installer and
    // is removed from the lists other than keptIn; edit then brings an untreated kind into play,
    // and each string in named must turn up in the error output.
    struct Case {
        const char* label;
        const char* kind;
        const char* installer;
        const char* keptIn;
        // Gets all three files parsed, though each case changes just one of them; the loop writes
        // all three back.
        std::function<void(nlohmann::json& control, nlohmann::json& installer, nlohmann::json& features)>
            edit;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"braces on a control stage", "Braces", "BracesInstaller", "",
         [](nlohmann::json& control, nlohmann::json&, nlohmann::json&) {
             // The inner pairs form an object and the outer braces an array around it, so the
             // stage gets a list with one issue. That is the teethIssues[0] the message must name.
             control["assets"][5]["teethIssues"] = {{{"id", 11}, {"issue", "Braces"}}};
         },
         {"stages_control", "control/05", "Braces", "teethIssues[0]"}},
        {"random golden grills on a control stage", "GoldenGrill", "GoldenGrillsInstaller", "",
         [](nlohmann::json& control, nlohmann::json&, nlohmann::json&) {
             control["assets"][7]["botGoldenGrillsdMax"] = 2;
         },
         {"stages_control", "control/07", "GoldenGrill", "botGoldenGrillsdMax"}},
        {"a switch forcing the bling list", "GoldenGrill", "GoldenGrillsInstaller", "moreBling",
         [](nlohmann::json&, nlohmann::json& installer, nlohmann::json&) {
             installer["assets"]["StagesInstaller"]["forceMoreBling"] = true;
         },
         {"forceMoreBling", "stages_moreBling", "moreBling/00", "GoldenGrill"}},
        {"the water flag on by default", "SuckWater", "WaterInstaller", "waterSuction",
         [](nlohmann::json&, nlohmann::json&, nlohmann::json& features) {
             for (auto& entry : features["assets"]["Features"]["featuresList"]) {
                 // Turning the flag on by default is enough to put the water list in front of
                 // players, so the message has to name the flag as well as the list, the stage and
                 // the kind.
                 if (entry["FeatureId"] == "water_suction") entry["IsEnabled"] = true;
             }
         },
         {"water_suction", "stages_waterSuction", "waterSuction/00", "SuckWater"}},
    };
    // Taken before the first case touches the content. Each case starts again from this copy;
    // otherwise the kinds and installers removed for one case would still be missing in the next.
    const fs::path shippedContent = temp.path() / "shipped";
    fs::copy(content, shippedContent, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(content);
        fs::copy(shippedContent, content, fs::copy_options::recursive);
        // Has to come before the files are parsed, because it rewrites control.json. Parsed
        // earlier, the old control list would be written back below and undo the removal.
        Untreat(c.kind, c.installer, c.keptIn);
        const fs::path controlFile = content / "stages" / "control.json";
        const fs::path installerFile = content / "installers" / "StagesInstaller.json";
        const fs::path featuresFile = content / "features" / "Features.json";
        nlohmann::json control = nlohmann::json::parse(ReadFile(controlFile));
        nlohmann::json installer = nlohmann::json::parse(ReadFile(installerFile));
        nlohmann::json features = nlohmann::json::parse(ReadFile(featuresFile));
        c.edit(control, installer, features);
        WriteFile(controlFile, control.dump(2));
        WriteFile(installerFile, installer.dump(2));
        WriteFile(featuresFile, features.dump(2));
        ProcessResult run = Molar({"content", "check", "--content-dir", content.string()});
        EXPECT_EQ(run.exitCode, 2);
        // A single message may hold several of the names; what counts is that none is absent from
        // the error output.
        for (const std::string& name : c.named)
            EXPECT_NE(run.err.find(name), std::string::npos) << name << run.err;
    }
}

// Grills are treated: random ones on a control stage pass, and the list with grills on every stage may be
// the one a flag chooses.
TEST_F(BrokenContentTest, ContentCheckLetsGrillsAndTheBlingListPlay) {
    const fs::path controlFile = content / "stages" / "control.json";
    const fs::path featuresFile = content / "features" / "Features.json";
    nlohmann::json control = nlohmann::json::parse(ReadFile(controlFile));
    nlohmann::json features = nlohmann::json::parse(ReadFile(featuresFile));
    // The same edit that is refused in the table above, here with the grill installer left in
    // place.
    control["assets"][7]["botGoldenGrillsdMax"] = 2;
    for (auto& entry : features["assets"]["Features"]["featuresList"]) {
        if (entry["FeatureId"] == "more_bling") entry["IsEnabled"] = true;
    }
    WriteFile(controlFile, control.dump(2));
    WriteFile(featuresFile, features.dump(2));
    ProcessResult run = Molar({"content", "check", "--content-dir", content.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("stages_moreBling"), std::string::npos) << run.out;
}

TEST_F(BrokenContentTest, ContentCheckBuildsTheMainSceneAndNamesWhatALookupDidNotFind) {
    // The finish window's next-stage caption asks the text table for "Next Stage" as the scene is built.
    const fs::path table = content / "text" / "Texts.txt";
    std::string text = ReadFile(table);
    const size_t key = text.find("Next Stage=");
    ASSERT_NE(key, std::string::npos);
    // Replaces the ten characters of the key and leaves the equals sign, so the line stays a valid
    // entry under another name.
    text.replace(key, 10, "Onwards");
    WriteFile(table, text);
    ProcessResult run = Molar({"content", "check", "--content-dir", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("main scene: FontMrg: no text for \"Next Stage\""), std::string::npos) << run.err;
}

TEST_F(BrokenContentTest, FunnelWithAShortControlListNamesThePositionAndKeepsTheFile) {
    const fs::path control = content / "stages" / "control.json";
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ReadFile(control));
    // Keeps indexes 0 to 39, so control/40 is the first stage that no longer exists.
    json["assets"].erase(json["assets"].begin() + 40, json["assets"].end());
    WriteFile(control, json.dump(2));
    // Stages of the mapping that pointed past the cut must go too, or the content does not load.
    const fs::path installer = content / "installers" / "StagesInstaller.json";
    nlohmann::json setup = nlohmann::json::parse(ReadFile(installer));
    setup["assets"]["StagesInstaller"]["stages_combinedMapping"] = {"control/00"};
    WriteFile(installer, setup.dump(2));
    // Taken after the mapping was edited, so the last check proves that a failed funnel run leaves
    // the installer file unchanged byte for byte.
    const std::string before = ReadFile(installer);

    ProcessResult run = Molar({"content", "funnel", "--content-dir", content.string()});
    EXPECT_EQ(run.exitCode, 2);
    // Positions 40 and 41 come from the longer more-fail list; 42 is the first "Control" past the cut.
    EXPECT_NE(run.err.find("position 42"), std::string::npos) << run.err;
    // Positions 0 to 41 had a stage to take, which makes 42 filled before the one that failed.
    EXPECT_NE(run.err.find("42 positions were filled"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(installer), before);
}

TEST_F(HeadlessRunTest, PrefsCommandReadsWhatTheGameStored) {
    ASSERT_EQ(Molar({"prefs", "set", "Stage", "12", "--data-dir", dataDir.string()}).exitCode, 0);
    ProcessResult get = Molar({"prefs", "get", "Stage", "--data-dir", dataDir.string()});
    EXPECT_EQ(get.out, "12\n");
    ASSERT_EQ(Molar({"prefs", "delete", "Stage", "--data-dir", dataDir.string()}).exitCode, 0);
    // A key that is not stored gives status 1, distinct from the 2 of a bad command line.
    EXPECT_EQ(Molar({"prefs", "get", "Stage", "--data-dir", dataDir.string()}).exitCode, 1);
}

TEST_F(HeadlessRunTest, ACorruptStoreIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(dataDir);
    // Plain text under the store's name. The run must still succeed and request stage 0, as with a
    // new data directory.
    WriteFile(dataDir / "prefs.db", "this is not a database, but somebody's progress may be in it");
    ProcessResult run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    FirstStage first = FindFirstStage(ReadJsonLines(trace));
    EXPECT_EQ(first.spawn["args"][0], 0);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        // Only the start of the new name is fixed. The content is compared too, since an empty
        // file under that name would not have kept the player's data.
        if (entry.path().filename().string().starts_with("prefs.db.corrupt")) {
            kept = ReadFile(entry.path()).starts_with("this is not a database");
        }
    }
    EXPECT_TRUE(kept);
}

}  // namespace
