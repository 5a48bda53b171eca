#pragma once

#include <vector>

#include "economy/SkinType.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class GameObject;
class Image;
class Window;
struct SkinsConfig;

// One skin's tile in the shop: locked, locked behind a video (the video skin only), unlocked, and selected
// or not, as the skins controller announces. A press selects an owned skin or asks for the video.
class SkinWidget : public Component {
public:
    static inline Event<SkinType, int> RequestSkinSelected{"SkinWidget.RequestSkinSelected"};
    static inline Event<SkinType, int> RequestSkinUnlockForRV{"SkinWidget.RequestSkinUnlockForRV"};
    static inline Event<bool> SkinPurchaseLocation{"SkinWidget.SkinPurchaseLocation"};

    int id = 0;
    SkinType type = SkinType::None;
    Ref<GameObject> lockedState;
    Ref<GameObject> lockedAdState;
    Ref<GameObject> unlockedState;
    Ref<GameObject> selectedState;
    Ref<GameObject> lockedIcon;
    Ref<GameObject> lockedAdIcon;
    Ref<Image> skinImage;

    void Inject(Container& container) override;
    void Awake() override;
    void Start() override;

    // The video skin's tile is there only while a rewarded video can be watched.
    void CheckAds();
    bool isUnlocked() const { return _unlocked; }

private:
    void OnUnlockedSkinsChanged(SkinType kind, const std::vector<int>& ids);
    void OnShopWindowRequested();
    void OnPressed();
    bool IsVideoSkin() const;
    static void Show(const Ref<GameObject>& part, bool shown);

    SkinsConfig* _config = nullptr;
    Ref<Window> _parentWindow;
    Ref<Button> _button;
    bool _unlocked = false;
    std::vector<Subscription> _subscriptions;
};
