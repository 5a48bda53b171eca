/*
 * Runs the shipped game on a silent audio backend that writes down what it is asked to play. One
 * test checks that the sound config's clip references resolve; the other follows the start of the
 * game and raises button clicks, reading the effect from the play record and the saved
 * preferences. The recording backend must be current before the scenes load, because the theme and
 * the first client's sound are requested during start-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "settings/SFXConfig.h"
#include "settings/SFXController.h"
#include "support/GameHarness.h"

namespace {

// Keeps one text entry per request, such as "Theme loop" for a looping clip or "TapPositive muted"
// for a one-shot at zero volume.
class PlayedAudio : public SilentAudio {
public:
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        // A null clip is recorded as "?", so a request without a clip still leaves an entry.
        played.push_back((clip ? clip->name() : std::string("?")) + (loop ? " loop" : "") +
                         (volume > 0 ? "" : " muted"));
        return SilentAudio::Play(clip, volume, loop);
    }
    bool Has(const std::string& entry) const {
        return std::find(played.begin(), played.end(), entry) != played.end();
    }
    std::vector<std::string> played;
};

class ShippedSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::SetCurrent(&audio);
        PublisherSdk::SetCurrent(nullptr);
        std::string error;
        ASSERT_TRUE(GameContent::Load(MOLAR_CONTENT_DIR, &error)) << error;
        GameContent::RegisterScenes();
        ASSERT_TRUE(SceneManager::LoadSceneNow(GameContent::loaderSceneName));
        harness.Step(4);
    }
    void TearDown() override {
        // Scene objects are unloaded while the backend is still current, and only then is it taken
        // away.
        SceneManager::UnloadAll();
        Audio::SetCurrent(nullptr);
    }

    // Returns null when the canvas, the path or the button component is missing, which lets the
    // tests report it with an assertion.
    static Button* ButtonAt(const char* path) {
        GameObject* canvas = SceneManager::activeScene()->Find("Canvas");
        if (canvas == nullptr) return nullptr;
        Transform* found = canvas->transform().Find(path);
        return found != nullptr ? found->gameObject().GetComponent<Button>() : nullptr;
    }

    // Declared before the harness so that it is destroyed after it.
    PlayedAudio audio;
    GameHarness harness;
};

TEST_F(ShippedSoundsTest, EverySoundAHandlerPlaysNamesAClipOfTheBank) {
    const auto* config = GameContent::assets().Find<SFXConfig>("SFXConfig");
    ASSERT_NE(config, nullptr);
    for (const auto* list :
         {&config->plaquePeeled, &config->braceletAttached, &config->gemAttached, &config->decayPulling}) {
        // An empty list would pass the loop below without checking anything, so emptiness is a
        // failure of its own.
        EXPECT_FALSE(list->empty());
        for (const auto& clip : *list) EXPECT_NE(clip, nullptr);
    }
    for (const auto& clip :
         {config->foamLoop, config->drillLoop, config->paintLoop, config->toothFixed, config->tapPositive,
          config->tapNegative, config->patientChanging, config->stageSuccess, config->shopPurchase,
          config->rouletteJump, config->skinUnlocked})
        EXPECT_NE(clip, nullptr);
}

TEST_F(ShippedSoundsTest, TheGameStartsWithItsThemeAndANewClientAndItsButtonsAndSwitchesWork) {
    // Only errors fail here; warnings from start-up are tolerated.
    for (const LogLine& line : harness.log().lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(audio.Has("Theme loop")) << ::testing::PrintToString(audio.played);
    EXPECT_TRUE(audio.Has("PatientChanging"));

    Button* start = ButtonAt("MainMenu/StartGameButton");
    ASSERT_NE(start, nullptr);
    Button* sound = ButtonAt("OptionsWindow/Panel/SettingsSwitches/SFXEnabledToggle");
    ASSERT_NE(sound, nullptr);
    sound->onClick.Raise();
    // The fallback 99 tells a switch that never saved its state from one that saved 0.
    EXPECT_EQ(Prefs::GetInt(SFXController::prefsKey, 99), 0);
    // Clicked after effects were switched off: the tap still reaches the backend, but at zero
    // volume, hence the muted entry below.
    start->onClick.Raise();
    EXPECT_TRUE(audio.Has("TapPositive muted"));
    Button* music = ButtonAt("OptionsWindow/Panel/SettingsSwitches/MusicEnabledToggle");
    ASSERT_NE(music, nullptr);
    music->onClick.Raise();
    EXPECT_EQ(Prefs::GetInt("MusicEnabled", 99), 0);
}

}  // namespace
