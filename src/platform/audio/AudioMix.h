#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioStream.h"

class AudioClip;

// The sum of the clips playing, as 16-bit stereo at the output's rate: each voice on a channel of its own,
// at its own volume, once or looping, resampled from its clip's rate. It knows no device; MixerAudio calls
// Mix from the device's thread and everything else from the game's, under the device's lock.
class AudioMix {
public:
    AudioMix(int outputFrequency, int channelCount);

    int outputFrequency() const { return _outputFrequency; }

    // False when every channel is busy (what plays goes on) or there is no clip. Without a stream the
    // clip's samples are read here, on the game's thread, never while mixing; with one (of the clip's own
    // file) they are read from it a block at a time as they are mixed, and never held whole.
    bool Start(AudioVoice voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
               std::unique_ptr<AudioStream> stream = nullptr);
    // Frames a streamed voice reads at a time.
    static constexpr size_t streamBlockFrames = 4096;
    void Stop(AudioVoice voice);
    void SetVolume(AudioVoice voice, float volume);
    // Until a one-shot has played its last frame or a voice is stopped.
    bool IsPlaying(AudioVoice voice) const;
    void StopAll();

    // Fills `frames` stereo frames (2 × frames samples), silence where nothing plays; sums beyond 16 bits
    // are clipped.
    void Mix(int16_t* out, int frames);

private:
    struct Channel {
        AudioVoice voice = 0;
        bool playing = false;
        // Kept alive while its samples may be mixed; let go on the game's thread.
        std::shared_ptr<AudioClip> clip;
        const int16_t* samples = nullptr;  // null for a clip of silence, or one streamed
        std::unique_ptr<AudioStream> stream;
        std::vector<int16_t> block;  // the streamed frames at hand
        uint64_t blockStart = 0;
        uint64_t blockFrames = 0;
        uint64_t frames = 0;
        int channels = 1;
        bool loop = false;
        float volume = 0;
        // In clip frames, 32.32 fixed point.
        uint64_t position = 0;
        uint64_t step = 0;
    };
    Channel* Find(AudioVoice voice);
    const Channel* Find(AudioVoice voice) const;
    static void Add(Channel& channel, float* out, int frames);
    // The frame's samples, from memory or from the stream's block (read when the frame is outside it).
    static const int16_t* FrameAt(Channel& channel, uint64_t index);

    int _outputFrequency;
    std::vector<Channel> _channels;
    std::vector<float> _sum;
};
