#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Window;
struct StudioUpgrade;

// The window that presents a new studio upgrade when the next stage is asked for (two of them side by side
// when a second arrives while it shows) and offers to double its reward.
class StudioUpgradedWindow : public Component {
public:
    static inline Event<> DoubleRewardRequested{"StudioUpgradedWindow.DoubleRewardRequested"};
    static inline Event<> StudioUpgradePurchaseCompleted{
        "StudioUpgradedWindow.StudioUpgradePurchaseCompleted"};
    static inline Event<bool> StudioUpgradePurchaseLocation{
        "StudioUpgradedWindow.StudioUpgradePurchaseLocation"};
    static inline Event<> StudioUpgradePurchaseStarted{"StudioUpgradedWindow.StudioUpgradePurchaseStarted"};
    static inline Event<> UpgradeClaimed{"StudioUpgradedWindow.UpgradeClaimed"};
    static inline Event<> UpgradeDisplayed{"StudioUpgradedWindow.UpgradeDisplayed"};

    // The window is on screen; the quit dialog reads it before it shows the cross-promotion item again.
    static inline bool isShowing = false;

    Ref<Image> upgradeImage_single;
    Ref<Image> upgradeImage_multiple1;
    Ref<Image> upgradeImage_multiple2;
    Ref<GameObject> _doubleRewardButton;
    Ref<GameObject> _rewardDoubledLabel;
    Ref<CanvasGroup> singleRewardWindow;
    Ref<CanvasGroup> doubleRewardWindow;
    // The close control; its press closes the window.
    Ref<Button> closeButton;

    void Awake() override;
    void OnDestroy() override;

    // The double-reward button's press.
    void DoubleReward();

    bool displayScheduled() const { return _displayScheduled; }
    bool showing() const { return _isShowing; }

private:
    void OnStudioUpgraded(const StudioUpgrade& upgrade, bool isNew);
    void OnStageSpawnRequested();
    void OnClosed();

    Ref<Window> _window;
    bool _displayScheduled = false;
    bool _isShowing = false;
    std::vector<Subscription> _subscriptions;
};
