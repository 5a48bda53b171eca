/*
 * Checks AudioClip from two sides: clips generated in memory, and clips loaded from WAV files that
 * the fixture writes byte by byte. The file tests share one path, which WriteWav overwrites whole,
 * so a test can change the file between loading a clip and first asking for its samples. Bad input
 * is expected to give a null clip, or zeros in place of lost samples, together with log lines. A
 * LogCapture counts those lines, so it is created before the call it watches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {

// Counts sign changes between neighbours, taking zero as positive, so 0, 5, 0, -3 holds one
// crossing. The loop starts at 1, so an empty or one-sample vector gives 0.
int ZeroCrossings(const std::vector<int16_t>& data) {
    int crossings = 0;
    for (size_t i = 1; i < data.size(); ++i)
        if ((data[i - 1] < 0) != (data[i] < 0)) ++crossings;
    return crossings;
}

TEST(AudioClip, AToneIsASineOfItsFrequencyAndLength) {
    auto tone = AudioClip::Tone(440, 0.5f);
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->channels(), 1);
    EXPECT_EQ(tone->frequency(), 44100);
    EXPECT_EQ(tone->samples(), 22050);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_NEAR(ZeroCrossings(tone->data()), 440, 3);  // two a cycle, 220 cycles
    const auto [low, high] = std::minmax_element(tone->data().begin(), tone->data().end());
    // The peak is half of the 16-bit full scale, 32768 / 2 = 16384. The margin allows for crests
    // that fall between two samples.
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
}

TEST(AudioClip, GeneratedSoundsStartAndEndAtSilence) {
    for (const auto& clip : {AudioClip::Tone(1000, 0.2f), AudioClip::Noise(0.2f)}) {
        ASSERT_TRUE(clip);
        // A waveform that starts or stops away from zero jumps there, which is heard as a click.
        EXPECT_EQ(clip->data().front(), 0) << clip->name();
        EXPECT_EQ(clip->data().back(), 0) << clip->name();
    }
}

TEST(AudioClip, NoiseIsLoudAndTheSameEveryTime) {
    auto first = AudioClip::Noise(0.1f);
    auto second = AudioClip::Noise(0.1f);
    ASSERT_TRUE(first && second);
    // Equality of all samples holds only if the noise comes from a repeatable sequence, not from a
    // seed that changes with each call.
    EXPECT_EQ(first->data(), second->data());
    double energy = 0;
    for (int16_t sample : first->data()) energy += static_cast<double>(sample) * sample;
    const double rms = std::sqrt(energy / first->data().size());
    EXPECT_GT(rms, 6000);  // uniform at half scale: about 16384 / √3
    // Independent random samples change sign about every second step, so a quarter is a loose
    // floor that a low tone would miss by far.
    EXPECT_GT(ZeroCrossings(first->data()), first->samples() / 4);
}

TEST(AudioClip, SilenceKeepsItsLengthAndNoSamplesAndIsWrittenAsZeros) {
    auto silence = AudioClip::Silence("Quiet", 0.5f);
    ASSERT_TRUE(silence);
    EXPECT_EQ(silence->name(), "Quiet");
    EXPECT_FLOAT_EQ(silence->length(), 0.5f);
    // samples() reports the full length although data() is empty, so code must not index data() up
    // to samples() without checking for this.
    EXPECT_TRUE(silence->data().empty());
    const std::vector<uint8_t> wav = silence->ToWav();
    const size_t bytes = static_cast<size_t>(silence->samples()) * silence->channels() * 2;
    // The header takes 12 bytes for RIFF and WAVE, 24 for the fmt chunk and 8 for the data tag and
    // size. That puts the size in bytes 40 to 43, lowest byte first.
    ASSERT_EQ(wav.size(), 44 + bytes);
    EXPECT_EQ(wav[40] | wav[41] << 8 | wav[42] << 16 | wav[43] << 24, static_cast<int>(bytes));
    EXPECT_TRUE(std::all_of(wav.begin() + 44, wav.end(), [](uint8_t b) { return b == 0; }));
}

TEST(AudioClip, BadArgumentsAreLoggedAndGiveNoClip) {
    LogCapture capture;
    EXPECT_FALSE(AudioClip::Tone(0, 1));
    EXPECT_FALSE(AudioClip::Tone(440, -1));
    EXPECT_FALSE(AudioClip::Noise(NAN));
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_FALSE(AudioClip::FromSamples("odd", {1, 2, 3}, 2, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("surround", {}, 6, 44100));
    EXPECT_FALSE(AudioClip::Silence("endless", INFINITY));
    // One line for each of the six refusals.
    EXPECT_EQ(capture.lines().size(), 6u);
}

class AudioClipFile : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // format 1 is integer PCM, 3 IEEE float.
    void WriteWav(const std::vector<uint8_t>& data, int channels, int rate, int bits, int format = 1) {
        std::vector<uint8_t> bytes;
        // Writes the lowest byte first, as WAV requires: put(8000, 2) appends 0x40, then 0x1F.
        auto put = [&](uint32_t value, int count) {
            for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        };
        // Copies exactly four characters and no terminator, so the text must have at least four.
        auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
        tag("RIFF");
        // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36
        // plus the data.
        put(36 + static_cast<uint32_t>(data.size()), 4);
        tag("WAVE");
        tag("fmt ");
        put(16, 4);
        put(format, 2);
        put(channels, 2);
        put(rate, 4);
        put(rate * channels * bits / 8, 4);
        // Bytes in one frame: three 16-bit channels give 6.
        put(channels * bits / 8, 2);
        put(bits, 2);
        tag("data");
        put(static_cast<uint32_t>(data.size()), 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // A folder per test process: the runner starts each test of this suite at once in a process of its own.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("molar-audio-clip-" + std::to_string(getpid()));
    // Must stay below folder, since members are initialised in the order of their declaration.
    std::string path = (folder / "molar-audio-clip-test.wav").string();
};

TEST_F(AudioClipFile, LoadsAWavAndConvertsItToSixteenBits) {
    // 8-bit WAV samples are unsigned: 128 is silence, 255 the top.
    WriteWav({128, 255, 0, 128}, 2, 22050, 8);
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "molar-audio-clip-test");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // samples() counts frames, not values: four 8-bit values over two channels make 2.
    ASSERT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->data()[0], 0);
    // Shifted by 128 and multiplied by 256, 255 becomes 32512 and 0 becomes -32768. The bounds
    // leave the exact scaling open.
    EXPECT_GT(clip->data()[1], 32000);
    EXPECT_LT(clip->data()[2], -32000);
}

TEST_F(AudioClipFile, EachSampleFormatIsReadAsSixteenBitsAndOnlyTheFrontPairIsKept) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int channels, bits, format;
        std::vector<int16_t> expected;
        int keptChannels;
    };
    // Wider integers keep their top 16 bits: FF FF 7F is 0x7FFFFF and gives 0x7FFF, or 32767.
    // Floats are scaled by 32767, so 0.5 is 16383.5 and rounds to 16384, and the clipped -1 gives
    // -32767. The frames (1, 2, 3) and (4, 5, 6) lose their third channel.
    const Case cases[] = {
        {"16-bit", {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12}, 1, 16, 1, {-32768, 32767, 0x1234}, 1},
        {"24-bit keeps the top bytes", {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80}, 1, 24, 1, {32767, -32768}, 1},
        {"32-bit", {0x00, 0x00, 0x34, 0x12}, 1, 32, 1, {0x1234}, 1},
        // 0.5 and -2 (clipped to -1) as little-endian floats
        {"float", {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xC0}, 1, 32, 3, {16384, -32767}, 1},
        {"three channels", {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, 3, 16, 1, {1, 2, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWav(c.data, c.channels, 8000, c.bits, c.format);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), c.keptChannels);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_EQ(clip->data(), c.expected);
    }
}

// Loading reads the header; the samples come from the file as it is when they are first asked for.
TEST_F(AudioClipFile, SamplesAreReadOnFirstUseAndKept) {
    WriteWav({1, 0, 2, 0}, 1, 8000, 16);
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);
    WriteWav({3, 0, 4, 0}, 1, 8000, 16);
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{3, 4}));
    WriteWav({5, 0, 6, 0}, 1, 8000, 16);
    // The file now holds 5 and 6, so 3 and 4 can come only from the samples kept by the first
    // data() call.
    EXPECT_EQ(clip->data(), (std::vector<int16_t>{3, 4}));
}

TEST_F(AudioClipFile, SamplesGoneFromTheFileBeforeTheFirstPlayAreLoggedAndPlayAsSilence) {
    struct Case {
        const char* what;
        size_t keptBytes;  // of the file, when the samples are read
        std::vector<int16_t> expected;
    };
    // A file of 44 + 4 bytes keeps its header and two of three samples, and the missing one is
    // filled with zero.
    const Case cases[] = {
        {"the file is gone", 0, {0, 0, 0}},
        {"the file lost its last sample", 44 + 4, {7, 8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWav({7, 0, 8, 0, 9, 0}, 1, 8000, 16);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        if (c.keptBytes == 0)
            std::filesystem::remove(path);
        else
            std::filesystem::resize_file(path, c.keptBytes);
        // Starts after loading, so the single line counted below belongs to the reading of the
        // samples.
        LogCapture capture;
        EXPECT_EQ(clip->data(), c.expected);
        // The length read from the header at loading stands even when the samples cannot be read.
        EXPECT_EQ(clip->samples(), 3);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    }
}

TEST_F(AudioClipFile, AFileThatIsNotAWavIsLogged) {
    std::ofstream(path) << "not a sound";
    LogCapture capture;
    EXPECT_FALSE(AudioClip::Load(path));
    EXPECT_FALSE(AudioClip::Load(path + ".missing"));
    WriteWav({0, 0, 0, 0}, 1, 8000, 4, 2);  // ADPCM, which the game never writes
    EXPECT_FALSE(AudioClip::Load(path));
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
}

}  // namespace
