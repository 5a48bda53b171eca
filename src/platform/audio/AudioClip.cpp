/*
 * Makes clips from code or WAV files and writes them back out as WAV. Generated tones and noise
 * pass through one sample builder and the same checks as caller-supplied samples. Loading walks
 * the file's chunks and keeps only a layout; the first request for the samples turns that layout
 * into 16-bit data and drops it, while a stream can be opened only before then. Silence has a
 * frame count but no samples, so code here takes a clip's length from its frame count, not from
 * its data.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/log/Log.h"

namespace {

constexpr float fadeSeconds = 0.005f;
constexpr float generatedAmplitude = 0.5f;

// The finite test comes first because NaN would pass both comparisons. The upper bound keeps frame
// counts well inside an int: 600 s at 44100 Hz is 26,460,000 frames.
bool ValidGeneratedLength(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > AudioClip::maximumGeneratedSeconds) {
        Log::Error(std::string("AudioClip: ") + what + " needs a length between 0 and 600 seconds");
        return false;
    }
    return true;
}

// `wave` gives the sample at frame i in [-1, 1].
std::vector<int16_t> Generate(float seconds, const std::function<float(int)>& wave) {
    const int count = std::max(1, static_cast<int>(std::lround(seconds * AudioClip::generatedFrequency)));
    // At 44100 Hz the fade is 220 frames; a shorter clip fades over half its frames. One frame
    // gives a fade of 0, which the loop must skip to avoid dividing by zero.
    const int fade = std::min(count / 2, static_cast<int>(fadeSeconds * AudioClip::generatedFrequency));
    std::vector<int16_t> data(count);
    for (int i = 0; i < count; ++i) {
        float gain = generatedAmplitude;
        // The smallest factor wins: in a one-second clip frame 0 has gain 0, frame 110 has 0.25,
        // frames from 220 have 0.5, and the last frame is 0 again.
        if (fade > 0)
            gain *= std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(count - 1 - i) / fade});
        const float value = std::clamp(wave(i) * gain, -1.0f, 1.0f);
        data[i] = static_cast<int16_t>(std::lround(value * 32767.0f));
    }
    return data;
}

// The caller must have checked that `at + bytes` lies inside the buffer. Bytes 44 AC 00 00 (hex)
// give 44100.
uint32_t GetLittleEndian(const std::vector<uint8_t>& in, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return value;
}

bool Playable(const std::string& name, int channels, int frequency) {
    if (channels < 1 || channels > 2) {
        Log::Error("AudioClip: " + name + " has " + std::to_string(channels) +
                   " channels; 1 or 2 are playable");
        return false;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error("AudioClip: " + name + " has a sample rate of " + std::to_string(frequency) + " Hz");
        return false;
    }
    return true;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// `_frames` is computed from the member `_data`, the parameter having been moved from, so `_data`
// must stay declared before it. Channels must already be checked, as they divide here.
AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(data)),
      _channels(channels),
      _frequency(frequency),
      _frames(static_cast<int>(_data.size() / static_cast<size_t>(channels))) {}

// Leaves the sample vector empty. Silence stays that way; Load then replaces the channels and rate
// and attaches a layout.
AudioClip::AudioClip(std::string name, int frames)
    : _name(std::move(name)), _channels(1), _frequency(silenceFrequency), _frames(frames) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> data, int channels,
                                                  int frequency) {
    // Must precede the remainder below, which would divide by zero for 0 channels.
    if (!Playable(name, channels, frequency)) return nullptr;
    if (data.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip: " + name + " does not hold whole sample frames");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("AudioClip: cannot read " + path);
        return nullptr;
    }
    file.seekg(0, std::ios::end);
    // tellg gives -1 on failure; taken as 0, it keeps the chunk loop from running.
    const auto fileBytes = static_cast<size_t>(std::max<std::streamoff>(0, file.tellg()));
    std::vector<uint8_t> bytes;
    // Up to `count` bytes from `at`; fewer at the end of the file.
    auto readAt = [&](size_t at, size_t count) {
        bytes.resize(count);
        // A read that hit the end leaves the stream failed, and later seeks and reads would do
        // nothing without this.
        file.clear();
        file.seekg(static_cast<std::streamoff>(at));
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
        return bytes.size();
    };
    auto fail = [&path](const std::string& why) {
        Log::Error("AudioClip: cannot read " + path + ": " + why);
        return nullptr;
    };
    auto tagIs = [&bytes](const char* tag, size_t at = 0) { return std::memcmp(&bytes[at], tag, 4) == 0; };
    // The length test must come first, since the tag tests read the buffer up to byte 12.
    if (readAt(0, 12) < 12 || !tagIs("RIFF") || !tagIs("WAVE", 8)) return fail("not a WAV file");
    int format = 0, channels = 0, frequency = 0, bits = 0;
    size_t dataAt = 0, dataBytes = 0;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= fileBytes && readAt(at, 8) == 8;) {
        const size_t size = GetLittleEndian(bytes, 4, 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap.
        const size_t available = std::min(size, fileBytes - body);
        if (tagIs("fmt ") && available >= 16) {
            // Overwrites the buffer that held the chunk header, so the size had to be taken out
            // before. 26 bytes reach just past the sub-format's first two.
            readAt(body, std::min<size_t>(available, 26));
            format = static_cast<int>(GetLittleEndian(bytes, 0, 2));
            channels = static_cast<int>(GetLittleEndian(bytes, 2, 2));
            frequency = static_cast<int>(GetLittleEndian(bytes, 4, 4));
            bits = static_cast<int>(GetLittleEndian(bytes, 14, 2));
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && bytes.size() >= 26) format = static_cast<int>(GetLittleEndian(bytes, 24, 2));
        } else if (tagIs("data")) {
            dataAt = body;
            dataBytes = available;  // a torn file keeps what it has
            haveData = true;
        }
        // Chunks are padded to an even length: one at 12 with size 5 has its body at 20 and the
        // next chunk at 26.
        at = body + size + (size & 1);
    }
    if (format == 0) return fail("no format chunk");
    if (!haveData) return fail("no sample data");
    const bool floating = format == 3 && bits == 32;
    if (!floating && !(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)))
        return fail("only integer PCM of 8 to 32 bits or 32-bit float is read");
    // Tested on the file's own count, which also divides below; Playable sees only the capped one.
    if (channels < 1) return fail("no channels");
    // Beyond stereo, the front left and right are kept.
    const int kept = std::min(channels, 2);
    std::string name = std::filesystem::path(path).stem().string();
    if (!Playable(name, kept, frequency)) return nullptr;
    const size_t frameBytes = static_cast<size_t>(channels) * bits / 8;
    // The division drops an incomplete last frame: 1003 bytes of 16-bit stereo make 250 frames.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), static_cast<int>(dataBytes / frameBytes)));
    clip->_channels = kept;
    clip->_frequency = frequency;
    // Holds both channel counts: the file's, to step over its frames, and the kept one, which
    // sizes the output.
    clip->_unread = std::make_unique<AudioStream::Layout>(AudioStream::Layout{
        path, dataAt, channels, bits, floating, kept, static_cast<uint64_t>(clip->_frames)});
    return clip;
}

const std::vector<int16_t>& AudioClip::data() const {
    if (_unread) ReadSamples();
    return _data;
}

// Once data() has run the layout is gone and this gives null, so callers then use data().
std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    return _unread ? AudioStream::Open(*_unread) : nullptr;
}

void AudioClip::ReadSamples() const {
    // Taking the layout first means a failed read is not tried again, and the clip counts as in
    // memory from here on.
    const std::unique_ptr<AudioStream::Layout> layout = std::move(_unread);
    const size_t frames = static_cast<size_t>(_frames);
    // Zeroed at full size up front, so whatever cannot be read is already silence.
    _data.assign(frames * static_cast<size_t>(_channels), 0);
    size_t read = 0;
    if (std::unique_ptr<AudioStream> stream = AudioStream::Open(*layout)) {
        // In blocks, so that reading never holds the file's bytes beside its samples.
        constexpr size_t framesPerBlock = 4096;
        while (read < frames) {
            // Positions count frames, while the destination counts interleaved samples. 10000
            // frames arrive as 4096, 4096 and 1808 if each read is full.
            const size_t got = stream->Read(read, std::min(framesPerBlock, frames - read),
                                            _data.data() + read * static_cast<size_t>(_channels));
            if (got == 0) break;
            read += got;
        }
    }
    if (read < frames)
        Log::Error("AudioClip: cannot read the samples of " + layout->path +
                   (read == 0 ? "; it plays as silence" : "; its end plays as silence"));
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds) {
    if (!std::isfinite(frequency) || frequency <= 0 || frequency >= generatedFrequency / 2.0f) {
        Log::Error("AudioClip: a tone needs a frequency between 0 and 22050 Hz");
        return nullptr;
    }
    if (!ValidGeneratedLength(seconds, "a tone")) return nullptr;
    // Radians per frame: 441 Hz repeats every 100 frames. Double keeps the phase accurate at high
    // frame numbers, which a float cannot hold exactly beyond 16,777,216.
    const double step = 2.0 * M_PI * frequency / generatedFrequency;
    auto data = Generate(seconds, [step](int i) { return static_cast<float>(std::sin(step * i)); });
    return FromSamples("Tone " + std::to_string(static_cast<int>(std::lround(frequency))) + " Hz",
                       std::move(data), 1, generatedFrequency);
}

std::shared_ptr<AudioClip> AudioClip::Noise(float seconds) {
    if (!ValidGeneratedLength(seconds, "noise")) return nullptr;
    // Its own generator: making a sound must not move the game's random sequence.
    uint32_t state = 0x9E3779B9u;
    // The state is captured by reference and advances once per call, so the result relies on
    // Generate asking for each frame once, in order.
    auto data = Generate(seconds, [&state](int) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to [-1, 1): 0 gives -1, 8388608 gives 0.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    });
    return FromSamples("Noise", std::move(data), 1, generatedFrequency);
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
    if (!ValidGeneratedLength(seconds, "silence")) return nullptr;
    const auto frames = static_cast<int>(std::lround(seconds * silenceFrequency));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames));
}

std::vector<uint8_t> AudioClip::ToWav() const {
    // Counted from frames because silence has no data: one second is 8000 frames, 16000 data bytes
    // and a 16044-byte file.
    const size_t sampleCount = static_cast<size_t>(_frames) * static_cast<size_t>(_channels);
    const uint32_t dataBytes = static_cast<uint32_t>(sampleCount * sizeof(int16_t));
    const uint32_t rate = static_cast<uint32_t>(_frequency);
    const uint32_t channels = static_cast<uint32_t>(_channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of format chunk and 8 of
    // data header make 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // integer PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(out, dataBytes, 4);
    // For a clip still in its file, this reads all its samples into memory.
    for (int16_t sample : data()) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    out.resize(44 + dataBytes, 0);  // silence holds no samples
    return out;
}

bool AudioClip::SaveWav(const std::string& path) const {
    const std::vector<uint8_t> bytes = ToWav();
    const std::string partial = path + ".part";
    {
        // The inner block closes the stream, so buffered bytes go out before the rename.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            Log::Error("AudioClip: cannot write " + partial);
            return false;
        }
    }
    std::error_code error;
    // The error_code overload reports failure without throwing; the partial file then stays on
    // disk.
    std::filesystem::rename(partial, path, error);
    if (error) {
        Log::Error("AudioClip: cannot write " + path + ": " + error.message());
        return false;
    }
    return true;
}
