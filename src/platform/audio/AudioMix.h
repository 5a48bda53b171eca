#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"

class AudioClip;

// The sum of the clips playing, as 16-bit stereo at the output's rate: each voice on a channel of its own,
// at its own volume, once or looping, resampled from its clip's rate. It knows no device; MixerAudio calls
// Mix from the device's thread and everything else from the game's, under the device's lock.
class AudioMix {
public:
    AudioMix(int outputFrequency, int channelCount);

    int outputFrequency() const { return _outputFrequency; }

    // False when every channel is busy (what plays goes on) or there is no clip. The clip's samples are
    // read here, on the game's thread, never while mixing.
    bool Start(AudioVoice voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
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
        const int16_t* samples = nullptr;  // null for a clip of silence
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

    int _outputFrequency;
    std::vector<Channel> _channels;
    std::vector<float> _sum;
};
