/*
 * Tests the sound, music and haptics switches and the sound-request button from the outside. Each
 * test builds its components inside a ConstructionScope that closes before anything is clicked or
 * checked, then raises onClick and compares the shown sprite, the announced events or the value in
 * Prefs. The two sprites are told apart by address, so they are members of the fixture and outlive
 * the checks.
 */
#include <functional>

#include "SettingsFixture.h"
#include "platform/events/Subscription.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "settings/MusicController.h"
#include "settings/MusicEnabledToggle.h"
#include "settings/SFXButton.h"
#include "settings/SFXController.h"
#include "settings/SFXEnabledToggle.h"
#include "settings/ToggleHapticsButton.h"

namespace {

class SettingsSwitchesTest : public SettingsFixture {
protected:
    // Works for each switch type that has image, activeSprite and inactiveSprite. These are set
    // after AddComponent returns, so callers keep the whole call inside their ConstructionScope.
    template <class Toggle>
    Toggle& MakeToggle(const char* name) {
        GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<Button>();
        Image& shown = object.AddComponent<Image>();
        Toggle& toggle = object.AddComponent<Toggle>();
        toggle.image = &shown;
        toggle.activeSprite = &on;
        toggle.inactiveSprite = &off;
        return toggle;
    }
    static const Sprite* Shown(Component& toggle) { return toggle.GetComponent<Image>()->sprite(); }
    static void Click(Component& toggle) { toggle.GetComponent<Button>()->onClick.Raise(); }

    Sprite on{"on"};
    Sprite off{"off"};
};

TEST_F(SettingsSwitchesTest, TheSoundSwitchesShowWhatTheirControllerAnnouncesAndAClickSwitchesIt) {
    // Only the music key is stored. The sound key stays absent, so the checks after the first
    // frame cover the default (on) as well as a stored 0 (off).
    Prefs::SetInt(MusicController::prefsKey, 0);
    SFXEnabledToggle* sfxToggle = nullptr;
    MusicEnabledToggle* musicToggle = nullptr;
    SFXController* sfx = nullptr;
    MusicController* music = nullptr;
    {
        ConstructionScope construction(scene);
        // The switches are made before the controllers whose state they show.
        sfxToggle = &MakeToggle<SFXEnabledToggle>("SfxToggle");
        musicToggle = &MakeToggle<MusicEnabledToggle>("MusicToggle");
        sfx = &scene.CreateGameObject("SFX").AddComponent<SFXController>();
        music = &scene.CreateGameObject("Music").AddComponent<MusicController>();
    }
    harness.Step();
    EXPECT_TRUE(sfxToggle->currentlyActive());
    EXPECT_EQ(Shown(*sfxToggle), &on);
    EXPECT_FALSE(musicToggle->currentlyActive());
    EXPECT_EQ(Shown(*musicToggle), &off);

    Click(*sfxToggle);
    EXPECT_FALSE(sfx->canPlay());
    EXPECT_EQ(Shown(*sfxToggle), &off);
    Click(*musicToggle);
    EXPECT_TRUE(music->canPlay());
    EXPECT_EQ(Shown(*musicToggle), &on);
    // Each click has reached the store too: sound went from on to 0, music from off to 1.
    EXPECT_EQ(Prefs::GetInt(SFXController::prefsKey), 0);
    EXPECT_EQ(Prefs::GetInt(MusicController::prefsKey), 1);
}

TEST_F(SettingsSwitchesTest, AButtonAsksForTheSoundOfItsFirstFlagSet) {
    struct Case {
        bool positive, negative, purchase;
        const char* expected;
    };
    // The flags rank positive, negative, purchase. With all three set only "positive" may be
    // heard, and with none set nothing is.
    const Case cases[] = {
        {true, false, false, "positive"}, {true, true, true, "positive"},   {false, true, false, "negative"},
        {false, true, true, "negative"},  {false, false, true, "purchase"}, {false, false, false, ""},
    };
    std::string heard;
    // The handlers append rather than assign, so a button that raised two events would give
    // "positivenegative" and fail the comparison.
    Subscription positive = SFXButton::RequestPositiveSoundEffect.Subscribe([&] { heard += "positive"; });
    Subscription negative = SFXButton::RequestNegativeSoundEffect.Subscribe([&] { heard += "negative"; });
    Subscription purchase = SFXButton::RequestPurchaseSoundEffect.Subscribe([&] { heard += "purchase"; });
    for (const auto& c : cases) {
        SFXButton* marked = nullptr;
        {
            ConstructionScope construction(scene);
            GameObject& object = scene.CreateGameObject("Button");
            object.AddComponent<Button>();
            marked = &object.AddComponent<SFXButton>();
            marked->isPositive = c.positive;
            marked->isNegative = c.negative;
            marked->isPurchase = c.purchase;
        }
        heard.clear();
        Click(*marked);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(SettingsSwitchesTest, TheHapticsButtonStartsFromTheStoreOrTheDevicesSupportAndStoresEachClick) {
    struct Case {
        bool supported;
        bool hasKey;
        int stored;
        bool active;
        int storedAfterClick;
    };
    // Without a stored value the device's support decides; with one, the store wins, so a stored 1
    // is active even on an unsupported device. A stored 2 counts as off, and the click after it
    // stores 1.
    const Case cases[] = {
        {true, false, 0, true, 0}, {false, false, 0, false, 1}, {true, true, 0, false, 1},
        {false, true, 1, true, 0}, {true, true, 2, false, 1},
    };
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        if (c.hasKey) Prefs::SetInt(ToggleHapticsButton::prefsKey, c.stored);
        RecordingHaptics device(c.supported);
        Haptics::SetCurrent(&device);
        std::vector<bool> told;
        Subscription listening =
            ToggleHapticsButton::HapticsToggled.Subscribe([&](bool on) { told.push_back(on); });
        ToggleHapticsButton* button = nullptr;
        {
            ConstructionScope construction(scene);
            button = &MakeToggle<ToggleHapticsButton>("Haptics");
        }
        EXPECT_EQ(button->currentlyActive(), c.active);
        EXPECT_EQ(Shown(*button), c.active ? &on : &off);
        // Showing the starting state is not announced; only the click is, once and with the new
        // value.
        EXPECT_TRUE(told.empty());
        Click(*button);
        EXPECT_EQ(told, std::vector<bool>{!c.active});
        // The fallback of 99 tells a missing key apart from a stored 0.
        EXPECT_EQ(Prefs::GetInt(ToggleHapticsButton::prefsKey, 99), c.storedAfterClick);
        EXPECT_EQ(Shown(*button), c.active ? &off : &on);
        // device ends with this round, so the fixture's haptics must be current again before it is
        // destroyed.
        Haptics::SetCurrent(&haptics);
    }
}

}  // namespace
