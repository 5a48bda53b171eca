/*
 * Sizes a square for the native ad once, then opens and closes the ad by its placement name.
 * Disabling the component closes the ad.
 */
#include "monetization/OriginAdsRect.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"

void OriginAdsRect::Start() {
    Init();
}

void OriginAdsRect::OnDisable() {
    HideAds();
}

void OriginAdsRect::Init() {
    if (_initialized) return;
    // Set before the checks, so a missing rectangle is logged once and not on every ShowAds.
    _initialized = true;
    if (rectTrans == nullptr) rectTrans = GetComponent<RectTransform>();
    if (rectTrans == nullptr || realTrans == nullptr) {
        Log::Error("OriginAdsRect " + name() + ": needs its own rectangle and the one the ad goes in");
        return;
    }
    const Rect own = rectTrans->rect();
    // The smaller side, rounded: 640.4 by 300.6 gives a square of 301.
    const float side = Mathf::Round(std::min(own.width, own.height));
    realTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, side);
    realTrans->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, side);
}

void OriginAdsRect::ShowAds() {
    // ShowAds may come before Start, and the square must have its size before its screen rectangle
    // is read.
    Init();
    if (realTrans == nullptr) return;
    PublisherSdk::Current().OpenNativeAd(placement, realTrans->screenRect());
}

void OriginAdsRect::HideAds() {
    PublisherSdk::Current().CloseAd(placement);
}
