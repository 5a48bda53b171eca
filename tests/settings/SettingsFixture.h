/*
 * Sets up a scene for sound and vibration tests that need neither a speaker nor a device. SetUp
 * fills both configs with clips of zero samples, binds them in the container handed to the scene,
 * and makes the recording audio and haptics current. A test then makes its components, triggers
 * them and reads back what was recorded. TearDown clears both current pointers before the members
 * are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/di/Container.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "settings/MusicConfig.h"
#include "settings/SFXConfig.h"
#include "support/GameHarness.h"

// Silent audio that also writes down every clip it was asked to play, with its volume and whether it loops.
class RecordingAudio : public SilentAudio {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
        AudioVoice voice;
    };

    // The base call comes first because the voice it returns goes into the record. A null clip is
    // recorded under an empty name.
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        const AudioVoice voice = SilentAudio::Play(clip, volume, loop);
        played.push_back({clip ? clip->name() : "", volume, loop, voice});
        return voice;
    }

    int Count(const std::string& prefix) const {
        int count = 0;
        // With position 0, rfind can match only at the start of the name, so "chip" counts both
        // "chip 1" and "chip 3". An empty prefix counts every play.
        for (const Played& p : played) count += p.clip.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<Played> played;
};

// A scene with a record of named clips for every sound (variants named "chip 1", "chip 2", ...), the
// recording audio and recording haptics in place; components are made by the tests inside Build().
class SettingsFixture : public ::testing::Test {
protected:
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
        // At 44100 samples per second the default 0.5 s gives 22050 zero samples.
        return AudioClip::FromSamples(name, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 0), 1,
                                      44100);
    }

    void SetUp() override {
        sfx.plaquePeeled = {Clip("chip 1", 0.05f), Clip("chip 2", 0.05f), Clip("chip 3", 0.05f)};
        sfx.braceletAttached = {Clip("bracelet 1"), Clip("bracelet 2")};
        sfx.gemAttached = {Clip("gem 1"), Clip("gem 2")};
        sfx.decayPulling = {Clip("pull 1"), Clip("pull 2")};
        sfx.foamLoop = Clip("foam loop", 2);
        sfx.drillLoop = Clip("drill loop", 2);
        sfx.paintLoop = Clip("paint loop", 2);
        sfx.toothFixed = Clip("tooth fixed");
        sfx.tapPositive = Clip("tap positive");
        sfx.tapNegative = Clip("tap negative");
        sfx.patientChanging = Clip("patient changing");
        sfx.stageSuccess = Clip("stage success");
        sfx.shopPurchase = Clip("shop purchase");
        sfx.rouletteJump = Clip("roulette jump", 0.03f);
        sfx.skinUnlocked = Clip("skin unlocked");
        music.theme = Clip("theme", 30);
        container.BindInstance<SFXConfig>(&sfx);
        container.BindInstance<MusicConfig>(&music);
        scene.SetContainer(&container);
        Audio::SetCurrent(&audio);
        Haptics::SetCurrent(&haptics);
    }

    void TearDown() override {
        Audio::SetCurrent(nullptr);
        Haptics::SetCurrent(nullptr);
    }

    SFXConfig sfx;
    MusicConfig music;
    Container container;
    RecordingAudio audio;
    RecordingHaptics haptics;
    // Declared after the audio and haptics, so it is destroyed before them and its engine reset
    // runs while both still exist. The scene reference below is taken from it and must follow it.
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
};
