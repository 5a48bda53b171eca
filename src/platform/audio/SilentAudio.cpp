/*
 * Tracks voices by the clock alone: Play records a start time and the clip's length, and whether a
 * voice still plays is worked out from them when asked. Nothing fires when a one-shot ends; its
 * entry stays until the next Play sweeps it out, or a Stop or clock reset removes it.
 */
#include "platform/audio/SilentAudio.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

float SilentAudio::Now() const {
    const float now = Time::unscaledTime();
    // A clock that went back is a new run: the engine was reset, and its sounds with it.
    if (now < _lastNow) _voices.clear();
    _lastNow = now;
    return now;
}

bool SilentAudio::Playing(const Voice& voice, float now) {
    // A one-shot of 2 seconds started at 5 is already over at 7; a loop of no length never counts
    // as playing.
    return voice.loop ? voice.length > 0 : now - voice.start < voice.length;
}

AudioVoice SilentAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    const float now = Now();
    std::erase_if(_voices, [&](const auto& entry) { return !Playing(entry.second, now); });
    const AudioVoice id = _nextVoice++;
    _voices[id] = {now, clip->length(), std::clamp(volume, 0.0f, 1.0f), loop};
    ++_playCount;
    _lastClipName = clip->name();
    return id;
}

void SilentAudio::Stop(AudioVoice voice) {
    _voices.erase(voice);
}

void SilentAudio::SetVolume(AudioVoice voice, float volume) {
    auto found = _voices.find(voice);
    if (found != _voices.end()) found->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudio::IsPlaying(AudioVoice voice) const {
    // Must come before the lookup, since Now may clear the map and invalidate an iterator.
    const float now = Now();
    auto found = _voices.find(voice);
    return found != _voices.end() && Playing(found->second, now);
}

float SilentAudio::volume(AudioVoice voice) const {
    auto found = _voices.find(voice);
    return found != _voices.end() ? found->second.volume : 0.0f;
}
