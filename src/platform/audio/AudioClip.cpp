#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log/Log.h"

namespace {

constexpr float fadeSeconds = 0.005f;
constexpr float generatedAmplitude = 0.5f;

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
    const int fade = std::min(count / 2, static_cast<int>(fadeSeconds * AudioClip::generatedFrequency));
    std::vector<int16_t> data(count);
    for (int i = 0; i < count; ++i) {
        float gain = generatedAmplitude;
        if (fade > 0)
            gain *= std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(count - 1 - i) / fade});
        const float value = std::clamp(wave(i) * gain, -1.0f, 1.0f);
        data[i] = static_cast<int16_t>(std::lround(value * 32767.0f));
    }
    return data;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : _name(std::move(name)), _data(std::move(data)), _channels(channels), _frequency(frequency) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> data, int channels,
                                                  int frequency) {
    if (channels < 1 || channels > 2) {
        Log::Error("AudioClip: " + name + " has " + std::to_string(channels) +
                   " channels; 1 or 2 are playable");
        return nullptr;
    }
    if (frequency < 8000 || frequency > 192000) {
        Log::Error("AudioClip: " + name + " has a sample rate of " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    if (data.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("AudioClip: " + name + " does not hold whole sample frames");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
        Log::Error("AudioClip: cannot read " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const int channels = wavFormat.channels <= 2 ? wavFormat.channels : 2;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, channels,
                          wavFormat.freq) < 0) {
        Log::Error("AudioClip: cannot convert " + path + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> bytes(static_cast<size_t>(length) * std::max(convert.len_mult, 1));
    std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t converted = length;
    if (convert.needed) {
        convert.buf = bytes.data();
        convert.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&convert) < 0) {
            Log::Error("AudioClip: cannot convert " + path + ": " + SDL_GetError());
            return nullptr;
        }
        converted = static_cast<size_t>(convert.len_cvt);
    }
    std::vector<int16_t> data(converted / sizeof(int16_t));
    std::memcpy(data.data(), bytes.data(), data.size() * sizeof(int16_t));
    data.resize(data.size() - data.size() % static_cast<size_t>(channels));
    return FromSamples(std::filesystem::path(path).stem().string(), std::move(data), channels, wavFormat.freq);
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds) {
    if (!std::isfinite(frequency) || frequency <= 0 || frequency >= generatedFrequency / 2.0f) {
        Log::Error("AudioClip: a tone needs a frequency between 0 and 22050 Hz");
        return nullptr;
    }
    if (!ValidGeneratedLength(seconds, "a tone")) return nullptr;
    const double step = 2.0 * M_PI * frequency / generatedFrequency;
    auto data = Generate(seconds, [step](int i) { return static_cast<float>(std::sin(step * i)); });
    return FromSamples("Tone " + std::to_string(static_cast<int>(std::lround(frequency))) + " Hz",
                       std::move(data), 1, generatedFrequency);
}

std::shared_ptr<AudioClip> AudioClip::Noise(float seconds) {
    if (!ValidGeneratedLength(seconds, "noise")) return nullptr;
    // Its own generator: making a sound must not move the game's random sequence.
    uint32_t state = 0x9E3779B9u;
    auto data = Generate(seconds, [&state](int) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    });
    return FromSamples("Noise", std::move(data), 1, generatedFrequency);
}

std::vector<uint8_t> AudioClip::ToWav() const {
    const uint32_t dataBytes = static_cast<uint32_t>(_data.size() * sizeof(int16_t));
    const uint32_t rate = static_cast<uint32_t>(_frequency);
    const uint32_t channels = static_cast<uint32_t>(_channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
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
    for (int16_t sample : _data) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

bool AudioClip::SaveWav(const std::string& path) const {
    const std::vector<uint8_t> bytes = ToWav();
    const std::string partial = path + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            Log::Error("AudioClip: cannot write " + partial);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        Log::Error("AudioClip: cannot write " + path + ": " + error.message());
        return false;
    }
    return true;
}
