#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class OriginAdsRect;
class Window;

// The options window, which holds the tool still while it is open, shows the native ad and sends the
// cross-promotion slot aside.
class OptionsWindow : public Component {
public:
    static inline Event<bool> RequestToolMovementLock{"OptionsWindow.RequestToolMovementLock"};
    // Read by the quit window, which leaves the cross-promotion slot hidden meanwhile.
    static inline bool isShowing = false;

    // The gear buttons that open it and its close control.
    std::vector<Ref<Button>> openButtons;
    Ref<Button> closeButton;
    // The window's own native ad slot; without one the facade's is used.
    Ref<OriginAdsRect> nativeAd;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpened();
    void OnClosed();

    Ref<Window> _parentWindow;
    std::vector<Subscription> _subscriptions;
};
