#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Window;

// The button that skips the current stage for watching a rewarded video. Whether it shows is decided each
// time its window opens; a tap hides it until the next opening, whatever the ad does.
class SkipLevelButton : public Component {
public:
    static inline Event<> SkipLevelPurchaseCompleted{"SkipLevelButton.SkipLevelPurchaseCompleted"};
    static inline Event<bool> SkipLevelPurchaseLocation{"SkipLevelButton.SkipLevelPurchaseLocation"};
    static inline Event<> SkipLevelPurchaseStarted{"SkipLevelButton.SkipLevelPurchaseStarted"};
    static inline Event<> SkipLevelRequested_start{"SkipLevelButton.SkipLevelRequested_start"};
    static inline Event<> SkipLevelRequested{"SkipLevelButton.SkipLevelRequested"};

    static constexpr const char* placement = "pass_mfzs";

    void Awake() override;

private:
    void Refresh();
    void OnClick();
    void OnClosed(bool earned);

    Ref<Button> _buttonCached;
    Ref<Window> _parentWindow;
    std::vector<Subscription> _subscriptions;
};
