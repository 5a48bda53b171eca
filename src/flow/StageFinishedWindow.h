#pragma once

#include <vector>

#include "platform/core/Routine.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Window;

// The window shown when a stage ends, whose buttons appear only after its reveal.
class StageFinishedWindow : public Component {
public:
    static inline Event<> BecameActive{"StageFinishedWindow.BecameActive"};
    static inline Event<> BtnsActive{"StageFinishedWindow.BtnsActive"};

    // Seconds from the end of a stage to the start of the window's fade, and to its buttons.
    static constexpr float openDelay = 3;
    static constexpr float buttonsDelay = 5;

    // The authored object holding the buttons: hidden from the end of a stage until the buttons' moment.
    Ref<GameObject> _btnsObject;
    // Parts of the window that belong to one result: a failed stage has no stars to show, no gold to
    // multiply and no next stage to look forward to, and a won one needs no advice for the next attempt.
    // Each is shown on its result and hidden on the other, as the stage ends.
    std::vector<Ref<GameObject>> successViews;
    std::vector<Ref<GameObject>> failureViews;

    void Awake() override;

private:
    void OnStageFinished(bool success);
    void OnStageSpawnRequested();
    void ShowButtons();
    void OpenNativeAd();
    void HideNativeAd();

    Ref<Window> _targetWindow;
    bool _firstLaunch = true;
    // Kept for the skip offer's bookkeeping; nothing here reads it.
    bool _usedSkipTage = false;
    RoutineId _buttonsCall = 0;
    std::vector<Subscription> _subscriptions;
};
