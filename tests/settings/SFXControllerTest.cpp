/*
 * Plays the game's events at an SFXController and checks the one-shot sounds, the single tool
 * loop, the stored switch and the log. One-shots and loop starts are both recorded in the
 * fixture's audio.played, told apart by their loop flag. The loop is driven by repeated requests:
 * while they come its volume rises, and a fifth of a second after the last it starts to fall, so
 * those tests raise an event and step a frame in turn. Launch has to come after any stored value
 * is set and before the first event.
 */
#include <cmath>
#include <functional>
#include <regex>
#include <string>

#include "SettingsFixture.h"
#include "economy/SkinType.h"
#include "economy/SkinsController.h"
#include "flow/StagesController.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Transform.h"
#include "settings/SFXButton.h"
#include "settings/SFXController.h"
#include "settings/SFXEnabledToggle.h"
#include "teeth/Tooth.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/engraving/GemView.h"
#include "treatments/grills/GoldenGrillsFragment.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

class SFXControllerTest : public SettingsFixture {
protected:
    // The controller with its loop channel on a child, as the scene builds it, after its first frame.
    SFXController& Launch() {
        SFXController* made = nullptr;
        {
            ConstructionScope construction(scene);
            GameObject& root = scene.CreateGameObject("SFX");
            GameObject& loop = scene.CreateGameObject(SFXController::loopSourceName);
            // The loop's source is named, parented and complete before the controller is added to
            // the root, so the controller can find it as soon as it starts.
            loop.transform().SetParent(&root.transform());
            loop.AddComponent<AudioSource>();
            made = &root.AddComponent<SFXController>();
        }
        harness.Step();
        return *made;
    }

    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (const auto& p : audio.played)
            if (!p.loop) names.push_back(p.clip);
        return names;
    }
    // An entry is added when a loop starts, not while it runs, so the length tells how often a
    // loop was started and a needless restart shows up as an extra name.
    std::vector<std::string> Loops() const {
        std::vector<std::string> names;
        for (const auto& p : audio.played)
            if (p.loop) names.push_back(p.clip);
        return names;
    }
};

struct OneShotCase {
    const char* what;
    std::function<void()> raise;
    const char* expected;  // the clip's name, up to a variant number; "" for silence
};

TEST_F(SFXControllerTest, EachMomentOfPlayAndOfTheMenusPlaysItsOneShot) {
    const OneShotCase cases[] = {
        {"new client", [] { StagesController::RequestStageSpawn.Raise(3, nullptr); }, "patient changing"},
        {"stage won", [] { StagesController::StageFinished.Raise(3, true, false); }, "stage success"},
        {"stage skipped and won", [] { StagesController::StageFinished.Raise(3, true, true); },
         "stage success"},
        {"stage lost", [] { StagesController::StageFinished.Raise(3, false, false); }, ""},
        {"skin unlocked", [] { SkinsController::SkinUnlocked.Raise(SkinType::Gem, 2, 100); },
         "skin unlocked"},
        {"positive tap", [] { SFXButton::RequestPositiveSoundEffect.Raise(); }, "tap positive"},
        {"negative tap", [] { SFXButton::RequestNegativeSoundEffect.Raise(); }, "tap negative"},
        {"purchase", [] { SFXButton::RequestPurchaseSoundEffect.Raise(); }, "shop purchase"},
        {"tooth fixed", [] { Tooth::ToothFixed.Raise(nullptr); }, "tooth fixed"},
        {"brace attached", [] { Braces::Attached.Raise(); }, "bracelet "},
        {"gem attached", [] { GemView::Attached.Raise(); }, "gem "},
        {"dead tooth removal started", [] { DeadTooth::RemovingStarted.Raise(); }, "bracelet "},
    };
    Launch();
    for (const auto& c : cases) {
        audio.played.clear();
        c.raise();
        // No frame is stepped after the event, so the sound has to start within the event call
        // itself.
        const auto shots = OneShots();
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(shots.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(shots.size(), 1u) << c.what;
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test: "gem " accepts both "gem 1" and "gem 2".
        EXPECT_EQ(shots[0].rfind(c.expected, 0), 0u) << c.what << " played " << shots[0];
        EXPECT_TRUE(Loops().empty()) << c.what;
    }
}

TEST_F(SFXControllerTest, VariantsAreAllHeardOverManyPlays) {
    Launch();
    for (int i = 0; i < 60; ++i) GemView::Attached.Raise();
    // An even split of sixty plays would give thirty each, so asking for more than ten leaves wide
    // room for chance while still catching a variant that is hardly ever picked.
    EXPECT_GT(audio.Count("gem 1"), 10);
    EXPECT_GT(audio.Count("gem 2"), 10);
}

TEST_F(SFXControllerTest, PlaqueComingOffEveryFrameDrillsOnOneLoopWithAtMostTenChipsASecond) {
    SFXController& controller = Launch();
    for (int frame = 0; frame < 120; ++frame) {  // two seconds
        DecayFragment::Removed.Raise();
        harness.Step();
    }
    EXPECT_EQ(Loops(), std::vector<std::string>{"drill loop"});
    const int chips = audio.Count("chip ");
    // Chips are held to one per 0.1 s although a fragment comes off every frame: 20 if the gap
    // ends on every sixth frame, 18 if rounding moves it to every seventh.
    EXPECT_LE(chips, 20);
    EXPECT_GE(chips, 18);
    EXPECT_GT(controller.loopVolume(), 0.99f);
}

TEST_F(SFXControllerTest, TheLoopFadesInWhileRequestsComeAndOutSoonAfterTheyStop) {
    SFXController& controller = Launch();
    // Nothing asked for yet: the channel is silent.
    harness.Step(10);
    EXPECT_EQ(controller.loopVolume(), 0.0f);
    EXPECT_TRUE(Loops().empty());

    float last = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // Requested again on every frame, since a single request would keep the volume rising for
        // a fifth of a second only.
        DestructionFragment::Removed.Raise();
        harness.Step();
        EXPECT_GT(controller.loopVolume(), last) << "frame " << frame;
        last = controller.loopVolume();
    }
    // Requests stop: the volume holds rising for under 0.2 s, then falls away; the loop keeps playing.
    harness.StepSeconds(0.15f);
    EXPECT_GE(controller.loopVolume(), last);
    const float peak = controller.loopVolume();
    // This brings the time since the last request to 0.35 s. The volume still rises until about
    // 0.2 s and then falls for some 0.15 s, which is enough to take it below the value read at
    // 0.15 s.
    harness.StepSeconds(0.2f);
    EXPECT_LT(controller.loopVolume(), peak);
    harness.StepSeconds(1.5f);
    EXPECT_LT(controller.loopVolume(), 0.01f);
    // Silence is reached by volume alone. The source goes on playing, so the next request for this
    // loop can fade it in without a second start.
    EXPECT_TRUE(controller.loopSource()->isPlaying());
    EXPECT_EQ(Loops().size(), 1u);
}

TEST_F(SFXControllerTest, EachToolWorkPlaysItsOwnLoopAndAnotherToolsLoopTakesOver) {
    struct LoopCase {
        const char* what;
        std::function<void()> raise;
        const char* loop;
    };
    // The three users of the drill loop stand next to each other on purpose: moving from one to
    // the next must not start the loop again, which is why five kinds of work leave three entries
    // in the list at the end.
    const LoopCase cases[] = {
        {"hole filling", [] { Hole::FillingUp.Raise(); }, "foam loop"},
        {"grill sprayed", [] { GoldenGrillsFragment::Removed.Raise(); }, "paint loop"},
        {"sharpening", [] { SharpeningFragment::Removed.Raise(false); }, "drill loop"},
        {"destruction", [] { DestructionFragment::Removed.Raise(); }, "drill loop"},
        {"plaque", [] { DecayFragment::Removed.Raise(); }, "drill loop"},
    };
    SFXController& controller = Launch();
    for (const auto& c : cases) {
        c.raise();
        harness.Step();
        ASSERT_NE(controller.loopSource()->clip, nullptr) << c.what;
        EXPECT_EQ(controller.loopSource()->clip->name(), c.loop) << c.what;
    }
    // The same loop asked for again goes on rather than restarting.
    const size_t before = Loops().size();
    DecayFragment::Removed.Raise();
    DestructionFragment::Removed.Raise();
    EXPECT_EQ(Loops().size(), before);
    EXPECT_EQ(Loops(), (std::vector<std::string>{"foam loop", "paint loop", "drill loop"}));
}

TEST_F(SFXControllerTest, PullingADeadToothCreaksAtEachStepOfProgressCatchingUpOneStepAReport) {
    Launch();
    DeadTooth::RemovingStarted.Raise();
    // 0.15 gives the first creak and 0.2 is short of the next mark. 0.9 is past several marks, but
    // a report gives at most one creak, so three equal reports bring the count to 2, 3 and 4.
    const float reports[] = {0.1f, 0.15f, 0.2f, 0.9f, 0.9f, 0.9f};
    const int creaksAfter[] = {0, 1, 1, 2, 3, 4};
    for (size_t i = 0; i < std::size(reports); ++i) {
        DeadTooth::ProgressChanged.Raise(reports[i]);
        EXPECT_EQ(audio.Count("pull "), creaksAfter[i]) << "after " << reports[i];
    }
    // A new pull starts the steps again from nothing.
    DeadTooth::RemovingStarted.Raise();
    // 0.16 would be silent if the steps had not started over, just as 0.2 was after the first
    // creak.
    DeadTooth::ProgressChanged.Raise(0.16f);
    EXPECT_EQ(audio.Count("pull "), 5);
}

TEST_F(SFXControllerTest, TheRouletteTicksFifteenTimesATenthOfASecondApart) {
    Launch();
    SkinsController::SkinUnlockingStarted.Raise(SkinType::Tooth);
    // The first tick comes with the event, before any frame has passed.
    EXPECT_EQ(audio.Count("roulette jump"), 1);
    harness.StepSeconds(0.75f);
    const int midway = audio.Count("roulette jump");
    // Ticks at 0, 0.1, ... 0.7 s make eight by now; one either way is allowed for frame rounding.
    EXPECT_GE(midway, 7);
    EXPECT_LE(midway, 9);
    // The fifteenth tick is due 1.4 s after the start, so this runs well past it and would show a
    // sixteenth.
    harness.StepSeconds(2.0f);
    EXPECT_EQ(audio.Count("roulette jump"), 15);
}

struct StoredCase {
    // Doubles as the label in failure messages; the number written to the store is the value
    // field.
    const char* stored;  // nullptr: no key
    int value;
    bool on;
    int storedAfterToggle;
};

TEST_F(SFXControllerTest, TheStoredSwitchIsOnOnlyAtOneAndEachToggleStoresTheNewState) {
    const StoredCase cases[] = {{nullptr, 0, true, 0},
                                {"1", 1, true, 0},
                                {"0", 0, false, 1},
                                {"2", 2, false, 1},
                                {"-1", -1, false, 1}};
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        if (c.stored != nullptr) Prefs::SetInt(SFXController::prefsKey, c.value);
        std::vector<bool> announced;
        // The controller announces its state during Launch, so a later subscription would miss the
        // first entry.
        Subscription listening =
            SFXController::SoundEffectsEnabled.Subscribe([&](bool on) { announced.push_back(on); });
        SFXController& controller = Launch();
        EXPECT_EQ(controller.canPlay(), c.on) << (c.stored ? c.stored : "none");
        EXPECT_EQ(announced, std::vector<bool>{c.on});
        // One-shots and the loop play through separate sources, and the switch has to mute both.
        EXPECT_EQ(controller.source()->mute(), !c.on);
        EXPECT_EQ(controller.loopSource()->mute(), !c.on);
        SFXEnabledToggle::SfxToggled.Raise();
        EXPECT_EQ(Prefs::GetInt(SFXController::prefsKey, 99), c.storedAfterToggle);
        EXPECT_EQ(announced, (std::vector<bool>{c.on, !c.on}));
        EXPECT_EQ(controller.source()->mute(), c.on);
        Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(SFXControllerTest, SwitchedOffTheSoundsStillRunMutedAndSwitchingOnMakesTheRunningLoopHeard) {
    Prefs::SetInt(SFXController::prefsKey, 0);
    SFXController& controller = Launch();
    Tooth::ToothFixed.Raise(nullptr);
    for (int frame = 0; frame < 30; ++frame) {
        Hole::FillingUp.Raise();
        harness.Step();
    }
    // These two checks also fix the order in audio.played, so index 0 is the one-shot and index 1
    // the loop in the lines below.
    ASSERT_EQ(OneShots(), std::vector<std::string>{"tooth fixed"});
    ASSERT_EQ(Loops(), std::vector<std::string>{"foam loop"});
    EXPECT_EQ(audio.played[0].volume, 0.0f);
    const AudioVoice loopVoice = audio.played[1].voice;
    EXPECT_EQ(audio.volume(loopVoice), 0.0f);
    // The fade is computed as usual while muted: after 30 frames of requests it stands near 0.93,
    // though the voice itself is at zero.
    EXPECT_GT(controller.loopVolume(), 0.9f);

    SFXEnabledToggle::SfxToggled.Raise();
    EXPECT_TRUE(audio.IsPlaying(loopVoice));
    // No frame is stepped after the toggle, so the running voice has to take on the current fade
    // volume at once.
    EXPECT_FLOAT_EQ(audio.volume(loopVoice), controller.loopVolume());
    EXPECT_EQ(Loops().size(), 1u);
}

// Both fades cover a fixed share of the remaining distance per frame, so they slow down towards
// their end. At sixty frames a second the rise takes a twelfth of what is left: 0.083 after one
// frame, 0.160 after two, about 0.926 after thirty.
TEST_F(SFXControllerTest, TheLoopClosesOnFullAtFiveAndOnSilenceAtSevenPerSecondTurningAFifthOfASecondLate) {
    SFXController& controller = Launch();
    const float dt = GameHarness::frameTime;
    const int working = 30;
    for (int frame = 1; frame <= working; ++frame) {
        Hole::FillingUp.Raise();
        harness.Step();
        // What is left to full shrinks by 5 × frame time every frame.
        EXPECT_NEAR(controller.loopVolume(), 1 - std::pow(1 - 5 * dt, frame), 1e-4) << "frame " << frame;
    }
    // The requests stop: the volume goes on rising until a fifth of a second has passed since the last.
    int risingFrames = 0;
    float last = controller.loopVolume();
    for (;; ++risingFrames) {
        // The loop has no end of its own, so this stops the test after a second if the volume
        // never falls.
        ASSERT_LT(risingFrames, 60) << "the loop never turned down";
        harness.Step();
        // Leaving before last is updated keeps the highest volume in it, which the falling part
        // below starts from.
        if (controller.loopVolume() < last) break;
        last = controller.loopVolume();
    }
    // The frame of the last request counts too: its time is the first the timer ran.
    const float atLastRise = (risingFrames + 1) * dt;
    const float atTurn = atLastRise + dt;
    // Twelve frames make exactly 0.2 s, a value rounding can put on either side of the limit. With
    // the slack, the turn may fall on the twelfth or the thirteenth counted frame.
    EXPECT_LT(atLastRise, 0.2f + 1e-4f);
    EXPECT_GE(atTurn, 0.2f - 1e-4f);
    // From where it turned, the volume shrinks by 7 × frame time every frame.
    const float peak = last;
    for (int frame = 1; frame <= 40; ++frame) {
        // Checked before stepping, because the frame that ended the loop above was already the
        // first falling one.
        EXPECT_NEAR(controller.loopVolume(), peak * std::pow(1 - 7 * dt, frame), 1e-4) << "frame " << frame;
        harness.Step();
    }
}

struct LoopLine {
    std::string clip;
    std::string what;
    float volume;
};

// Picks the loop's lines out of the log in order and splits each into clip, event and volume; "SFX
// loop: drill loop fades in from 0.25" gives "drill loop", "fades in from" and 0.25. Other lines,
// one-shots included, are passed over.
std::vector<LoopLine> LoopLines(const LogCapture& log) {
    static const std::regex line(
        R"(SFX loop: (.+) (fades in from|faded in, volume|fades out from|faded out, volume) ([0-9.]+))");
    std::vector<LoopLine> found;
    for (const LogLine& logged : log.lines()) {
        if (!logged.text.starts_with("SFX loop: ")) continue;
        std::smatch parts;
        // A loop line in another wording fails the test but does not end the function, which
        // returns a value and so cannot use a fatal assertion. The match is then empty and the
        // line is left out.
        EXPECT_TRUE(std::regex_match(logged.text, parts, line)) << logged.text;
        if (!parts.empty()) found.push_back({parts[1], parts[2], std::stof(parts[3])});
    }
    return found;
}

TEST_F(SFXControllerTest, TheLogTellsTheLoopsStartsTurnsAndFadeEndsWithItsVolumeNotItsFrames) {
    Launch();
    // A long work, a short one, work again while the loop fades out, and another tool's loop.
    for (int frame = 0; frame < 120; ++frame) {
        DestructionFragment::Removed.Raise();
        harness.Step();
    }
    harness.StepSeconds(1.5f);
    // Three frames of work and the fifth of a second after them raise the volume to about 0.7, so
    // the loop turns down without ever being told as faded in.
    for (int frame = 0; frame < 3; ++frame) {
        DestructionFragment::Removed.Raise();
        harness.Step();
    }
    // The turn comes at about 0.2 s, so some 0.1 s of falling has passed and the loop is still
    // well above silence when the work returns.
    harness.StepSeconds(0.3f);
    DestructionFragment::Removed.Raise();
    harness.Step();
    // The other tool takes over in the middle of a rise, so the drill loop gets no fade-out line
    // of its own. A single request is enough: the paint loop rises for a fifth of a second and
    // then fades to silence.
    GoldenGrillsFragment::Removed.Raise();
    harness.StepSeconds(1.5f);

    const std::vector<LoopLine> lines = LoopLines(harness.log());
    const std::vector<std::string> expected = {
        "fades in from", "faded in, volume", "fades out from",   "faded out, volume",  // the long work
        "fades in from", "fades out from",                                             // the short one
        "fades in from",                                                               // again, fading out
        "fades in from", "fades out from",   "faded out, volume"};                     // the grill's loop
    std::vector<std::string> told;
    for (const LoopLine& line : lines) told.push_back(line.what);
    // Has to be fatal, since the checks below index the lines up to 9.
    ASSERT_EQ(told, expected);
    EXPECT_EQ(lines[0].volume, 0.0f);
    EXPECT_GE(lines[1].volume, 0.99f);
    EXPECT_GE(lines[2].volume, 0.99f);
    EXPECT_LE(lines[3].volume, 0.01f);
    EXPECT_LE(lines[4].volume, 0.01f);
    EXPECT_GT(lines[5].volume, lines[4].volume);
    EXPECT_LT(lines[6].volume, lines[5].volume) << "it was fading out when the work came back";
    EXPECT_GT(lines[6].volume, 0.01f);
    // The paint loop starts from the volume the drill loop had reached, not from zero.
    EXPECT_GE(lines[7].volume, lines[6].volume);
    EXPECT_LE(lines[9].volume, 0.01f);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].clip, i < 7 ? "drill loop" : "paint loop") << "line " << i;
}

TEST_F(SFXControllerTest, SwitchedOffTheLogTellsNoSoundSinceNoneIsHeard) {
    Prefs::SetInt(SFXController::prefsKey, 0);
    Launch();
    Tooth::ToothFixed.Raise(nullptr);
    StagesController::StageFinished.Raise(1, true, false);
    for (int frame = 0; frame < 60; ++frame) {
        DecayFragment::Removed.Raise();
        harness.Step();
    }
    harness.StepSeconds(1.5f);
    // Shows that sounds did run while muted, so a log without them means they were held back and
    // not that nothing happened.
    EXPECT_GT(audio.Count("chip "), 0);
    EXPECT_EQ(audio.Count("tooth fixed"), 1);
    for (const LogLine& logged : harness.log().lines())
        EXPECT_FALSE(logged.text.starts_with("SFX")) << logged.text;

    // Switched on, what plays from then on is told again.
    SFXEnabledToggle::SfxToggled.Raise();
    Tooth::ToothFixed.Raise(nullptr);
    EXPECT_TRUE(harness.log().Contains("SFX: tooth fixed"));
}

}  // namespace
