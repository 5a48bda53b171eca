/*
 * Passes the game's ad requests to the publisher SDK, with checks on NoAds, the channel and the
 * build in front of the rewarded and interstitial ones. showRewarded asks isRewardedAvailable
 * before it opens anything and reports the outcome through its callback. These calls are static
 * and work without an instance; OpenOriginAds needs the one that Awake registers, for its
 * rectangle.
 */
#include "monetization/UIAds.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "monetization/OriginAdsRect.h"
#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

constexpr const char* bannerPlacement = "banner";

bool ChannelIs(std::string_view name) {
    return PublisherSdk::Current().Channel() == name;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Every interstitial shares it: the game does nothing with their results.
void IgnoreResult(int, const std::string&) {}

}  // namespace

void UIAds::Awake() {
    instance = this;
}

void UIAds::Start() {
    PublisherSdk::Current().OpenAd(bannerPlacement);
}

void UIAds::OnDestroy() {
    // A newer UIAds may have registered itself before this one goes, and its entry must stay.
    if (instance == this) instance = nullptr;
}

bool UIAds::showInterstitial(const std::string& place, std::function<void(bool)>) {
    Log::Info("准备打开插屏");
    if (NoAds || IsAdFreeChannel()) return false;
    PublisherSdk& sdk = PublisherSdk::Current();
    // The SDK decides by place and stored stage whether an interstitial may run; a refusal opens
    // nothing and returns false.
    if (!sdk.IsAdAllowedAtLevel(place, Prefs::GetIntInRange("Stage", 0, 0, INT_MAX))) return false;
    Log::Info("准备打开插屏" + place);
    sdk.OpenAd(place, IgnoreResult);
    return true;
}

bool UIAds::isRewardedAvailable(const std::string& place) {
    if (NoAds) return true;
    // A development build answers from isInternetReady alone, before the channel is looked at and
    // without asking the SDK.
    if (Application::isDevelopmentBuild()) {
        Log::Info("广告是否准备好：" + place + "," + BoolText(isInternetReady));
        return isInternetReady;
    }
    if (IsAdFreeChannel()) return true;
    const bool ready = PublisherSdk::Current().IsAdReady(place);
    Log::Info("广告是否准备好：" + place + "," + BoolText(ready));
    return ready;
}

void UIAds::showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) {
    if (NoAds || IsAdFreeChannel()) {
        // The reward is granted inside this call, so a caller must be ready for its callback to
        // run before showRewarded returns.
        if (onCloseCallback) onCloseCallback(true);
        return;
    }
    if (!isRewardedAvailable(place)) {
        Log::Info("准备打开视频 视频没有准备好" + place);
        return;
    }
    Log::Info("准备打开视频" + place);
    // The callback moves into the handler and so outlives this call's parameter; an empty one is
    // allowed and is skipped.
    PublisherSdk::Current().OpenAd(place,
                                   [callback = std::move(onCloseCallback)](int code, const std::string&) {
                                       const bool success = code == PublisherSdk::adSuccess;
                                       Log::Info(std::string("打开视频") + (success ? "成功" : "失败"));
                                       if (callback) callback(success);
                                   });
}

void UIAds::OpenOriginAds() {
    if (instance == nullptr || instance->originAdsRect == nullptr) {
        Log::Warning("UIAds: no native ad rectangle in this scene");
        return;
    }
    instance->originAdsRect->ShowAds();
}

void UIAds::CloseOriginAds() {
    OriginAdsRect::HideAds();
}

// Unlike the other channel questions this one also holds in a development build, so there it can
// be true together with another channel's.
bool UIAds::IsVivoChannel() {
    return ChannelIs("vivo") || Application::isDevelopmentBuild();
}
bool UIAds::Is4399Channel() {
    return ChannelIs("ad4399");
}
bool UIAds::IsHuaweiChannel() {
    return ChannelIs("huawei");
}
bool UIAds::IsSucaiChannel() {
    return ChannelIs("sucai");
}
bool UIAds::IsCommonChannel() {
    return ChannelIs("common");
}
bool UIAds::IsOppoChannel() {
    return ChannelIs("oppo");
}

// The project id is fetched only when neither the build nor the channel has settled the answer.
bool UIAds::IsTest() {
    if (Application::isDevelopmentBuild() || IsSucaiChannel()) return true;
    const std::string project = PublisherSdk::Current().ProjectId();
    return std::find(testProjectIds.begin(), testProjectIds.end(), project) != testProjectIds.end();
}
