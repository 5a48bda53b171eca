#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

class AudioClip;

// Plays sounds from a scene object through Audio::Current(): its own clip (looping or not) and one-shots
// laid over it. Disabling or destroying it silences it.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    // Read by Play: a change takes effect at the next Play.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float volume() const { return _volume; }
    // 0 to 1; applies to what is already playing.
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    // Muted sounds go on playing (and keep time) at no volume.
    void SetMute(bool mute);

    // Starts the clip from the beginning, cutting the clip if it was playing; one-shots go on.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `clip` once over whatever plays, at volume × `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The clip or a one-shot is playing.
    bool isPlaying() const;

    void OnDisable() override { Stop(); }

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };

    float EffectiveVolume(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void ApplyVolume();
    void ForgetFinishedOneShots();

    float _volume = 1.0f;
    bool _mute = false;
    AudioVoice _voice = 0;
    std::vector<OneShot> _oneShots;
};
