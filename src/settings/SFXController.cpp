/*
 * Plays the game's sound effects in answer to static events, over two audio sources: one for
 * single sounds and one, on a child object, for the tools' loop. A loop has no stop event: each
 * request restarts a timer, and Update fades the volume in while the timer is young and out once
 * it has run too long. Switching sound off mutes both sources but leaves the timers, fades and
 * playback running.
 */
#include "settings/SFXController.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/SkinType.h"
#include "economy/SkinsController.h"
#include "flow/StagesController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "settings/SFXButton.h"
#include "settings/SFXConfig.h"
#include "settings/SFXEnabledToggle.h"
#include "teeth/Tooth.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/destruction/DestructionFragment.h"
#include "treatments/engraving/GemView.h"
#include "treatments/grills/GoldenGrillsFragment.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/SharpeningFragment.h"

void SFXController::Inject(Container& container) {
    _config = container.Resolve<SFXConfig>();
}

void SFXController::Awake() {
    if (_config == nullptr) Log::Error("SFXController: no SFXConfig bound; the game stays silent");
    _source = GetComponent<AudioSource>();
    if (_source == nullptr) _source = &gameObject().AddComponent<AudioSource>();
    // The loop needs a source of its own, because its volume is faded and its clip swapped while
    // single sounds play on the other.
    if (Transform* child = transform().Find(loopSourceName))
        _loopSource = child->gameObject().GetComponent<AudioSource>();
    if (_loopSource == nullptr) {
        Log::Error("SFXController: no AudioSource on a child \"" + std::string(loopSourceName) +
                   "\"; the tools work without their loop");
    } else {
        // Silent until the first request: the channel is heard only while the tools work.
        _loopSource->loop = true;
        _loopSource->SetVolume(0);
    }
    _canPlay = Prefs::GetInt(prefsKey, 1) == 1;

    // These three helpers build handlers from a pointer to a config field. They accept and ignore
    // any event arguments, and read the field when the event comes, so a missing config just means
    // silence.
    auto one = [this](Clip SFXConfig::*clip) {
        return [this, clip](auto&&...) {
            if (_config != nullptr) PlayOneShot(_config->*clip);
        };
    };
    auto random = [this](std::vector<Clip> SFXConfig::*clips) {
        return [this, clips](auto&&...) {
            if (_config != nullptr) PlayRandom(_config->*clips);
        };
    };
    auto loop = [this](Clip SFXConfig::*clip) {
        return [this, clip](auto&&...) {
            if (_config != nullptr) RequestLoop(_config->*clip);
        };
    };
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(one(&SFXConfig::patientChanging)));
    _subscriptions.push_back(StagesController::StageFinished.Subscribe([this](int, bool success, bool) {
        // A failed stage makes no sound here.
        if (success && _config != nullptr) PlayOneShot(_config->stageSuccess);
    }));
    _subscriptions.push_back(
        SkinsController::SkinUnlockingStarted.Subscribe([this](SkinType) { StartRoutine(Roulette()); }));
    _subscriptions.push_back(SkinsController::SkinUnlocked.Subscribe(one(&SFXConfig::skinUnlocked)));
    _subscriptions.push_back(SFXButton::RequestPositiveSoundEffect.Subscribe(one(&SFXConfig::tapPositive)));
    _subscriptions.push_back(SFXButton::RequestNegativeSoundEffect.Subscribe(one(&SFXConfig::tapNegative)));
    _subscriptions.push_back(SFXButton::RequestPurchaseSoundEffect.Subscribe(one(&SFXConfig::shopPurchase)));
    _subscriptions.push_back(Tooth::ToothFixed.Subscribe(one(&SFXConfig::toothFixed)));
    _subscriptions.push_back(DecayFragment::Removed.Subscribe([this] { OnPlaqueFragmentRemoved(); }));
    _subscriptions.push_back(Braces::Attached.Subscribe(random(&SFXConfig::braceletAttached)));
    _subscriptions.push_back(GemView::Attached.Subscribe(random(&SFXConfig::gemAttached)));
    _subscriptions.push_back(DeadTooth::RemovingStarted.Subscribe([this] {
        // Steps are counted afresh for each tooth, or the next pull would stay silent until it
        // passed the last one's progress.
        _decayProgressCounter = 0;
        if (_config != nullptr) PlayRandom(_config->braceletAttached);
    }));
    _subscriptions.push_back(
        DeadTooth::ProgressChanged.Subscribe([this](float progress) { OnDecayProgressChanged(progress); }));
    _subscriptions.push_back(Hole::FillingUp.Subscribe(loop(&SFXConfig::foamLoop)));
    _subscriptions.push_back(GoldenGrillsFragment::Removed.Subscribe(loop(&SFXConfig::paintLoop)));
    _subscriptions.push_back(SharpeningFragment::Removed.Subscribe(loop(&SFXConfig::drillLoop)));
    _subscriptions.push_back(DestructionFragment::Removed.Subscribe(loop(&SFXConfig::drillLoop)));
    _subscriptions.push_back(SFXEnabledToggle::SfxToggled.Subscribe([this] { OnSfxToggled(); }));
}

// Applies the stored choice to both sources and announces it once before any toggle.
void SFXController::Start() {
    Refresh();
}

void SFXController::Update() {
    const float dt = Time::deltaTime();
    if (_playSoundTimer > 0) _playSoundTimer -= dt;
    // Grows until RequestLoop sets it back to zero; the tools count as working while it is below
    // _turnOffLoopTime.
    _turnOffLoopTimer += dt;
    AudioSource* loop = _loopSource;
    if (loop == nullptr) return;
    const bool working = _turnOffLoopTimer < _turnOffLoopTime;
    const float target = working ? 1.0f : 0.0f;
    // The share of the remaining gap to close this frame. At a speed of 5 and a frame of 0.02 s it
    // is 0.1, so the volume goes 0, 0.1, 0.19 and so on. The cap at 1 keeps a long frame from
    // overshooting the target.
    const float factor = std::min(1.0f, (working ? loopFadeInSpeed : loopFadeOutSpeed) * dt);
    const float volume = loop->volume();
    // _loopFade does not steer the volume; it records the phase so that each change is logged
    // once, not every frame.
    if (!working && (_loopFade == LoopFade::In || _loopFade == LoopFade::Full)) {
        _loopFade = LoopFade::Out;
        TraceLoop("fades out from", volume);
    }
    if (volume != target) loop->SetVolume(volume + (target - volume) * factor);
    const float now = loop->volume();
    // Closing a share of the gap only creeps towards the target, so a fade counts as finished
    // within loopFadeEnd of it.
    if (_loopFade == LoopFade::In && now >= 1.0f - loopFadeEnd) {
        _loopFade = LoopFade::Full;
        TraceLoop("faded in, volume", now);
    } else if (_loopFade == LoopFade::Out && now <= loopFadeEnd) {
        _loopFade = LoopFade::Silent;
        TraceLoop("faded out, volume", now);
    }
}

float SFXController::loopVolume() const {
    AudioSource* loop = _loopSource;
    return loop != nullptr ? loop->volume() : 0.0f;
}

void SFXController::PlayOneShot(const Clip& clip) {
    AudioSource* source = _source;
    if (source == nullptr || !clip) return;
    source->PlayOneShot(clip);
    // The log tells what is heard: switched off, the sound plays on a muted source and is not written.
    if (_canPlay) Log::Debug("SFX: " + clip->name());
}

void SFXController::PlayRandom(const std::vector<Clip>& clips) {
    if (clips.empty()) return;
    // A xorshift step: cheap and varied enough for picking sounds. Zero would map to zero for
    // good, so _variety must start at another value.
    _variety ^= _variety << 13;
    _variety ^= _variety >> 17;
    _variety ^= _variety << 5;
    PlayOneShot(clips[_variety % clips.size()]);
}

// Called again for every fragment or bit of progress while a tool works; the repeated calls are
// what keep the loop alive.
void SFXController::RequestLoop(const Clip& clip) {
    _turnOffLoopTimer = 0;
    AudioSource* loop = _loopSource;
    if (loop == nullptr || !clip) return;
    // Another tool's loop replaces the one that was fading out, rather than the old sound going on.
    const bool changed = loop->clip != clip;
    loop->clip = clip;
    // The same clip already playing is left alone, or it would start from the top at each request.
    if (changed || !loop->isPlaying()) loop->Play();
    // The volume is not reset, so a request during a fade-out climbs again from where it stands.
    if (changed || _loopFade == LoopFade::Silent || _loopFade == LoopFade::Out) {
        _loopFade = LoopFade::In;
        TraceLoop("fades in from", loop->volume());
    }
}

void SFXController::TraceLoop(const char* what, float volume) const {
    AudioSource* loop = _loopSource;
    // Nothing is written while sound is off, as with the single sounds.
    if (!_canPlay || loop == nullptr || !loop->clip) return;
    Log::Debug(fmt::format("SFX loop: {} {} {:.2f}", loop->clip->name(), what, volume));
}

void SFXController::OnPlaqueFragmentRemoved() {
    if (_config == nullptr) return;
    // Requested before the rate limit below, so the drill keeps running even when the peeling
    // sound is held back.
    RequestLoop(_config->drillLoop);
    if (_playSoundTimer > 0) return;
    PlayRandom(_config->plaquePeeled);
    _playSoundTimer = _playSoundTimeLimit;
}

void SFXController::OnDecayProgressChanged(float progress) {
    const float next = _decayProgressCounter + _decayPullProgressChange;
    // Reaching the step exactly is enough. One event moves the counter by one step: with a step of
    // 0.25, a jump from 0 to 0.6 sounds once and stores 0.25, and the next event at 0.6 sounds
    // again.
    if (progress < next) return;
    _decayProgressCounter = next;
    if (_config != nullptr) PlayRandom(_config->decayPulling);
}

void SFXController::OnSfxToggled() {
    // The event brings no state, so it flips the current one, which is stored before Refresh
    // announces it.
    _canPlay = !_canPlay;
    Prefs::SetInt(prefsKey, _canPlay ? 1 : 0);
    Refresh();
}

void SFXController::Refresh() {
    if (AudioSource* source = _source) source->SetMute(!_canPlay);
    if (AudioSource* loop = _loopSource) loop->SetMute(!_canPlay);
    SoundEffectsEnabled.Raise(_canPlay);
}

// Runs beside the game as a routine: one sound per jump with a wait after each, the last included,
// so it takes about rouletteJumps times rouletteJumpInterval seconds. Without a config the waits
// still pass, in silence.
Routine SFXController::Roulette() {
    for (int jump = 0; jump < rouletteJumps; ++jump) {
        if (_config != nullptr) PlayOneShot(_config->rouletteJump);
        co_await WaitSeconds(rouletteJumpInterval);
    }
    co_await NextFrame();
}
