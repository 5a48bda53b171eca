#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Window;

// A testers' button that skips the current stage without an advert. It shows each time its window opens
// and hides once pressed.
class SkipLevelButtonDebug : public Component {
public:
    static inline Event<> SkipLevelPurchaseCompleted{"SkipLevelButtonDebug.SkipLevelPurchaseCompleted"};
    static inline Event<bool> SkipLevelPurchaseLocation{"SkipLevelButtonDebug.SkipLevelPurchaseLocation"};
    static inline Event<> SkipLevelPurchaseStarted{"SkipLevelButtonDebug.SkipLevelPurchaseStarted"};
    static inline Event<> SkipLevelRequested{"SkipLevelButtonDebug.SkipLevelRequested"};

    void Awake() override;

private:
    void OnWindowOpened();
    void OnClick();

    Ref<Button> _buttonCached;
    Ref<Window> _parentWindow;
    std::vector<Subscription> _subscriptions;
};
