#pragma once

class GameObject;
class OriginAdsRect;
class RefreshADIcon;
class Scene;
class UIAds;
class ZorPushItem;

// Puts the publisher's ads into the game scene: the facade with the icon-switch manager, the native ad
// rectangle, the cross-promotion slot of the main menu and the video badges of rewarded buttons.
class AdsBuilder {
public:
    static constexpr const char* adsObjectName = "Ads";
    static constexpr const char* nativeAdName = "NativeAd";
    static constexpr const char* crossPromotionName = "CrossPromotionSlot";
    static constexpr const char* videoIconName = "VideoIcon";

    // The facade and the manager on one root object.
    static UIAds& AddAds(Scene& scene);
    // Makes `slot` (a rect) the scene's native ad rectangle, with the square child the ad goes in, and
    // gives it to the facade.
    static OriginAdsRect& AddNativeAdRect(GameObject& slot, UIAds& ads);
    // A native ad slot of a window's own, shown and hidden by that window rather than the ad facade.
    static OriginAdsRect& AddNativeAdSlot(GameObject& slot);
    // A square at the top right of the main menu, shown from a stage's spawn to its start.
    static ZorPushItem& AddCrossPromotionSlot(GameObject& mainMenu);
    // A small badge at the top right corner of a rewarded button.
    static RefreshADIcon& AddVideoIcon(GameObject& button);
};
