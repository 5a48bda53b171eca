/*
 * Turns treatment events into vibrations. Awake subscribes to the static events of the treatments
 * and wraps each handler so that it runs only while vibration is switched on and a config is
 * present. Single moments play at once, while plaque and grills wait for timers that Update counts
 * down, and dead-tooth and hole progress must cover a set distance before the next pulse. Play is
 * the one way out to the haptics service.
 */
#include "settings/HapticFeedbackController.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "settings/HapticFeedbackConfig.h"
#include "settings/ToggleHapticsButton.h"
#include "teeth/Tooth.h"
#include "treatments/braces/Braces.h"
#include "treatments/caries/Hole.h"
#include "treatments/deadtooth/DeadTooth.h"
#include "treatments/engraving/GemView.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/plaque/DecayFragment.h"
#include "treatments/sharpening/SharpeningFragment.h"

void HapticFeedbackController::Inject(Container& container) {
    _config = container.Resolve<HapticFeedbackConfig>();
}

void HapticFeedbackController::Awake() {
    if (_config == nullptr)
        Log::Error("HapticFeedbackController: no HapticFeedbackConfig bound; no vibrations");
    // Subscribed even without a config, so the toggle's state is followed; the handlers then play nothing.
    auto when = [this](auto handler) {
        // Takes any event's arguments and puts the config in front of them. The switch and the
        // config are checked at each event, not when subscribing, so a toggle takes effect at
        // once.
        return [this, handler](auto&&... args) {
            if (_currentlyActive && _config != nullptr) handler(*_config, args...);
        };
    };
    _subscriptions.push_back(DecayFragment::Removed.Subscribe(when([this](const HapticFeedbackConfig& c) {
        // A fragment that comes off during the wait is dropped, not queued: at 0.1 s, plaque gives
        // about ten pulses a second at most.
        if (_fragmentRemoveDelayTimer > 0) return;
        _fragmentRemoveDelayTimer = c.plaqueFrequency;
        Play(c.plaqueFragmentRemoved);
    })));
    _subscriptions.push_back(Tooth::ToothFixed.Subscribe(
        when([this](const HapticFeedbackConfig& c, Tooth*) { Play(c.toothFixed); })));
    _subscriptions.push_back(DeadTooth::ProgressChanged.Subscribe(
        when([this](const HapticFeedbackConfig&, float progress) { OnDeadToothProgress(progress); })));
    _subscriptions.push_back(DeadTooth::RemovingStarted.Subscribe(when([this](const HapticFeedbackConfig& c) {
        // Each pull counts its steps from zero; the count left by the previous tooth would keep
        // the next one quiet until it passed that point.
        _deadToothLastProgress = 0;
        Play(c.decayRemovingStarted);
    })));
    _subscriptions.push_back(Hole::ProgressChanged.Subscribe(
        when([this](const HapticFeedbackConfig&, float progress) { OnHoleProgress(progress); })));
    _subscriptions.push_back(Braces::Attached.Subscribe(
        when([this](const HapticFeedbackConfig& c) { Play(c.bracesBasePlaced); })));
    _subscriptions.push_back(GemView::Attached.Subscribe(
        when([this](const HapticFeedbackConfig& c) { Play(c.engravingGemAttached); })));
    _subscriptions.push_back(
        GoldenGrills::ProgressChanged.Subscribe(when([this](const HapticFeedbackConfig& c) {
            if (_grillPaintDelayTimer > 0) return;
            _grillPaintDelayTimer = c.goldernGrillHapticsFrequency;
            Play(c.goldernGrillsProgressed);
        })));
    _subscriptions.push_back(SharpeningFragment::Removed.Subscribe(
        when([this](const HapticFeedbackConfig& c, bool shouldBePeeled) {
            Play(shouldBePeeled ? c.sharpeningPeelingRight : c.sharpeningPeelingWrong);
        })));
    // Not wrapped in when, which would ignore the event that switches vibration back on.
    _subscriptions.push_back(
        ToggleHapticsButton::HapticsToggled.Subscribe([this](bool enabled) { _currentlyActive = enabled; }));
    // The same default as the switch, so that the two agree before the first toggle on a device that cannot
    // vibrate.
    const int fallback = Haptics::Current().IsSupported() ? 1 : 0;
    _currentlyActive = Prefs::GetInt(ToggleHapticsButton::prefsKey, fallback) == 1;
}

void HapticFeedbackController::Update() {
    const float dt = Time::deltaTime();
    // The timers may run on below zero, since the handlers test only whether they are above it.
    _fragmentRemoveDelayTimer -= dt;
    _grillPaintDelayTimer -= dt;
}

void HapticFeedbackController::Play(HapticKind kind) const {
    // The service writes each pattern to the log, with how strongly it was felt.
    Haptics::Current().Play(kind);
}

// Relies on the caller's check of _config. One event advances at most one step: with a frequency
// of 0.1, a jump from 0 to 0.35 plays one pulse and stores 0.1, and later events catch up.
void HapticFeedbackController::OnDeadToothProgress(float progress) {
    const float step = _deadToothLastProgress + _config->decayToothHapticsFrequency;
    if (!(progress > step)) return;
    _deadToothLastProgress = step;
    // The strength follows the step, not the raw progress: step 0.1 lies 0.4 from the middle and
    // is heavy, 0.3 lies 0.2 away and is medium, 0.5 is light.
    const float fromMiddle = std::abs(step - 0.5f);
    Play(fromMiddle >= 0.35f   ? HapticKind::HeavyImpact
         : fromMiddle >= 0.15f ? HapticKind::MediumImpact
                               : HapticKind::LightImpact);
}

void HapticFeedbackController::OnHoleProgress(float progress) {
    if (!(progress < 1.0f)) return;
    // The distance counts in both directions, so a new hole that starts again near 0 after one
    // that ended near 1 pulses too.
    if (!(std::abs(progress - _lastHoleProgress) > _config->holeFrequency)) return;
    _lastHoleProgress = progress;
    Play(_config->holeProgressed);
}
