/*
 * Runs the background theme and owns its on/off state. Awake finds or adds the audio source and
 * reads the stored choice, Start sets the clip playing, and Refresh mutes or unmutes it and
 * announces the state. A toggle request flips the state, stores it and goes through Refresh again.
 */
#include "settings/MusicController.h"

#include "platform/audio/AudioSource.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "settings/MusicConfig.h"
#include "settings/MusicEnabledToggle.h"

void MusicController::Inject(Container& container) {
    _config = container.Resolve<MusicConfig>();
}

void MusicController::Awake() {
    if (_config == nullptr) Log::Error("MusicController: no MusicConfig bound; no music");
    _source = GetComponent<AudioSource>();
    if (_source == nullptr) {
        // Only a source added here is made to loop; one already on the object keeps its own
        // setting.
        AudioSource& added = gameObject().AddComponent<AudioSource>();
        added.loop = true;
        _source = &added;
    }
    _canPlay = Prefs::GetInt(prefsKey, 1) == 1;
    _subscriptions.push_back(MusicEnabledToggle::MusicToggle.Subscribe([this] {
        // The request carries no state, so each one flips the current value.
        _canPlay = !_canPlay;
        Prefs::SetInt(prefsKey, _canPlay ? 1 : 0);
        Refresh();
    }));
}

void MusicController::Start() {
    if (AudioSource* source = _source) {
        source->clip = _config != nullptr ? _config->theme : nullptr;
        source->Play();
    }
    Refresh();
}

void MusicController::Refresh() {
    AudioSource* source = _source;
    if (source != nullptr) source->SetMute(!_canPlay);
    // Raised even without a source, so the switch still follows the stored choice.
    MusicEnabled.Raise(_canPlay);
    Log::Info("RefreshAudioSource:" + (source != nullptr ? source->gameObject().name : std::string()) +
              ",mute" + (source != nullptr && source->mute() ? "True" : "False"));
}
