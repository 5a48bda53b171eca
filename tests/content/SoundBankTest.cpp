#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/SoundBank.h"
#include "platform/PrefsTempDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"

namespace {

// Amplitudes are fractions of full scale, where 1 is the largest 16-bit magnitude.
struct Levels {
    float seconds = 0;
    float peak = 0;
    float rms = 0;
    float mean = 0;
    float first = 0;
    float last = 0;
    // The loop's jump from its last sample back to its first, against the largest step inside it.
    float seam = 0;
    float largestStep = 0;
    float rareStep = 0;  // the step only one in a thousand inside the clip exceeds
    float headRms = 0;   // first and last 50 ms
    float tailRms = 0;
    float loudestRms = 0;  // the loudest 50 ms window
    float crossingsPerSecond = 0;
};

// Needs a clip of at least ten samples: the averages divide by the sample count, and half the
// window is the stride of the last loop, so it must not be zero.
Levels Measure(const AudioClip& clip) {
    Levels l;
    const auto& data = clip.data();
    const int n = static_cast<int>(data.size());
    // Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just below 1.
    auto at = [&](int i) { return data[static_cast<size_t>(i)] / 32768.0f; };
    double sum = 0, squares = 0;
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        const float v = at(i);
        sum += v;
        squares += v * v;
        l.peak = std::max(l.peak, std::abs(v));
        if (i > 0) {
            l.largestStep = std::max(l.largestStep, std::abs(v - at(i - 1)));
            // Zero counts as positive, so a run of silence adds no crossings. A 100 Hz sine
            // crosses about 200 times a second.
            if ((v >= 0) != (at(i - 1) >= 0)) ++crossings;
        }
    }
    l.seconds = clip.length();
    l.mean = static_cast<float>(sum / n);
    l.rms = static_cast<float>(std::sqrt(squares / n));
    l.first = at(0);
    l.last = at(n - 1);
    l.seam = std::abs(at(n - 1) - at(0));
    std::vector<float> steps;
    steps.reserve(static_cast<size_t>(n));
    for (int i = 1; i < n; ++i) steps.push_back(std::abs(at(i) - at(i - 1)));
    // For 44100 steps this is index 44055, leaving 44 steps at or above it. With up to 1000 steps
    // it is the last index, so the rare step is then simply the largest.
    auto rare = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
    // Puts the wanted value at its sorted place without sorting the rest. The steps are reordered,
    // which is harmless as their order is no longer used.
    std::nth_element(steps.begin(), rare, steps.end());
    l.rareStep = *rare;
    l.crossingsPerSecond = crossings / l.seconds;
    // A twentieth of a second, but at most a fifth of the clip, so that head and tail stay apart
    // in short sounds: a 0.05 s clip gets 10 ms windows.
    const int window = std::min(n / 5, clip.frequency() / 20);
    auto windowRms = [&](int start) {
        double s = 0;
        for (int i = start; i < start + window; ++i) s += at(i) * at(i);
        return static_cast<float>(std::sqrt(s / window));
    };
    l.headRms = windowRms(0);
    l.tailRms = windowRms(n - window);
    // Windows overlap by half, so a short burst that straddles the edge of one falls more fully
    // into the next.
    for (int start = 0; start + window <= n; start += window / 2)
        l.loudestRms = std::max(l.loudestRms, windowRms(start));
    return l;
}

// Both bounds are inclusive.
struct Expected {
    float minSeconds;
    float maxSeconds;
};

// The list of clips the bank must make as well as their lengths. A new clip needs an entry here,
// or the name comparison fails and the length lookup by at() throws.
const std::map<std::string, Expected>& Lengths() {
    static const std::map<std::string, Expected> lengths = {
        {"DrillLoop", {1.0f, 4.0f}},         {"FoamLoop", {1.0f, 4.0f}},
        {"SprayLoop", {1.0f, 4.0f}},         {"Theme", {30.0f, 90.0f}},
        {"ToothFixed", {0.5f, 2.0f}},        {"TapPositive", {0.05f, 0.3f}},
        {"TapNegative", {0.05f, 0.3f}},      {"ShopPurchase", {0.5f, 1.5f}},
        {"RouletteTick", {0.02f, 0.1f}},     {"StageSuccess", {1.0f, 3.0f}},
        {"PatientChanging", {0.4f, 1.2f}},   {"SkinUnlocked", {0.6f, 2.0f}},
        {"PlaqueChip1", {0.05f, 0.2f}},      {"PlaqueChip2", {0.05f, 0.2f}},
        {"PlaqueChip3", {0.05f, 0.2f}},      {"PlaqueChip4", {0.05f, 0.2f}},
        {"BraceletAttached1", {0.1f, 0.4f}}, {"BraceletAttached2", {0.1f, 0.4f}},
        {"GemAttached1", {0.3f, 1.0f}},      {"GemAttached2", {0.3f, 1.0f}},
        {"DecayPulling1", {0.1f, 0.4f}},     {"DecayPulling2", {0.1f, 0.4f}},
        {"DecayPulling3", {0.1f, 0.4f}},
    };
    return lengths;
}

class SoundBankTest : public ::testing::TestWithParam<SoundBank::ClipInfo> {};

TEST(SoundBankClips, TheBankMakesEveryClipTheGameNeedsAndNoOther) {
    std::vector<std::string> made;
    for (const auto& info : SoundBank::Clips()) made.push_back(info.name);
    std::vector<std::string> expected;
    for (const auto& [name, lengths] : Lengths()) expected.push_back(name);
    // Only the bank's names need sorting; the expected ones come out of a map, which is already in
    // order.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, expected);
    EXPECT_EQ(SoundBank::Make("NoSuchSound"), nullptr);
}

TEST_P(SoundBankTest, IsLoudEnoughBelowFullScaleCentredAndOfItsLength) {
    const SoundBank::ClipInfo info = GetParam();
    auto clip = SoundBank::Make(info.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), AudioClip::generatedFrequency);
    const Levels l = Measure(*clip);
    // Prints the figures even when the test passes, which helps when a sound or a limit is being
    // tuned.
    std::printf(
        "%-18s %6.3f s  peak %.3f  rms %.3f  mean %+.5f  ends %+.4f %+.4f  seam %.4f (largest step %.4f)"
        " rare step %.4f  head/tail rms %.3f/%.3f  loudest %.3f  zero crossings %.0f/s\n",
        info.name.c_str(), l.seconds, l.peak, l.rms, l.mean, l.first, l.last, l.seam, l.largestStep,
        l.rareStep, l.headRms, l.tailRms, l.loudestRms, l.crossingsPerSecond);
    const Expected& lengths = Lengths().at(info.name);
    EXPECT_GE(l.seconds, lengths.minSeconds);
    EXPECT_LE(l.seconds, lengths.maxSeconds);
    EXPECT_LT(l.peak, 0.95f) << "too near full scale";
    EXPECT_GT(l.peak, 0.3f) << "too quiet beside the other sounds";
    // A mean away from zero shifts the whole wave to one side.
    EXPECT_LT(std::abs(l.mean), 0.002f) << "DC offset";
    // The seam is held to the rare step rather than the largest one, so a single sharp click
    // inside the loop cannot excuse an equally sharp jump at its ends.
    if (info.loop) {
        // Seamless: the jump round the loop is no larger than the steps inside it, and its ends are as
        // loud as the rest (no fade that would pump at every repeat).
        EXPECT_LE(l.seam, l.rareStep);
        EXPECT_GT(l.headRms, 0.25f * l.rms);
        EXPECT_GT(l.tailRms, 0.25f * l.rms);
    } else {
        // A one-shot starts and ends at rest and dies away: its tail is far quieter than its loudest part.
        EXPECT_LT(std::abs(l.first), 0.01f);
        EXPECT_LT(std::abs(l.last), 0.01f);
        // With a loudest window of 0.2, the tail has to stay under 0.07.
        EXPECT_LT(l.tailRms, 0.35f * l.loudestRms);
    }
}

TEST(SoundBankClips, TheThemeChangesAlongItsLengthAndIsNoSteadyTone) {
    auto theme = SoundBank::Make("Theme");
    ASSERT_NE(theme, nullptr);
    // Bar by bar the level moves with the tune and its drums, but never drops out.
    const int barSamples = theme->frequency() * 2;
    const auto& data = theme->data();
    float quietest = 1, loudest = 0;
    // Only whole two-second bars are measured; a shorter remainder at the end is left out, as its
    // level would not compare.
    for (int start = 0; start + barSamples <= theme->samples(); start += barSamples) {
        double s = 0;
        for (int i = start; i < start + barSamples; ++i) s += (data[i] / 32768.0) * (data[i] / 32768.0);
        const float rms = static_cast<float>(std::sqrt(s / barSamples));
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_GT(quietest, 0.05f);
    EXPECT_LT(quietest, loudest);
    // The beat: within a beat (0.5 s) the level at the kick is well above the level just before the next.
    double onBeat = 0, offBeat = 0;
    // Sixty beats of half a second span 30 s, the shortest theme the length table allows, so the
    // indices below stay inside the data.
    const int beatSamples = theme->frequency() / 2, window = theme->frequency() / 50;
    for (int b = 0; b < 60; ++b)
        for (int i = 0; i < window; ++i) {
            // Samples from 10 to 30 ms after the beat are set against the last 20 ms before the
            // next one. Raw sample values will do, since only the ratio of the sums matters.
            onBeat += std::abs(data[b * beatSamples + i + window / 2]);
            offBeat += std::abs(data[b * beatSamples + beatSamples - window + i]);
        }
    EXPECT_GT(onBeat, 1.3 * offBeat);
}

TEST(SoundBankClips, AreWrittenOnceToTheCacheAndReadBackTheSame) {
    // A folder of this process's own: the same test of another build may be running beside it.
    PrefsTempDir temp;
    const auto dir = temp.path();
    // Starts from an empty registry, so clips left by an earlier test cannot be mistaken for
    // these.
    AudioClips::Clear();
    SoundBank::SetCacheDirectory(dir);
    SoundBank::SetAudible(true);
    SoundBank::Register();
    // The folder name carries the bank's version, so a changed version does not pick up files
    // written under another.
    const auto folder = dir / ("sounds-v" + std::to_string(SoundBank::version));
    for (const auto& info : SoundBank::Clips())
        EXPECT_TRUE(std::filesystem::exists(folder / (info.name + ".wav")));
    const auto made = AudioClips::Find("ToothFixed");
    ASSERT_NE(made, nullptr);
    // Empties the registry but not the files, so the second registration has to supply the clip
    // anew.
    AudioClips::Clear();
    SoundBank::Register();
    const auto read = AudioClips::Find("ToothFixed");
    ASSERT_NE(read, nullptr);
    // The first clip is still held here, so a different address proves a new object; equal data
    // then shows that nothing was lost on the way through the file.
    EXPECT_NE(read.get(), made.get());
    EXPECT_EQ(read->name(), "ToothFixed");
    EXPECT_EQ(read->data(), made->data());
    // Directory, audible flag and registry are shared by the process, so they are reset for the
    // tests that follow.
    SoundBank::SetCacheDirectory({});
    SoundBank::SetAudible(false);
    AudioClips::Clear();
}

TEST(SoundBankClips, SilentStandInsHaveTheNamesAndLengthsOfTheRealClips) {
    for (const auto& info : SoundBank::Clips()) {
        const auto silent = SoundBank::MakeSilent(info.name);
        ASSERT_NE(silent, nullptr) << info.name;
        // Timing that depends on a clip's length must be the same with silent clips, hence a
        // tolerance of one millisecond.
        EXPECT_NEAR(silent->length(), SoundBank::Make(info.name)->length(), 0.001f) << info.name;
        EXPECT_TRUE(
            std::all_of(silent->data().begin(), silent->data().end(), [](int16_t s) { return s == 0; }));
    }
}

// Gives each clip a test of its own, named after it. The names must therefore be unique and made
// of characters the test framework accepts.
INSTANTIATE_TEST_SUITE_P(EveryClip, SoundBankTest, ::testing::ValuesIn(SoundBank::Clips()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
