#pragma once

#include <memory>

class AudioClip;

// A clip being played, as the service numbers them; 0 is none.
using AudioVoice = int;

// The sound service AudioSources play through: the mixer in the window build, a silent one that keeps
// time for headless runs and tests. The app sets one at boot; until then Current() is silent.
class Audio {
public:
    virtual ~Audio() = default;

    static Audio& Current();
    // Not owned; nullptr goes back to the built-in silent service.
    static void SetCurrent(Audio* audio) { _current = audio; }

    // `volume` from 0 to 1. Gives 0 when nothing could be played (no clip, no free channel).
    virtual AudioVoice Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    // A voice that ended, was stopped or never was is not playing.
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void StopAll() = 0;

private:
    static inline Audio* _current = nullptr;
};
