#include "platform/audio/MixerAudio.h"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

class MixerAudio::Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
    ~Locked() { SDL_UnlockAudioDevice(_device); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID _device;
};

MixerAudio::~MixerAudio() {
    if (_state != State::Open) return;
    // Closing waits for the device's thread, which mixes no more after it.
    SDL_CloseAudioDevice(_device);
    _mix.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Fill(void* audio, uint8_t* stream, int bytes) {
    static_cast<MixerAudio*>(audio)->_mix->Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

bool MixerAudio::Open() {
    if (_state != State::Closed) return _state == State::Open;
    auto silence = [this](const std::string& why) {
        Log::Warning("Audio: no sound device (" + why + "); playing silently");
        _state = State::Silent;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silence(SDL_GetError());
    // The mix is made in 16-bit stereo, which SDL converts for the device if it must; the rate is the
    // device's own, to which the mix resamples each clip.
    SDL_AudioSpec wanted{};
    wanted.freq = preferredFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &MixerAudio::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silence(why);
    }
    // The device starts paused: its thread mixes nothing until it is unpaused, with the mix in place.
    _mix = std::make_unique<AudioMix>(got.freq, channelCount);
    _state = State::Open;
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

AudioVoice MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    if (!Open()) return _silent.Play(clip, volume, loop);
    // A long clip still in its file (the theme) is read as it plays; a short one is read whole on its
    // first play, before the lock.
    std::unique_ptr<AudioStream> stream;
    if (clip->length() >= streamedSeconds) stream = clip->OpenStream();
    if (!stream) clip->data();
    const AudioVoice voice = _nextVoice;
    {
        Locked locked(_device);
        if (!_mix->Start(voice, clip, volume, loop, std::move(stream))) return 0;
    }
    ++_nextVoice;
    return voice;
}

void MixerAudio::Stop(AudioVoice voice) {
    if (_state != State::Open) return _silent.Stop(voice);
    Locked locked(_device);
    _mix->Stop(voice);
}

void MixerAudio::SetVolume(AudioVoice voice, float volume) {
    if (_state != State::Open) return _silent.SetVolume(voice, volume);
    Locked locked(_device);
    _mix->SetVolume(voice, volume);
}

bool MixerAudio::IsPlaying(AudioVoice voice) const {
    if (_state != State::Open) return _silent.IsPlaying(voice);
    Locked locked(_device);
    return _mix->IsPlaying(voice);
}

void MixerAudio::StopAll() {
    if (_state != State::Open) return _silent.StopAll();
    Locked locked(_device);
    _mix->StopAll();
}
