/*
 * Turns play, stop, volume and mute requests on a scene object into calls on Audio::Current(),
 * keeping the voices it gets back. `_voice` is the clip's voice, or 0 for none; `_oneShots` pairs
 * each one-shot's voice with its own scale, so ApplyVolume can work out each volume afresh.
 * Finished one-shots stay listed until the next PlayOneShot or Stop, so a listed voice may already
 * be over.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    Audio& audio = Audio::Current();
    if (_voice) audio.SetVolume(_voice, EffectiveVolume(1.0f));
    for (const OneShot& shot : _oneShots) audio.SetVolume(shot.voice, EffectiveVolume(shot.scale));
}

void AudioSource::ForgetFinishedOneShots() {
    Audio& audio = Audio::Current();
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !audio.IsPlaying(shot.voice); });
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on " + gameObject().name + ", which is disabled");
        return;
    }
    Audio& audio = Audio::Current();
    if (_voice) audio.Stop(_voice);
    // With no clip set, the previous voice has still been stopped and the source is left with
    // none.
    _voice = clip ? audio.Play(clip, EffectiveVolume(1.0f), loop) : 0;
}

void AudioSource::Stop() {
    Audio& audio = Audio::Current();
    if (_voice) audio.Stop(_voice);
    _voice = 0;
    for (const OneShot& shot : _oneShots) audio.Stop(shot.voice);
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource: PlayOneShot on " + gameObject().name + " was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on " + gameObject().name + ", which is disabled");
        return;
    }
    ForgetFinishedOneShots();
    // Only negative scales are raised to 0; at volume 0.5 a scale of 1.5 asks for 0.75.
    const float scale = std::max(volumeScale, 0.0f);
    // A voice of 0 means that nothing was started, so there is nothing to keep.
    if (const AudioVoice voice = Audio::Current().Play(oneShot, EffectiveVolume(scale), false))
        _oneShots.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    const Audio& audio = Audio::Current();
    if (_voice && audio.IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& shot) { return audio.IsPlaying(shot.voice); });
}
