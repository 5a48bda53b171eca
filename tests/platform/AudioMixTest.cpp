/*
 * Checks AudioMix by its numbers: short clips go in through Start, Mix fills a stereo buffer, and
 * the result is compared sample by sample. Each Mix call moves the playing voices on by the frames
 * asked for, so the sequence of Mixed calls is the clock of a test, and IsPlaying is read between
 * calls to see what has ended. The streaming test runs two mixers in step, one over samples held
 * in memory and one over a file, and expects equal blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "PrefsTempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMix.h"

namespace {

constexpr int rate = 8000;

// The default frequency equals the rate of most mixers here, so clip frames map one to one onto
// output frames and the expected values need no resampling.
std::shared_ptr<AudioClip> Clip(std::vector<int16_t> samples, int channels = 1, int frequency = rate) {
    return AudioClip::FromSamples("clip", std::move(samples), channels, frequency);
}

// Left and right of each frame mixed.
std::vector<int16_t> Mixed(AudioMix& mix, int frames) {
    // Filled with a value that is not silence, so a frame that Mix leaves unwritten shows up
    // instead of passing as zero.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    mix.Mix(out.data(), frames);
    return out;
}

// Frames are interleaved left, right, so the even positions are the left side.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

TEST(AudioMixTest, VoicesAddAtTheirVolumesAndAOneShotEndsAfterItsLastFrame) {
    struct Voice {
        std::vector<int16_t> samples;
        float volume;
        bool loop;
    };
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        std::vector<int16_t> left;  // over six frames
        bool firstStillPlays;
    };
    // In the clipping case 30000 + 30000 makes 60000, so the sum has to be formed in a type wider
    // than 16 bits and limited to 32767 afterwards. The muted clip has seven frames against six
    // mixed, so one is still to come when IsPlaying is asked.
    const Case cases[] = {
        {"a one-shot at half volume, then silence", {{{1000, 2000, 3000}, 0.5f, false}}, {500, 1000, 1500, 0, 0, 0},
         false},
        {"a loop comes round again", {{{100, 200, 300}, 1, true}}, {100, 200, 300, 100, 200, 300}, true},
        {"two voices add", {{{1000, 1000}, 1, false}, {{500, 500, 500}, 1, false}}, {1500, 1500, 500, 0, 0, 0},
         false},
        {"a sum beyond 16 bits is clipped", {{{30000, -30000}, 1, false}, {{30000, -30000}, 1, false}},
         {32767, -32768, 0, 0, 0, 0}, false},
        {"muted, a voice plays on unheard", {{{1000, 1000, 1000, 1000, 1000, 1000, 1000}, 0, false}},
         {0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMix mix(rate, 4);
        // Voice ids start at 1, which makes the first voice of a case the one asked about after
        // mixing.
        for (size_t i = 0; i < c.voices.size(); ++i)
            ASSERT_TRUE(mix.Start(static_cast<AudioVoice>(i + 1), Clip(c.voices[i].samples), c.voices[i].volume,
                                  c.voices[i].loop));
        const std::vector<int16_t> out = Mixed(mix, 6);
        EXPECT_EQ(Left(out), c.left);
        for (size_t i = 0; i < out.size(); i += 2) EXPECT_EQ(out[i], out[i + 1]) << "a mono clip on both sides";
        EXPECT_EQ(mix.IsPlaying(1), c.firstStillPlays);
    }
}

TEST(AudioMixTest, StereoKeepsItsSidesAndAClipAtHalfTheRateLastsTwiceAsLong) {
    AudioMix mix(rate, 4);
    ASSERT_TRUE(mix.Start(1, Clip({1000, -1000, 3000, -3000}, 2), 1, false));
    EXPECT_EQ(Mixed(mix, 3), (std::vector<int16_t>{1000, -1000, 3000, -3000, 0, 0}));

    // The clip advances half a frame for each output frame, through positions 0, 0.5, 1, 1.5, 2
    // and 2.5. Its three frames therefore fill six, and the seventh is silent.
    AudioMix twiceTheRate(2 * rate, 4);
    ASSERT_TRUE(twiceTheRate.Start(1, Clip({0, 1000, 2000}), 1, false));
    // Halfway between its frames, and its last frame held to its end.
    EXPECT_EQ(Left(Mixed(twiceTheRate, 7)), (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2000, 0}));
    EXPECT_FALSE(twiceTheRate.IsPlaying(1));
}

TEST(AudioMixTest, StopAndVolumeTakeEffectFromTheNextFramesAndChannelsRunOut) {
    AudioMix mix(rate, 2);
    // All samples are equal, so the sums below depend on which voices play and how loudly, not on
    // their positions.
    const std::vector<int16_t> steady(100, 1000);
    ASSERT_TRUE(mix.Start(1, Clip(steady), 1, true));
    ASSERT_TRUE(mix.Start(2, Clip(steady), 1, true));
    EXPECT_FALSE(mix.Start(3, Clip(steady), 1, false)) << "no channel is free";
    EXPECT_FALSE(mix.IsPlaying(3));
    EXPECT_EQ(Left(Mixed(mix, 2)), (std::vector<int16_t>{2000, 2000}));
    mix.SetVolume(2, 0.25f);
    // The first voice gives 1000 and the second 1000 × 0.25 = 250.
    EXPECT_EQ(Left(Mixed(mix, 2)), (std::vector<int16_t>{1250, 1250}));
    mix.Stop(1);
    EXPECT_FALSE(mix.IsPlaying(1));
    EXPECT_EQ(Left(Mixed(mix, 2)), (std::vector<int16_t>{250, 250}));
    // The stopped voice's channel is free again; the new voice is not the old one.
    ASSERT_TRUE(mix.Start(3, Clip(steady), 1, false));
    EXPECT_FALSE(mix.IsPlaying(1));
    mix.StopAll();
    EXPECT_FALSE(mix.IsPlaying(2));
    EXPECT_FALSE(mix.IsPlaying(3));
    EXPECT_EQ(Left(Mixed(mix, 2)), (std::vector<int16_t>{0, 0}));
}

// A clip streamed from its file mixes to the very same output as the clip held whole: over block ends,
// through a loop's seam, at another rate, to a one-shot's end.
TEST(AudioMixTest, AStreamedClipMixesAsTheClipHeldWhole) {
    PrefsTempDir dir;
    const std::string path = (dir.path() / "long.wav").string();
    // Two full blocks and a part of one, so the clip crosses block ends and also finishes inside a
    // block.
    const size_t frames = 2 * AudioMix::streamBlockFrames + 1000;
    std::vector<int16_t> samples;
    for (size_t f = 0; f < frames; ++f) {
        // The left side is a sine and the right a sawtooth from -10000 to 9999, so swapped sides
        // or a shifted position would change the output.
        samples.push_back(static_cast<int16_t>(std::lround(9000 * std::sin(0.01 * f))));
        samples.push_back(static_cast<int16_t>(f % 20000 - 10000));
    }
    ASSERT_TRUE(Clip(samples, 2)->SaveWav(path));
    EXPECT_EQ(Clip(samples, 2)->OpenStream(), nullptr) << "a clip made in memory has no file to stream";
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        // Loaded twice, because a shared clip would hold its samples in memory once the first
        // mixer had read them.
        const auto held = AudioClip::Load(path);
        const auto streamed = AudioClip::Load(path);
        ASSERT_TRUE(held && streamed);
        // The clip's 8000 Hz against 11025 moves each voice about 0.73 clip frames per output
        // frame, so interpolation also has to work across block ends.
        AudioMix heldMix(11025, 1), streamedMix(11025, 1);
        ASSERT_TRUE(heldMix.Start(1, held, 0.75f, loop));
        ASSERT_TRUE(streamedMix.Start(1, streamed, 0.75f, loop, streamed->OpenStream()));
        // Past the clip's length at this rate (about 12,500 frames), in device-sized blocks.
        for (int block = 0; block < 20; ++block) {
            // Stops at the first block that differs, as the later ones would only repeat the
            // failure.
            ASSERT_EQ(Mixed(heldMix, 1024), Mixed(streamedMix, 1024)) << "block " << block;
            ASSERT_EQ(heldMix.IsPlaying(1), streamedMix.IsPlaying(1)) << "block " << block;
        }
        EXPECT_EQ(streamedMix.IsPlaying(1), loop);
        // Without this check, a stream that quietly read the whole file into the clip would pass
        // too.
        EXPECT_FALSE(streamed->inMemory());
        EXPECT_TRUE(held->inMemory());
    }
}

}  // namespace
