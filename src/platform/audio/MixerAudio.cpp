#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

MixerAudio::~MixerAudio() {
    if (_state != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    _channels.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (_state != State::Closed) return _state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        _state = State::Silent;
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _state = State::Silent;
        return false;
    }
    Mix_AllocateChannels(channelCount);
    _channels.assign(channelCount, {});
    _state = State::Open;
    return true;
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto found = _chunks.find(clip.get());
    // The same address under a dead pointer is another clip that took the old one's memory.
    if (found != _chunks.end() && found->second.clip.lock() == clip) return found->second.chunk;
    if (found != _chunks.end()) {
        Mix_FreeChunk(found->second.chunk);
        _chunks.erase(found);
    }
    const std::vector<uint8_t> wav = clip->ToWav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("Audio: cannot prepare " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    _chunks[clip.get()] = {clip, chunk};
    return chunk;
}

void MixerAudio::ForgetDeadClips() {
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = _chunks.erase(it);
        } else {
            ++it;
        }
    }
}

AudioVoice MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!Open()) return _silent.Play(clip, volume, loop);
    int free = -1;
    for (int channel = 0; channel < channelCount; ++channel) {
        if (Mix_Playing(channel)) continue;
        // A finished voice lets go of its clip so the clip's chunk can be freed.
        _channels[channel] = {};
        if (free < 0) free = channel;
    }
    ForgetDeadClips();
    if (free < 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Set before starting, so the first samples are already at the voice's volume.
    Mix_Volume(free, MixerVolume(volume));
    if (Mix_PlayChannel(free, chunk, loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play " + clip->name() + ": " + Mix_GetError());
        return 0;
    }
    const AudioVoice voice = _nextVoice++;
    _channels[free] = {voice, clip};
    return voice;
}

int MixerAudio::ChannelOf(AudioVoice voice) const {
    if (voice == 0) return -1;
    for (int channel = 0; channel < static_cast<int>(_channels.size()); ++channel)
        if (_channels[channel].voice == voice) return channel;
    return -1;
}

void MixerAudio::Stop(AudioVoice voice) {
    if (_state != State::Open) return _silent.Stop(voice);
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channels[channel] = {};
}

void MixerAudio::SetVolume(AudioVoice voice, float volume) {
    if (_state != State::Open) return _silent.SetVolume(voice, volume);
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::IsPlaying(AudioVoice voice) const {
    if (_state != State::Open) return _silent.IsPlaying(voice);
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void MixerAudio::StopAll() {
    if (_state != State::Open) return _silent.StopAll();
    Mix_HaltChannel(-1);
    for (ChannelVoice& channel : _channels) channel = {};
}
