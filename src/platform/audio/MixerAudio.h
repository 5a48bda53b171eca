#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"

struct Mix_Chunk;

// Plays clips through SDL2_mixer on a fixed set of channels. The device opens on the first Play; when it
// cannot (no sound card), that is logged once and it carries on as SilentAudio, so the game's timing holds.
class MixerAudio : public Audio {
public:
    static constexpr int channelCount = 32;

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
    struct ChannelVoice {
        AudioVoice voice = 0;
        std::shared_ptr<AudioClip> clip;  // kept alive while its chunk may be playing
    };
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int ChannelOf(AudioVoice voice) const;
    void ForgetDeadClips();

    State _state = State::Closed;
    SilentAudio _silent;
    std::vector<ChannelVoice> _channels;
    std::unordered_map<const AudioClip*, CachedChunk> _chunks;
    AudioVoice _nextVoice = 1;
};
