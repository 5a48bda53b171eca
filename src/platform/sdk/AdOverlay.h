#pragma once

#include <functional>

#include "platform/scene/Component.h"

// The local publisher SDK's presence in the active scene: it steps the SDK's ad countdowns with the frame
// clock, carries the desktop's ad panels on a canvas of its own, and tells the SDK when the scene takes it
// away, so that no result reaches the components of a scene that is gone.
class AdOverlay : public Component {
public:
    // Above every canvas of the game.
    static constexpr int sortingOrder = 30000;

    std::function<void()> onUpdate;
    // Called once, when the component goes.
    std::function<void()> onGone;

    ~AdOverlay() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Gone();
};
