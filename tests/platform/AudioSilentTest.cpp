/*
 * Checks SilentAudio, which makes no sound and tells from elapsed time whether a voice would still
 * be playing. The tests move time on by stepping the harness and then ask IsPlaying.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "support/GameHarness.h"

namespace {

class AudioSilentTest : public testing::Test {
protected:
    GameHarness harness;
    SilentAudio audio;
    std::shared_ptr<AudioClip> halfSecond = AudioClip::Tone(440, 0.5f);
};

TEST_F(AudioSilentTest, AVoicePlaysForItsClipsLengthOfGameTime) {
    harness.Step();
    const AudioVoice voice = audio.Play(halfSecond, 1, false);
    ASSERT_NE(voice, 0);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // Checked at 0.45 s and again at 0.55 s, so the end at 0.5 s has some room for whole frames on
    // either side.
    harness.StepSeconds(0.45f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    harness.StepSeconds(0.1f);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSilentTest, ALoopPlaysUntilStopped) {
    const AudioVoice voice = audio.Play(halfSecond, 1, true);
    harness.StepSeconds(2);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSilentTest, SoundKeepsRealTimeWhenTheGameIsSlowed) {
    const AudioVoice voice = audio.Play(halfSecond, 1, false);
    // At scale 0 the scaled game time stands still, so only unscaled time can end the voice.
    Time::SetTimeScale(0);
    harness.StepSeconds(0.6f);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(AudioSilentTest, VoicesAreSeparateAndCountedForTests) {
    const AudioVoice first = audio.Play(halfSecond, 0.5f, false);
    const AudioVoice second = audio.Play(AudioClip::Noise(2), 2.0f, false);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(audio.volume(first), 0.5f);
    EXPECT_FLOAT_EQ(audio.volume(second), 1.0f);  // clamped
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_EQ(audio.playCount(), 2);
    EXPECT_EQ(audio.lastClipName(), "Noise");
    // A null clip gets 0, the id for no voice.
    EXPECT_EQ(audio.Play(nullptr, 1, false), 0);
}

TEST_F(AudioSilentTest, AResetEngineClockEndsEveryVoice) {
    harness.StepSeconds(1);
    const AudioVoice looping = audio.Play(halfSecond, 1, true);
    harness.Step();
    // The voice began more than a second into the old clock. It loops and so has no end of its
    // own, which leaves the reset as the only thing that can end it.
    Engine::Reset();
    EXPECT_FALSE(audio.IsPlaying(looping));
}

}  // namespace
