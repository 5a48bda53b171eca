#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/SilentAudio.h"

// Plays clips on SDL's audio device, mixed by the game itself (AudioMix) on a fixed set of channels; a long
// clip (the theme) is read from its file as it plays, as music players do, on the device's thread. The
// device opens on the first Play; when it cannot (no sound card), that is logged once and it carries on as
// SilentAudio, so the game's timing holds.
class MixerAudio : public Audio {
public:
    static constexpr int channelCount = 32;
    static constexpr int preferredFrequency = 44100;
    // Clips at least this long are streamed from their files rather than held whole while they play.
    static constexpr float streamedSeconds = 10.0f;

    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;
    void StopAll() override;

    // Opens the device now instead of at the first sound; false when it is silent.
    bool Open();
    bool silent() const { return _state == State::Silent; }

private:
    enum class State { Closed, Open, Silent };
    // Holds the device's lock for a scope: the mix is not touched while the device's thread reads it.
    class Locked;

    // The device's callback, on its own thread.
    static void Fill(void* audio, uint8_t* stream, int bytes);

    State _state = State::Closed;
    uint32_t _device = 0;
    SilentAudio _silent;
    std::unique_ptr<AudioMix> _mix;
    AudioVoice _nextVoice = 1;
};
