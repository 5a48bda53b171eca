#pragma once

#include <vector>

#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Window;

// The skins shop: opened by the shop button, one tab per kind (the chairs tab may be left out), each tab
// showing its own page; closed by its close button (which the back key clicks). The last tab chosen stays
// chosen.
class OriginAdsRect;

class ShopWindow : public Component {
public:
    // The shop is open; the quit dialog leaves the back key to it meanwhile.
    static inline bool isShowing = false;

    Ref<Button> _teethButton;
    Ref<Button> _gemsButton;
    Ref<Button> _chairsButton;
    Ref<GameObject> _teethActiveState;
    Ref<GameObject> _teethInactiveState;
    Ref<GameObject> _gemsActiveState;
    Ref<GameObject> _gemsInactiveState;
    Ref<GameObject> _chairsActiveState;
    Ref<GameObject> _chairsInactiveState;
    Ref<GameObject> separatorLeft;
    Ref<GameObject> separatorRight;
    Ref<Window> _teethSetWindow;
    Ref<Window> _gemsSetWindow;
    Ref<Window> _chairsSetWindow;
    // The close control; its press is OnClose.
    Ref<Button> closeButton;
    // The shop's own native ad slot, beside the unlock button; without one the facade's is used.
    Ref<OriginAdsRect> nativeAd;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnShopWindowRequested();
    void OnTeethButtonClicked();
    void OnGemsButtonClicked();
    void OnChairsButtonClicked();
    void OnClose();
    void ShowTeethSet(bool shouldShow);
    void ShowGemsSet(bool shouldShow);
    void ShowChairsSet(bool shouldShow);

private:
    void ShowSet(bool shouldShow, Button* button, GameObject* active, GameObject* inactive, Window* page);
    void SetSeparators(bool left, bool right);

    Ref<Window> _windowCached;
    std::vector<Subscription> _subscriptions;
};
