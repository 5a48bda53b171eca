/*
 * Runs a purely visual draw while SkinsController waits out unlockDelay. UnlockedSkinsChanged
 * shrinks the pool of candidates and SkinUnlockingStarted starts Roll. _current carries the lit id
 * from one pass to the next, so that the next pass can put it out.
 */
#include "economy/SkinsFakeRoulette.h"

#include <algorithm>
#include <cstddef>

#include "economy/SkinsController.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

void SkinsFakeRoulette::Awake() {
    for (std::size_t id = 0; id < rouletteHighlights.size(); ++id) Highlight(static_cast<int>(id), false);
    _subscriptions.push_back(
        SkinsController::UnlockedSkinsChanged.Subscribe([this](SkinType kind, const std::vector<int>& ids) {
            if (kind != type) return;
            for (int id : ids) {
                auto found = std::find(_toBeUnlockedSkins.begin(), _toBeUnlockedSkins.end(), id);
                if (found != _toBeUnlockedSkins.end()) _toBeUnlockedSkins.erase(found);
            }
        }));
    _subscriptions.push_back(SkinsController::SkinUnlockingStarted.Subscribe([this](SkinType kind) {
        if (kind != type) return;
        // A roll cut short cannot put out its own highlight, so that is done here, before the new
        // roll resets _current to 0.
        StopAllRoutines();
        if (_current >= 0) Highlight(_current, false);
        StartRoutine(Roll());
    }));
}

Routine SkinsFakeRoulette::Roll() {
    _current = 0;
    for (int left = steps; left > 0;) {
        Highlight(_current, false);
        // Fifteen waits of 0.1 s last about 1.5 s, the same as unlockDelay. The last pass has left
        // at 0 and draws nothing, so the roll ends with no highlight lit.
        --left;
        _current = -1;
        // The list holds the skin being unlocked until the unlock completes, so it is empty only when the
        // kind's gold skins lie past the ids it covers; then nothing flashes.
        if (left > 0 && !_toBeUnlockedSkins.empty()) {
            _current = _toBeUnlockedSkins[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(_toBeUnlockedSkins.size())))];
            Highlight(_current, true);
        }
        co_await WaitSeconds(stepSeconds);
    }
    co_await NextFrame();
}

void SkinsFakeRoulette::Highlight(int id, bool on) {
    // Roll passes -1 here after a pass that found the pool empty.
    if (id < 0 || static_cast<std::size_t>(id) >= rouletteHighlights.size()) return;
    if (Image* image = rouletteHighlights[static_cast<std::size_t>(id)]) image->gameObject().SetActive(on);
}
