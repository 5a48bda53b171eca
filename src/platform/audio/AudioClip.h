#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

// A sound as signed 16-bit PCM, interleaved when stereo: read from a WAV file or made by code, so that
// effects exist without asset files. A file's samples are read when first asked for (the first play):
// most clips of a run are never played, and the theme alone is megabytes.
class AudioClip {
public:
    static constexpr int generatedFrequency = 44100;
    static constexpr float maximumGeneratedSeconds = 600.0f;
    // The lowest rate a clip may have: silence sounds the same at any rate.
    static constexpr int silenceFrequency = 8000;

    // Null (logged) for a file that is missing or not a WAV of integer PCM or 32-bit float samples. Only
    // the header is read here.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Null (logged) for 0 or more than 2 channels, a rate outside 8000–192000 Hz, or samples that do not
    // fill whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> data, int channels,
                                                  int frequency);
    // A sine at `frequency` Hz, faded in and out over a few milliseconds so it starts and ends without a
    // click.
    static std::shared_ptr<AudioClip> Tone(float frequency, float seconds);
    // White noise with the same fades; the same every time.
    static std::shared_ptr<AudioClip> Noise(float seconds);
    // Silence of a length, mono at the lowest rate: it keeps its length and no samples (data() is empty),
    // for stand-ins that are never heard.
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames per channel.
    int samples() const { return _frames; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
    // Empty for silence. A file's samples are read on the first call; a file that can no longer be read
    // then (logged) gives silence of the clip's length.
    const std::vector<int16_t>& data() const;
    // Whether data() would read nothing from a file.
    bool inMemory() const { return !_unread; }
    // The file's samples to read a range at a time, for a clip whose samples are still in its file (none
    // for others, or when the file cannot be opened); data() is left unread.
    std::unique_ptr<AudioStream> OpenStream() const;

    // The clip as a 16-bit PCM WAV file.
    std::vector<uint8_t> ToWav() const;
    // Written to a temporary name and renamed, so a killed process never leaves half a file under `path`.
    // False (logged) when it cannot be written.
    bool SaveWav(const std::string& path) const;

private:
    AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency);
    AudioClip(std::string name, int frames);
    void ReadSamples() const;

    std::string _name;
    mutable std::vector<int16_t> _data;
    // Set until the file's samples are read.
    mutable std::unique_ptr<AudioStream::Layout> _unread;
    int _channels;
    int _frequency;
    int _frames;
};
