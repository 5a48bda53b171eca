/*
 * Runs the game headless and checks the sounds and vibrations it logs against the events raised in
 * the same trace. A trace line carries an event or a log text, and the tests walk the lines in
 * order, keeping a little state for each frame and settling it when the frame number changes. One
 * run of five stages is made for the whole suite and only read by its tests, while the test of the
 * switches makes two runs of its own on a shared data directory. Expected clips, patterns and most
 * gaps come from the content's settings, so the game has to play that same content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game moves in whole frames, so a gap can be overshot by a part of one; the time checks take
// their slack from this.
constexpr float frameTime = 1.0f / 60.0f;

// The record's name is both the file's name and its key under "assets". It is returned as a copy,
// since the parsed document is gone when the function returns.
json Record(const char* type) {
    return json::parse(
        ReadFile(fs::path(MOLAR_CONTENT_DIR) / "settings" / (std::string(type) + ".json")))["assets"][type];
}

// A line without a log gives an empty text, which equals no clip and has no prefix, so callers
// need not ask first which kind of line they hold. Event below works the same way.
std::string Log(const json& line) {
    return line.contains("log") ? line["log"].get<std::string>() : "";
}
std::string Event(const json& line) {
    return line.contains("event") ? line["event"].get<std::string>() : "";
}

// Five stages of a new player played by the bot headless with vibration switched on, as a player with a
// game controller would have it; what is heard and felt is read back from the run's trace.
class SoundTraceTest : public ::testing::Test {
protected:
    // Done once for the suite, as playing five stages is the slow part. The vibration switch has
    // to be stored before the run, in the same data directory, or the trace would hold no Haptic
    // lines to check.
    static void SetUpTestSuite() {
        temp = new TempDirectory();
        const std::string data = (temp->path() / "data").string();
        RunProcess({MOLAR_BINARY, "prefs", "set", "HapticsEnabled", "1", "--data-dir", data});
        run = new ProcessResult(
            RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "5", "--seed", "3", "--seconds",
                        "900", "--data-dir", data, "--trace", (temp->path() / "t.jsonl").string()}));
        trace = new std::vector<json>(ReadJsonLines(temp->path() / "t.jsonl"));
    }
    static void TearDownTestSuite() {
        delete trace;
        delete run;
        delete temp;
    }
    // The run's exit code is checked here and not in the suite's set-up, so that each test fails
    // by itself; after a fatal failure in SetUp its body is not run.
    void SetUp() override { ASSERT_EQ(run->exitCode, 0) << "a stage was lost:\n" << run->out << run->err; }

    static inline TempDirectory* temp = nullptr;
    static inline ProcessResult* run = nullptr;
    static inline std::vector<json>* trace = nullptr;
    const json sfx = Record("SFXConfig");
    const json haptic = Record("HapticFeedbackConfig");
};

TEST_F(SoundTraceTest, EveryFixedToothAndEveryWonStageIsHeardAsItHappens) {
    const std::string toothFixed = "SFX: " + sfx["toothFixed"].get<std::string>();
    const std::string stageSuccess = "SFX: " + sfx["stageSuccess"].get<std::string>();
    // Each clip answers a moment raised before it in its frame, and no moment of a frame goes unanswered.
    int fixedUnheard = 0, winsUnheard = 0, fixedHeard = 0, winsHeard = 0;
    // By stage: the teeth that had an issue fixed, and the teeth that ended fixed.
    std::vector<std::set<int>> repaired, ended;
    // No frame has this number, so the first line opens a new frame, and the checks of the frame
    // before it pass on zero counters.
    int frame = -1;
    for (const json& line : *trace) {
        if (line["frame"] != frame) {
            EXPECT_EQ(fixedUnheard, 0) << "frame " << frame << ": a fixed tooth not heard";
            EXPECT_EQ(winsUnheard, 0) << "frame " << frame << ": a won stage not heard";
            fixedUnheard = winsUnheard = 0;
            frame = line["frame"];
        }
        const std::string event = Event(line), text = Log(line);
        if (event == "StagesController.RequestStageSpawn") {
            // A new pair of sets for each stage, so that a tooth id coming again in a later stage
            // is not taken for a tooth fixed twice. The spawn has to precede any tooth event, as
            // back() needs a set to return.
            repaired.emplace_back();
            ended.emplace_back();
        }
        if (event == "Tooth.IssueFixed") repaired.back().insert(line["args"][0].get<int>());
        if (event == "Tooth.ToothFixed") {
            EXPECT_TRUE(ended.back().insert(line["args"][0].get<int>()).second) << "tooth fixed twice";
            ++fixedUnheard;
        }
        // The second argument tells a win; a lost stage is owed no clip.
        if (event == "StagesController.StageFinished" && line["args"][1] == true) ++winsUnheard;
        if (text == toothFixed) {
            // The counter is compared before it is lowered: two teeth fixed in a frame make it 2,
            // and two clips bring it back to 0. A clip with nothing before it fails here.
            EXPECT_GT(fixedUnheard--, 0) << "frame " << frame << ": heard before any tooth was fixed";
            ++fixedHeard;
        }
        if (text == stageSuccess) {
            EXPECT_GT(winsUnheard--, 0) << "frame " << frame << ": heard before a stage was won";
            ++winsHeard;
        }
    }
    EXPECT_EQ(winsHeard, 5);
    ASSERT_EQ(repaired.size(), 5u);
    size_t teeth = 0;
    for (size_t stage = 0; stage < repaired.size(); ++stage) {
        EXPECT_FALSE(repaired[stage].empty()) << "stage " << stage + 1;
        // Equal sets mean that no tooth was left half repaired and none was called fixed without
        // an issue fixed on it.
        EXPECT_EQ(ended[stage], repaired[stage]) << "stage " << stage + 1;
        teeth += ended[stage].size();
    }
    // One clip for each tooth over the whole run, which also covers the last frame, since no later
    // line comes to settle it.
    EXPECT_EQ(static_cast<size_t>(fixedHeard), teeth);
}

TEST_F(SoundTraceTest, TheLoopStartsWithTheToolsWorkAndFadesOutAFifthOfASecondAfterIt) {
    // The events that count as work, and the loop each asks for. Three kinds of fragment share the
    // drill, so going from one to another is no change of loop.
    const std::map<std::string, std::string> loopOf = {{"DecayFragment.Removed", sfx["drillLoop"]},
                                                       {"DestructionFragment.Removed", sfx["drillLoop"]},
                                                       {"SharpeningFragment.Removed", sfx["drillLoop"]},
                                                       {"Hole.FillingUp", sfx["foamLoop"]},
                                                       {"GoldenGrillsFragment.Removed", sfx["paintLoop"]}};
    // The groups are the clip, the phrase and the volume. The phrases are the four turns of a
    // fade, and a loop line worded otherwise fails the match below.
    const std::regex told(
        R"(SFX loop: (.+) (fades in from|faded in, volume|fades out from|faded out, volume) ([0-9.]+))");
    // The usual round is Silent, In, Full, Out, Silent. Work that stops early goes from In
    // straight to Out, work taken up again goes from Out to In, and a change of tool starts In
    // anew from In or Full.
    enum class Fade { Silent, In, Full, Out } fade = Fade::Silent;
    std::string playing;
    float turnedAt = 0;  // the volume when it last turned
    float lastRequest = -1;
    std::optional<std::string> requestedThisFrame;
    int frame = -1;
    std::map<std::string, int> count;
    for (const json& line : *trace) {
        if (line["frame"] != frame) {
            // Asked for in a frame, the loop is heard rising or full by its end.
            if (requestedThisFrame) {
                EXPECT_TRUE(fade == Fade::In || fade == Fade::Full) << "frame " << frame;
                EXPECT_EQ(playing, *requestedThisFrame) << "frame " << frame;
            }
            requestedThisFrame.reset();
            frame = line["frame"];
        }
        const float t = line["t"];
        const auto work = loopOf.find(Event(line));
        if (work != loopOf.end()) {
            // Kept for the whole run, not for the frame: the fade out is timed from the last work
            // done, whichever loop it asked for.
            lastRequest = t;
            requestedThisFrame = work->second;
            continue;
        }
        const std::string text = Log(line);
        if (!text.starts_with("SFX loop: ")) continue;
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(text, parts, told)) << text;
        const std::string what = parts[2];
        const float volume = std::stof(parts[3]);
        ++count[what];
        const auto at = ::testing::Message() << "frame " << frame << ": " << text;
        if (what == "fades in from") {
            // An empty optional equals no string, so a loop may start only after an event of the
            // same frame has asked for that very clip.
            EXPECT_EQ(requestedThisFrame, parts[1].str()) << at;
            const bool anotherTool = (fade == Fade::In || fade == Fade::Full) && parts[1] != playing;
            EXPECT_TRUE(fade == Fade::Silent || fade == Fade::Out || anotherTool) << at;
            if (fade == Fade::Silent) EXPECT_LE(volume, 0.01f) << at;
            // A loop taken up while fading goes on from where it is: falling from 0.8 and caught
            // at 0.5, it passes as 0.5 is below 0.8, and 0.5 becomes the new turning point.
            if (fade == Fade::Out) EXPECT_LT(volume, turnedAt) << at << ": it was falling";
            fade = Fade::In;
            playing = parts[1];
            turnedAt = volume;
        } else if (what == "faded in, volume") {
            EXPECT_EQ(fade, Fade::In) << at;
            EXPECT_GE(volume, 0.99f) << at;
            fade = Fade::Full;
        } else if (what == "fades out from") {
            EXPECT_TRUE(fade == Fade::In || fade == Fade::Full) << at;
            // Reaching full volume does not move turnedAt, so from In and from Full alike the
            // volume is compared with the one the rise began at.
            EXPECT_GT(volume, turnedAt) << at << ": it was rising";
            // One and a half frames are 0.025 seconds, so the fade has to begin between 0.175 and
            // 0.225 seconds after the last work.
            EXPECT_NEAR(t - lastRequest, 0.2f, 1.5f * frameTime) << at;
            fade = Fade::Out;
            turnedAt = volume;
        } else {
            // The one phrase left of the four the pattern lets through: the end of the fade out.
            EXPECT_EQ(fade, Fade::Out) << at;
            EXPECT_LE(volume, 0.01f) << at;
            fade = Fade::Silent;
        }
        // Checked after the branches, because a fade in has just set `playing`; the other three
        // turns have to name the loop that is already on.
        EXPECT_EQ(parts[1].str(), playing) << at;
    }
    // How often the tool pauses depends on the play, so these are only floors. They keep the test
    // from passing on a trace without loops.
    EXPECT_GE(count["fades in from"], 5);
    EXPECT_GE(count["faded in, volume"], 1);
    EXPECT_GE(count["fades out from"], 5);
    EXPECT_GE(count["faded out, volume"], 1);
}

TEST_F(SoundTraceTest, PlaqueChipsAndVibrationsKeepTheirRates) {
    std::set<std::string> chips;
    for (const json& clip : sfx["plaquePeeled"]) chips.insert("SFX: " + clip.get<std::string>());
    // A fragment coming off chips unless a chip sounded less than a tenth of a second before.
    const float throttle = 0.1f;
    std::vector<float> chipTimes;
    bool chipDue = false;
    int chipFrame = -1;
    for (const json& line : *trace) {
        if (line["frame"] != chipFrame) {
            EXPECT_FALSE(chipDue) << "frame " << chipFrame << ": plaque came off unheard";
            chipDue = false;
            chipFrame = line["frame"];
        }
        const float t = line["t"];
        // Half a frame of slack, as a chip exactly a tenth later may fall on either side by
        // rounding. Six frames, 0.1 seconds, do not yet make a chip due; seven, about 0.117, do.
        const bool sinceChip = chipTimes.empty() || t - chipTimes.back() > throttle + frameTime / 2;
        // Stays due until a chip is heard; if the frame ends first, the check at the top of the
        // loop fails.
        if (Event(line) == "DecayFragment.Removed" && sinceChip) chipDue = true;
        if (!chips.contains(Log(line))) continue;
        if (!chipTimes.empty())
            EXPECT_GE(t - chipTimes.back(), throttle - 1e-3f)
                << "chips at " << chipTimes.back() << " and " << t;
        chipTimes.push_back(t);
        chipDue = false;
    }
    // With ten chips or fewer the limit of ten in a second could never be broken, and the loop
    // below would prove nothing.
    ASSERT_GT(chipTimes.size(), 10u);
    for (size_t i = 0; i < chipTimes.size(); ++i) {
        // The times are in rising order, as lower_bound needs. The window counts its first chip:
        // chips at 0, 0.1 and so on to 0.9 make ten, and the one at 1.0 falls outside. The small
        // margin keeps it there when rounding puts it slightly early.
        const auto end = std::lower_bound(chipTimes.begin() + i, chipTimes.end(), chipTimes[i] + 1 - 1e-4f);
        EXPECT_LE(end - (chipTimes.begin() + i), 10) << "in the second from " << chipTimes[i] << " s";
    }

    // Each vibration belongs to the latest moment of its frame that can ask for its pattern.
    const std::string light = "LightImpact", medium = "MediumImpact", heavy = "HeavyImpact";
    // The patterns each event may ask for. Several events can share one, so a Haptic line alone
    // does not tell its cause. For a pull in progress any of the three strengths is accepted.
    const std::map<std::string, std::set<std::string>> patternsOf = {
        {"DecayFragment.Removed", {haptic["plaqueFragmentRemoved"]}},
        {"Tooth.ToothFixed", {haptic["toothFixed"]}},
        {"DeadTooth.ProgressChanged", {light, medium, heavy}},
        {"DeadTooth.RemovingStarted", {haptic["decayRemovingStarted"]}},
        {"Hole.ProgressChanged", {haptic["holeProgressed"]}},
        {"Braces.Attached", {haptic["bracesBasePlaced"]}},
        {"GemView.Attached", {haptic["engravingGemAttached"]}},
        {"GoldenGrills.ProgressChanged", {haptic["goldernGrillsProgressed"]}},
        {"SharpeningFragment.Removed", {haptic["sharpeningPeelingRight"], haptic["sharpeningPeelingWrong"]}}};
    const std::regex felt(R"(Haptic: (\w+) strength ([0-9.]+) for ([0-9]+) ms)");
    struct Moment {
        std::string event;
        json args;
        float t;
        bool answered = false;
    };
    std::vector<Moment> frameMoments;
    std::map<std::string, std::vector<Moment>> answered;
    std::map<std::string, int> asked;
    const float pullStep = haptic["decayToothHapticsFrequency"];
    int pulls = 0, pullPulses = 0;
    int frame = -1;
    for (const json& line : *trace) {
        if (line["frame"] != frame) {
            // Moments of earlier frames are dropped, so a vibration can answer only an event of
            // its own frame that comes before it in the trace.
            frameMoments.clear();
            frame = line["frame"];
        }
        if (Event(line) == "DeadTooth.RemovingStarted") {
            ++pulls;
            // Pulses are counted for each pull by itself, since the progress they are compared
            // with belongs to that pull.
            pullPulses = 0;
        }
        if (patternsOf.contains(Event(line))) {
            frameMoments.push_back({Event(line), line["args"], line["t"]});
            ++asked[Event(line)];
        }
        const std::string text = Log(line);
        if (!text.starts_with("Haptic: ")) continue;
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(text, parts, felt)) << text;
        // Searched from the back, skipping moments already answered: with two teeth fixed in one
        // frame, the first vibration goes to the second tooth and the next one to the first.
        auto owner = std::find_if(frameMoments.rbegin(), frameMoments.rend(), [&](const Moment& m) {
            return !m.answered && patternsOf.at(m.event).contains(parts[1]);
        });
        // Has to be fatal, as `owner` is dereferenced from here on.
        ASSERT_NE(owner, frameMoments.rend()) << "frame " << frame << ": " << text << " answers nothing";
        if (owner->event == "SharpeningFragment.Removed")
            EXPECT_EQ(parts[1],
                      haptic[owner->args[0] == true ? "sharpeningPeelingRight" : "sharpeningPeelingWrong"])
                << "frame " << frame;
        if (owner->event == "DeadTooth.ProgressChanged") {
            ++pullPulses;
            // With a step of 0.25 the third pulse has to come above 0.75. Steps jumped over in one
            // frame give no extra pulses, so a pull may have fewer pulses than steps.
            EXPECT_GT(owner->args[0].get<float>(), pullPulses * pullStep - 1e-5f)
                << "pull pulse " << pullPulses << " at " << owner->t;
        }
        // Marked so that a second vibration of the frame has to find another moment.
        owner->answered = true;
        answered[owner->event].push_back(*owner);
    }
    // Only the fixed tooth is held to one vibration for each event; plaque and grills are thinned
    // out by their gaps, checked below.
    EXPECT_EQ(answered["Tooth.ToothFixed"].size(), static_cast<size_t>(asked["Tooth.ToothFixed"]));

    // Timed: never closer than their gap, and at it while the work goes on.
    struct Timed {
        const char* event;
        float gap;
    };
    for (const Timed& timed :
         {Timed{"DecayFragment.Removed", haptic["plaqueFrequency"]},
          Timed{"GoldenGrills.ProgressChanged", haptic["goldernGrillHapticsFrequency"]}}) {
        const std::vector<Moment>& pulses = answered[timed.event];
        if (asked[timed.event] == 0) continue;  // that treatment did not come up in these stages
        // A gap needs two pulses to be measured.
        ASSERT_GE(pulses.size(), 2u) << timed.event;
        float closest = 1e9f;
        for (size_t i = 1; i < pulses.size(); ++i) {
            EXPECT_GE(pulses[i].t - pulses[i - 1].t, timed.gap - 1e-3f)
                << timed.event << " at " << pulses[i].t;
            closest = std::min(closest, pulses[i].t - pulses[i - 1].t);
        }
        // The closest pair has to come near the gap, or a game that vibrates far too seldom would
        // pass the check above. The slack of two frames is about 0.033 seconds.
        EXPECT_LE(closest, timed.gap + 2 * frameTime) << timed.event;
    }
    // Which treatments come up depends on the stages, but plaque has to, so that at least one of
    // the timed checks was really made.
    EXPECT_GT(asked["DecayFragment.Removed"], 0);

    // By progress: a hole pulses when it moved far enough from its last pulse, never when full.
    const float holeGap = haptic["holeFrequency"];
    // Carried over from one hole to the next. The distance counts both ways: with a gap of 0.2,
    // after a pulse at 0.3 the next comes below 0.1 or above 0.5.
    float lastHole = 0;
    for (const Moment& pulse : answered["Hole.ProgressChanged"]) {
        const float progress = pulse.args[0];
        EXPECT_GT(std::abs(progress - lastHole), holeGap - 1e-5f) << "hole at " << pulse.t;
        EXPECT_LT(progress, 1.0f) << "hole at " << pulse.t;
        lastHole = progress;
    }
    EXPECT_FALSE(answered["Hole.ProgressChanged"].empty());

    // A pull pulses at most once a step: its n-th pulse comes above n steps.
    EXPECT_GE(pulls, 1);
    // Compares totals over the run: on average a pull gives at least one pulse.
    EXPECT_GE(answered["DeadTooth.ProgressChanged"].size(), static_cast<size_t>(pulls));
}

// The switches of sound and music, turned off in the options window, hold in the next run of the game: it
// starts muted, and nothing it plays is heard. The vibration switch, turned on, holds as well.
TEST(SoundSwitchesTest, TurnedOffTheyStayOffAfterARestart) {
    TempDirectory temp;
    const std::string data = (temp.path() / "data").string();
    // The options window has to be opened first, as the three switches are tapped inside it.
    WriteFile(temp.path() / "switch.jsonl", R"({"t":0.8,"tap":"OptionsButton"})"
                                            "\n"
                                            R"({"t":1,"tap":"SFXEnabledToggle"})"
                                            "\n"
                                            R"({"t":1.5,"tap":"MusicEnabledToggle"})"
                                            "\n"
                                            R"({"t":2,"tap":"ToggleHapticsButton"})"
                                            "\n");
    // Both runs use one data directory, the only thing that carries the switches from the first to
    // the second.
    const ProcessResult first =
        RunProcess({MOLAR_BINARY, "--headless", "--scenario", (temp.path() / "switch.jsonl").string(),
                    "--seconds", "3", "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    const ProcessResult second =
        RunProcess({MOLAR_BINARY, "--headless", "--autoplay", "--stages", "1", "--seed", "1", "--seconds",
                    "300", "--data-dir", data, "--trace", (temp.path() / "t.jsonl").string()});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    std::vector<json> announced;
    int fixedTeeth = 0, vibrations = 0;
    bool musicMuted = false;
    for (const json& line : ReadJsonLines(temp.path() / "t.jsonl")) {
        const std::string event = Event(line), text = Log(line);
        if (event == "SFXController.SoundEffectsEnabled" || event == "MusicController.MusicEnabled")
            announced.push_back({event, line["args"][0]});
        if (event == "Tooth.ToothFixed") ++fixedTeeth;
        // The prefix has no colon, so it catches single clips and the lines of the loops alike.
        EXPECT_FALSE(text.starts_with("SFX")) << "heard with the sound off: " << text;
        // Each refresh overwrites the one before, so what counts is the state the music was left
        // in.
        if (text.starts_with("RefreshAudioSource:")) musicMuted = text.ends_with(",muteTrue");
        if (text.starts_with("Haptic: ")) ++vibrations;
    }
    // Compares the whole list: each switch is announced once, sound before music, and both are
    // off.
    EXPECT_EQ(announced, (std::vector<json>{{"SFXController.SoundEffectsEnabled", false},
                                            {"MusicController.MusicEnabled", false}}));
    EXPECT_TRUE(musicMuted);
    // Without a fixed tooth there would have been no clip to silence, and the check for silence
    // would say nothing.
    EXPECT_GT(fixedTeeth, 0);
    // At least one vibration for each fixed tooth; other work may add more. This shows that the
    // vibration switch was stored as on.
    EXPECT_GE(vibrations, fixedTeeth);
}

}  // namespace
