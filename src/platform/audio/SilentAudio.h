#pragma once

#include <string>
#include <unordered_map>

#include "platform/audio/Audio.h"

// Plays nothing but keeps each voice playing for its clip's length of unscaled game time (sound does not
// slow with the time scale), so game logic that waits for sounds runs the same without a sound card.
class SilentAudio : public Audio {
public:
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;
    void StopAll() override { _voices.clear(); }

    // What was played, for tests that check a sound was made.
    int playCount() const { return _playCount; }
    const std::string& lastClipName() const { return _lastClipName; }
    AudioVoice lastVoice() const { return _nextVoice - 1; }
    float volume(AudioVoice voice) const;

private:
    struct Voice {
        float start;
        float length;
        float volume;
        bool loop;
    };

    float Now() const;
    static bool Playing(const Voice& voice, float now);

    mutable std::unordered_map<AudioVoice, Voice> _voices;
    mutable float _lastNow = 0;
    AudioVoice _nextVoice = 1;
    int _playCount = 0;
    std::string _lastClipName;
};
