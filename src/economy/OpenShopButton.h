#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Transform;
struct FeaturesListConfig;

// The button that opens the skins shop. Where the feature "improved_store_button" is on, it wiggles while
// its badge says a skin is affordable.
class OpenShopButton : public Component {
public:
    static inline Event<> RequestShopWindow{"OpenShopButton.RequestShopWindow"};

    static constexpr const char* improvedButtonFeature = "improved_store_button";
    static constexpr float wiggleAngle = 3;
    static constexpr float wiggleSpeed = 6;
    static constexpr float wiggleScale = 1.1f;

    void Inject(Container& container) override;
    void Awake() override;
    void Update() override;

    void ShowUnlockReadyAnimation(bool isShowing);
    bool isAnimating() const { return _isAnimating; }

private:
    FeaturesListConfig* _featuesConfig = nullptr;
    Ref<Button> _button;
    Ref<Transform> _transformCached;
    bool _isAnimating = false;
    std::vector<Subscription> _subscriptions;
};
