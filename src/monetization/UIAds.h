#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class OriginAdsRect;

// The game's one door to the publisher's ads: whether a rewarded ad is ready, rewarded and interstitial
// ads, the banner, the native ad rectangle and the channel questions. It grants rewards without an ad and
// skips interstitials where no real ad is wanted: with the debug option NoAds and on the ad-free channels.
class UIAds : public Component {
public:
    // The facade of the current scene.
    static inline Ref<UIAds> instance = nullptr;
    // A debug option; not stored.
    static inline bool NoAds = false;
    // Stands in for ad readiness in a development run; the quit window's I key flips it.
    static inline bool isInternetReady = false;
    // The publisher account's test projects.
    static constexpr std::array<std::string_view, 4> testProjectIds{"105731", "105732", "105733", "105734"};

    Ref<OriginAdsRect> originAdsRect;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True when an ad was asked for. The callback is never called.
    static bool showInterstitial(const std::string& place,
                                 std::function<void(bool)> onCloseCallback = nullptr);
    static bool isRewardedAvailable(const std::string& place);
    // onCloseCallback(true) when the reward is earned, (false) when the ad failed or was cut short; never
    // called when the ad is not ready.
    static void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);
    static void OpenOriginAds();
    static void CloseOriginAds();

    static bool IsVivoChannel();
    static bool Is4399Channel();
    static bool IsHuaweiChannel();
    static bool IsSucaiChannel();
    static bool IsCommonChannel();
    static bool IsOppoChannel();
    static bool IsTest();

private:
    static bool IsAdFreeChannel() { return IsSucaiChannel() || IsCommonChannel(); }
};
