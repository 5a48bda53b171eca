/*
 * Raises the static events of the treatments and compares the haptic kinds a recording device was
 * asked to play with an expected sequence. Launch builds one HapticFeedbackController in the
 * fixture's scene and runs its first frame; pulses caused after that land in the fixture's
 * haptics.played list. The stored switch, the device and the config values are therefore put in
 * place before Launch. Plaque and grill pulses are limited by time, so their tests step frames,
 * while hole and pull pulses are limited by progress and are driven by reports alone.
 */
#include <functional>

#include "SettingsFixture.h"
#include "settings/HapticFeedbackConfig.h"
#include "settings/HapticFeedbackController.h"
#include "settings/ToggleHapticsButton.h"
#include "teeth/Tooth.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/engraving/GemView.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/SharpeningFragment.h"

namespace {

using K = HapticKind;

class HapticFeedbackControllerTest : public SettingsFixture {
protected:
    // The frequency fields stay at the config's own defaults here, and the tests that do not set
    // them count on those: about 0.1 s between plaque or grill pulses, and 0.1 of progress between
    // hole or pull pulses.
    void SetUp() override {
        SettingsFixture::SetUp();
        // Every pattern told apart, so a test sees which rule played.
        config.plaqueFragmentRemoved = K::Selection;
        config.holeProgressed = K::Success;
        config.decayRemovingStarted = K::Warning;
        config.toothFixed = K::Failure;
        config.bracesBasePlaced = K::LightImpact;
        config.engravingGemAttached = K::MediumImpact;
        config.goldernGrillsProgressed = K::HeavyImpact;
        config.sharpeningPeelingRight = K::Success;
        config.sharpeningPeelingWrong = K::Failure;
        container.BindInstance<HapticFeedbackConfig>(&config);
    }

    HapticFeedbackController& Launch() {
        HapticFeedbackController* made = nullptr;
        {
            ConstructionScope construction(scene);
            made = &scene.CreateGameObject("Haptics").AddComponent<HapticFeedbackController>();
        }
        harness.Step();
        return *made;
    }

    // Bound by address, so it has to live as long as the controller uses it, and a test body can
    // still change a value before Launch.
    HapticFeedbackConfig config;
};

TEST_F(HapticFeedbackControllerTest, EachTreatmentMomentPlaysItsPattern) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<K> expected;
    };
    const Case cases[] = {
        {"plaque", [] { DecayFragment::Removed.Raise(); }, {K::Selection}},
        {"tooth fixed", [] { Tooth::ToothFixed.Raise(nullptr); }, {K::Failure}},
        {"removal started", [] { DeadTooth::RemovingStarted.Raise(); }, {K::Warning}},
        {"hole", [] { Hole::ProgressChanged.Raise(0.5f); }, {K::Success}},
        {"brace", [] { Braces::Attached.Raise(); }, {K::LightImpact}},
        {"gem", [] { GemView::Attached.Raise(); }, {K::MediumImpact}},
        {"grill", [] { GoldenGrills::ProgressChanged.Raise(); }, {K::HeavyImpact}},
        {"peeled right", [] { SharpeningFragment::Removed.Raise(true); }, {K::Success}},
        {"peeled wrong", [] { SharpeningFragment::Removed.Raise(false); }, {K::Failure}},
    };
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        HapticFeedbackController& controller = Launch();
        // Drops whatever the launch itself may have played, so the comparison sees this one
        // event's pulses.
        haptics.played.clear();
        c.raise();
        EXPECT_EQ(haptics.played, c.expected) << c.what;
        // The old controller has to be gone before the next Launch: two of them hearing the same
        // static event would both play, and the expected single pulse would come twice.
        Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(HapticFeedbackControllerTest, PlaqueAndGrillsPulseAtMostOncePerTheirGap) {
    Launch();
    for (int frame = 0; frame < 120; ++frame) {  // two seconds
        DecayFragment::Removed.Raise();
        GoldenGrills::ProgressChanged.Raise();
        harness.Step();
    }
    const auto count = [&](K kind) { return std::count(haptics.played.begin(), haptics.played.end(), kind); };
    // With a gap of 0.1 s and sixty frames a second, a pulse comes every six frames, or every
    // seven when rounding makes the timer just miss. That gives 120 / 6 = 20 pulses, or 18 at
    // frames 0, 7, ... 119.
    EXPECT_GE(count(K::Selection), 18);
    EXPECT_LE(count(K::Selection), 20);
    EXPECT_GE(count(K::HeavyImpact), 18);
    EXPECT_LE(count(K::HeavyImpact), 20);
}

TEST_F(HapticFeedbackControllerTest, APullFeelsHeavyAtItsEndsMediumBetweenAndLightInTheMiddle) {
    Launch();
    DeadTooth::RemovingStarted.Raise();
    haptics.played.clear();
    // Marks lie at each tenth and a report must exceed one to pulse, so the pulses come at 0.11,
    // 0.21, ... 0.91. That makes nine, since progress ends at 1.0 without going above it: heavy
    // for the first and last, light for the fourth to sixth, medium for the others.
    for (int p = 1; p <= 100; ++p) DeadTooth::ProgressChanged.Raise(p / 100.0f);
    const std::vector<K> expected = {K::HeavyImpact,  K::MediumImpact, K::MediumImpact,
                                     K::LightImpact,  K::LightImpact,  K::LightImpact,
                                     K::MediumImpact, K::MediumImpact, K::HeavyImpact};
    EXPECT_EQ(haptics.played, expected);
}

TEST_F(HapticFeedbackControllerTest, APullStepPlaysOnlyAboveItsMarkAndOneStepAReport) {
    Launch();
    DeadTooth::RemovingStarted.Raise();
    haptics.played.clear();
    DeadTooth::ProgressChanged.Raise(0.1f);  // exactly the first mark
    EXPECT_TRUE(haptics.played.empty());
    // 0.95 is beyond nine marks at once, yet a report moves the pull by one step, so the two equal
    // reports give the first step's heavy and then the second step's medium.
    DeadTooth::ProgressChanged.Raise(0.95f);
    DeadTooth::ProgressChanged.Raise(0.95f);
    EXPECT_EQ(haptics.played, (std::vector<K>{K::HeavyImpact, K::MediumImpact}));
    // A new pull starts from the first mark again.
    DeadTooth::RemovingStarted.Raise();
    DeadTooth::ProgressChanged.Raise(0.11f);
    EXPECT_EQ(haptics.played, (std::vector<K>{K::HeavyImpact, K::MediumImpact, K::Warning, K::HeavyImpact}));
}

TEST_F(HapticFeedbackControllerTest, AHolePulsesWhenItsProgressMovedFarEitherWayButNotWhenFull) {
    Launch();
    // Distance is measured from the last pulse, starting at 0: 0.11 pulses, 0.15 is only 0.04
    // further, 0.3 is 0.19 further and pulses. 1.0 is far enough but full, so it stays silent, and
    // the drop to 0.1 pulses again because direction does not matter.
    const float reports[] = {0.05f, 0.11f, 0.15f, 0.3f, 1.0f, 0.1f};
    const int pulsesAfter[] = {0, 1, 1, 2, 2, 3};
    for (size_t i = 0; i < std::size(reports); ++i) {
        Hole::ProgressChanged.Raise(reports[i]);
        EXPECT_EQ(static_cast<int>(haptics.played.size()), pulsesAfter[i]) << "after " << reports[i];
    }
}

TEST_F(HapticFeedbackControllerTest, SwitchedOffNothingPlaysAndNoStepMovesButTheTimersRunOn) {
    Prefs::SetInt(ToggleHapticsButton::prefsKey, 0);
    HapticFeedbackController& controller = Launch();
    EXPECT_FALSE(controller.currentlyActive());
    DeadTooth::RemovingStarted.Raise();
    // If these silent reports moved the pull, four marks would lie behind it and the next pulse
    // would be the fifth, a light one. The heavy impact expected below proves it still stands at
    // the first.
    for (int p = 1; p <= 50; ++p) DeadTooth::ProgressChanged.Raise(p / 100.0f);
    Hole::ProgressChanged.Raise(0.5f);
    DecayFragment::Removed.Raise();
    EXPECT_TRUE(haptics.played.empty());

    ToggleHapticsButton::HapticsToggled.Raise(true);
    // The pull's step did not move while off, so the next report finds the first mark.
    DeadTooth::ProgressChanged.Raise(0.55f);
    Hole::ProgressChanged.Raise(0.05f);  // no further than 0.1 from where the hole last pulsed: 0
    // No frame passes between the removal raised while off and this one, so its pulse also shows
    // that a silenced removal does not hold back the next.
    DecayFragment::Removed.Raise();
    EXPECT_EQ(haptics.played, (std::vector<K>{K::HeavyImpact, K::Selection}));
}

TEST_F(HapticFeedbackControllerTest, StoredTwoOrAnUnsupportedDeviceWithoutAKeyReadsOff) {
    struct Case {
        bool supported;
        bool hasKey;
        int stored;
        bool active;
    };
    // Device support decides only when no key is stored. A stored value wins over it: 1 is on even
    // on an unsupported device, and 0 and 2 are off even on a supported one.
    const Case cases[] = {{true, false, 0, true},
                          {false, false, 0, false},
                          {true, true, 2, false},
                          {false, true, 1, true},
                          {true, true, 0, false}};
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        if (c.hasKey) Prefs::SetInt(ToggleHapticsButton::prefsKey, c.stored);
        RecordingHaptics device(c.supported);
        Haptics::SetCurrent(&device);
        HapticFeedbackController& controller = Launch();
        EXPECT_EQ(controller.currentlyActive(), c.active);
        Destroy(controller.gameObject());
        harness.Step();
        // The device is a local of this loop body, so the fixture's recorder must be current again
        // before it goes out of scope.
        Haptics::SetCurrent(&haptics);
    }
}

TEST_F(HapticFeedbackControllerTest, EachRateLimitFollowsItsOwnAuthoredValue) {
    config.plaqueFrequency = 0.25f;
    config.goldernGrillHapticsFrequency = 0.5f;
    config.holeFrequency = 0.3f;
    config.decayToothHapticsFrequency = 0.2f;
    Launch();
    const float dt = GameHarness::frameTime;

    // The timed ones: work every frame for three seconds, and note the frame of each pulse.
    std::vector<int> plaqueFrames, grillFrames;
    for (int frame = 0; frame < 180; ++frame) {
        haptics.played.clear();
        DecayFragment::Removed.Raise();
        GoldenGrills::ProgressChanged.Raise();
        for (K kind : haptics.played) (kind == K::Selection ? plaqueFrames : grillFrames).push_back(frame);
        harness.Step();
    }
    struct Timed {
        const char* what;
        const std::vector<int>& frames;
        float gap;
    };
    for (const Timed& t : {Timed{"plaque", plaqueFrames, 0.25f}, Timed{"grill", grillFrames, 0.5f}}) {
        ASSERT_GE(t.frames.size(), 2u) << t.what;
        for (size_t i = 1; i < t.frames.size(); ++i) {
            const float apart = (t.frames[i] - t.frames[i - 1]) * dt;
            EXPECT_GE(apart, t.gap - 1e-4f) << t.what << " pulse " << i;
            // A pulse can only fall on a frame, so it may come up to one frame after its gap has
            // run out; the 1e-4 absorbs float rounding.
            EXPECT_LE(apart, t.gap + dt + 1e-4f) << t.what << " pulse " << i << " came late";
        }
    }

    // The ones by progress: a hole and a pull reported in hundredths.
    haptics.played.clear();
    std::vector<int> holeAt, pullAt;
    for (int p = 1; p <= 100; ++p) {
        const size_t before = haptics.played.size();
        Hole::ProgressChanged.Raise(p / 100.0f);
        if (haptics.played.size() > before) holeAt.push_back(p);
    }
    DeadTooth::RemovingStarted.Raise();
    for (int p = 1; p <= 100; ++p) {
        const size_t before = haptics.played.size();
        DeadTooth::ProgressChanged.Raise(p / 100.0f);
        if (haptics.played.size() > before) pullAt.push_back(p);
    }
    // The hole counts from where it last pulsed, so each pulse lands a hundredth later than a
    // multiple of 0.3 would: 0.31, then above 0.61, then above 0.92.
    EXPECT_EQ(holeAt, (std::vector<int>{31, 62, 93}));
    // The pull has fixed marks at multiples of 0.2, so the overshoot does not add up, and the mark
    // at 1.0 is never exceeded.
    EXPECT_EQ(pullAt, (std::vector<int>{21, 41, 61, 81}));
}

}  // namespace
