#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/core/Routine.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Image;

// While a gold unlock of its kind completes, flashes the highlights of the skins still to be unlocked at
// random, fifteen times a tenth of a second apart; it does not tell which one was drawn.
class SkinsFakeRoulette : public Component {
public:
    static constexpr int steps = 15;
    static constexpr float stepSeconds = 0.1f;

    SkinType type = SkinType::None;
    // Indexed by skin id.
    std::vector<Ref<Image>> rouletteHighlights;

    void Awake() override;

    const std::vector<int>& toBeUnlockedSkins() const { return _toBeUnlockedSkins; }
    // The highlight on now; -1 when none is.
    int currentHighlight() const { return _current; }

private:
    Routine Roll();
    void Highlight(int id, bool on);

    std::vector<int> _toBeUnlockedSkins{0, 1, 2, 3, 4, 5, 6, 7};
    int _current = -1;
    std::vector<Subscription> _subscriptions;
};
