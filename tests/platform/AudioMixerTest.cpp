/*
 * Runs MixerAudio on SDL's dummy driver, and on a driver name that cannot open, to check voices,
 * the channel limit, streaming and the silent fallback. Each test picks its driver before
 * constructing MixerAudio, because SDL takes the choice from the environment when it opens audio.
 * That variable belongs to the whole process, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "PrefsTempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudio.h"
#include "support/GameHarness.h"

namespace {

// Picks SDL's audio driver for one test: "dummy" always opens and plays into nothing.
class AudioMixerTest : public testing::Test {
protected:
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void TearDown() override {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (_saved)
            setenv("SDL_AUDIODRIVER", _saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    GameHarness harness;
    // Five seconds long, so that it does not run out by itself while a test is checking it.
    std::shared_ptr<AudioClip> tone = AudioClip::Tone(440, 5);

private:
    // Read at construction, before a test body can change the variable, and copied because a later
    // setenv may invalidate the pointer from getenv.
    std::optional<std::string> _saved = std::getenv("SDL_AUDIODRIVER")
                                            ? std::optional<std::string>(std::getenv("SDL_AUDIODRIVER"))
                                            : std::nullopt;
};

TEST_F(AudioMixerTest, PlaysAndStopsOnADevice) {
    UseDriver("dummy");
    MixerAudio audio;
    const AudioVoice first = audio.Play(tone, 0.5f, false);
    ASSERT_FALSE(audio.silent());
    ASSERT_NE(first, 0);
    const AudioVoice second = audio.Play(AudioClip::Noise(5), 1, true);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(second));
}

// A short clip of a file is read whole on its first play; a long one (the theme) is read as it plays.
TEST_F(AudioMixerTest, ALongClipOfAFileIsStreamedAndAShortOneReadWhole) {
    UseDriver("dummy");
    PrefsTempDir dir;
    const std::string shortPath = (dir.path() / "Tap.wav").string();
    const std::string longPath = (dir.path() / "Theme.wav").string();
    ASSERT_TRUE(AudioClip::Tone(440, 1)->SaveWav(shortPath));
    // One second over the limit puts this clip on the streamed side, while the one-second tap
    // stays under it.
    ASSERT_TRUE(AudioClip::Tone(220, MixerAudio::streamedSeconds + 1)->SaveWav(longPath));
    const auto shortClip = AudioClip::Load(shortPath);
    const auto longClip = AudioClip::Load(longPath);
    ASSERT_TRUE(shortClip && longClip);
    MixerAudio audio;
    const AudioVoice tap = audio.Play(shortClip, 1, false);
    const AudioVoice theme = audio.Play(longClip, 1, true);
    ASSERT_FALSE(audio.silent());
    EXPECT_TRUE(audio.IsPlaying(tap));
    EXPECT_TRUE(audio.IsPlaying(theme));
    EXPECT_TRUE(shortClip->inMemory());
    EXPECT_FALSE(longClip->inMemory());
}

TEST_F(AudioMixerTest, RunsOutOfChannelsWithoutStoppingWhatPlays) {
    UseDriver("dummy");
    MixerAudio audio;
    for (int i = 0; i < MixerAudio::channelCount; ++i) ASSERT_NE(audio.Play(tone, 1, false), 0);
    // With all channels taken, Play returns 0, the value for no voice, instead of ending an older
    // one.
    EXPECT_EQ(audio.Play(tone, 1, false), 0);
}

TEST_F(AudioMixerTest, WithoutADeviceItLogsOnceAndKeepsTimeSilently) {
    UseDriver("no-such-driver");
    LogCapture capture;
    MixerAudio audio;
    const AudioVoice voice = audio.Play(AudioClip::Tone(440, 0.5f), 1, false);
    // A second attempt, which must not log the missing device again.
    audio.Play(tone, 1, false);
    EXPECT_TRUE(audio.silent());
    int warnings = 0;
    for (const LogLine& line : capture.lines())
        if (line.text.starts_with("Audio: no sound device")) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // With no device the voice ends by stepped time: 0.6 s is past the end of the 0.5 s clip.
    harness.StepSeconds(0.6f);
    EXPECT_FALSE(audio.IsPlaying(voice));
}

}  // namespace
