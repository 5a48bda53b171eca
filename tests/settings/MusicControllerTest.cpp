/*
 * Launches a MusicController against the fixture's recording audio and checks that one looping
 * theme starts and survives every toggle. The switch is driven by a stored integer before Launch
 * and by the MusicToggle event after it; the tests read the result from the store, the
 * announcements, the voice's volume and the log.
 */
#include "SettingsFixture.h"
#include "platform/events/Subscription.h"
#include "settings/MusicController.h"
#include "settings/MusicEnabledToggle.h"

namespace {

class MusicControllerTest : public SettingsFixture {
protected:
    MusicController& Launch() {
        MusicController* made = nullptr;
        {
            ConstructionScope construction(scene);
            made = &scene.CreateGameObject("Music").AddComponent<MusicController>();
        }
        harness.Step();
        return *made;
    }
};

TEST_F(MusicControllerTest, TheThemeLoopsFromTheFirstFrame) {
    Launch();
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].clip, "theme");
    EXPECT_TRUE(audio.played[0].loop);
    EXPECT_GT(audio.played[0].volume, 0.0f);
}

TEST_F(MusicControllerTest, TheStoredSwitchIsOnOnlyAtOneAndEachToggleStoresItMutingWithoutStopping) {
    struct Case {
        bool hasKey;
        int stored;
        bool on;
        int storedAfterToggle;
    };
    // A missing key counts as on, but a stored value does so only when it is 1. The toggle writes
    // back a plain 0 or 1, so a stored 2 reads as off and becomes 1.
    const Case cases[] = {{false, 0, true, 0}, {true, 1, true, 0}, {true, 0, false, 1}, {true, 2, false, 1}};
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        if (c.hasKey) Prefs::SetInt(MusicController::prefsKey, c.stored);
        audio.played.clear();
        std::vector<bool> announced;
        // Listening starts before Launch because the state is first announced while the controller
        // starts.
        Subscription listening =
            MusicController::MusicEnabled.Subscribe([&](bool on) { announced.push_back(on); });
        MusicController& controller = Launch();
        EXPECT_EQ(controller.canPlay(), c.on);
        EXPECT_EQ(announced, std::vector<bool>{c.on});
        ASSERT_EQ(audio.played.size(), 1u);
        const AudioVoice theme = audio.played[0].voice;
        EXPECT_EQ(audio.volume(theme) > 0, c.on);

        MusicEnabledToggle::MusicToggle.Raise();
        // The fallback 99 is neither state, so a toggle that stored nothing fails here.
        EXPECT_EQ(Prefs::GetInt(MusicController::prefsKey, 99), c.storedAfterToggle);
        EXPECT_EQ(announced, (std::vector<bool>{c.on, !c.on}));
        EXPECT_EQ(audio.volume(theme) > 0, !c.on);
        EXPECT_TRUE(audio.IsPlaying(theme));
        EXPECT_EQ(audio.played.size(), 1u) << "the theme goes on rather than restarting";
        Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(MusicControllerTest, EachRefreshLogsTheSourceAndItsMuteState) {
    Launch();
    MusicEnabledToggle::MusicToggle.Raise();
    // This line comes from the launch, with the music on by default; the muted one below comes
    // from the toggle.
    EXPECT_TRUE(harness.log().Contains("RefreshAudioSource:Music,muteFalse"));
    EXPECT_TRUE(harness.log().Contains("RefreshAudioSource:Music,muteTrue"));
}

}  // namespace
