#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class OriginAdsRect;
class Window;

// Asks whether the player wants to leave when the back key goes down and no pop-up is in the way: the
// publisher SDK's own exit dialog where it has one, this window otherwise, with the native ad and an
// interstitial; the cross-promotion slot steps aside meanwhile.
class QuitGameWindow : public Component {
public:
    static constexpr const char* interstitialPlacement = "exit_game";

    // While one of these is open the back key belongs to it.
    std::vector<Ref<Window>> blockingPopUps;
    // The close control; its click is OnClose.
    Ref<Button> closeButton;
    // The window's own native ad slot; without one the facade's is used.
    Ref<OriginAdsRect> nativeAd;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnButtonPressed(KeyCode key);
    void OnClose();

private:
    void Ask();

    Ref<Window> _window;
    // The key was pressed with no pop-up in the way; the question comes at the end of the frame's update.
    bool _askPending = false;
    std::vector<Subscription> _subscriptions;
};
