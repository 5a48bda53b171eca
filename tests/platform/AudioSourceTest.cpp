/*
 * Checks AudioSource on a scene object, with SilentAudio as the current output so that voices end
 * by stepped time and their volumes can be read back. The fixture installs that output before each
 * test and removes it afterwards. A test that needs a voice id reads lastVoice directly after the
 * play call, before another play replaces it.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/GameHarness.h"

namespace {

class AudioSourceTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so audio and source are ready although they
    // are declared further down.
    AudioSourceTest() {
        Audio::SetCurrent(&audio);
        source.clip = AudioClip::Tone(440, 1);
    }
    // Members are destroyed in reverse order, so audio goes before the harness. Clearing the
    // current output first keeps later teardown from reaching a destroyed object.
    ~AudioSourceTest() override { Audio::SetCurrent(nullptr); }

    GameHarness harness;
    SilentAudio audio;
    GameObject& object = harness.EmptyScene().CreateGameObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> blip = AudioClip::Tone(880, 0.25f);
};

TEST_F(AudioSourceTest, PlaysItsClipForTheClipsLengthAndStops) {
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    harness.StepSeconds(1.1f);
    EXPECT_FALSE(source.isPlaying());
    source.loop = true;
    source.Play();
    harness.StepSeconds(3);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheClip) {
    source.Play();
    harness.StepSeconds(0.8f);
    source.Play();
    // 1.3 s after the first Play, the one-second clip would be over. It still plays because the
    // second Play began it anew at 0.8 s.
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.playCount(), 2);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheClipAndCountsAsPlaying) {
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    // Just past the blip's 0.25 s, while the one-second clip still has time left.
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(source.isPlaying());  // the clip goes on under the finished one-shot
    source.Stop();
    source.PlayOneShot(blip);
    EXPECT_TRUE(source.isPlaying());
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheOneShotsToo) {
    source.PlayOneShot(blip);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachWhatIsAlreadyPlaying) {
    source.SetVolume(0.8f);
    source.Play();
    const AudioVoice clipVoice = audio.lastVoice();
    source.PlayOneShot(blip, 0.5f);
    const AudioVoice shotVoice = audio.lastVoice();
    EXPECT_FLOAT_EQ(audio.volume(clipVoice), 0.8f);
    // The source's volume times the shot's own: 0.8 × 0.5 = 0.4. The shot's factor has to be kept
    // while it plays, since a later source volume of 0.5 must give 0.25.
    EXPECT_FLOAT_EQ(audio.volume(shotVoice), 0.4f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(audio.volume(clipVoice), 0);
    EXPECT_TRUE(source.isPlaying());  // muted, still keeping time
    source.SetMute(false);
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.volume(clipVoice), 0.5f);
    EXPECT_FLOAT_EQ(audio.volume(shotVoice), 0.25f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingItSilencesIt) {
    // A looping voice does not end by itself, so its silence below comes from the disabling or the
    // destruction.
    source.loop = true;
    source.Play();
    const AudioVoice first = audio.lastVoice();
    object.SetActive(false);
    EXPECT_FALSE(audio.IsPlaying(first));

    LogCapture capture;
    source.Play();
    EXPECT_TRUE(capture.Contains("AudioSource: cannot play on speaker, which is disabled"));
    EXPECT_FALSE(source.isPlaying());

    object.SetActive(true);
    source.Play();
    const AudioVoice second = audio.lastVoice();
    ASSERT_TRUE(audio.IsPlaying(second));
    Destroy(object);
    // One step lets the destruction go through before the voice is checked.
    harness.Step();
    EXPECT_FALSE(audio.IsPlaying(second));
}

}  // namespace
