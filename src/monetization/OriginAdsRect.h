#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RectTransform;

// The rectangle of the screen that holds the publisher's native ad: a square child as large as the
// rectangle's smaller side, inside which the SDK places the ad.
class OriginAdsRect : public Component {
public:
    static constexpr const char* placement = "load_msg";

    // Its own rectangle, found on first use.
    Ref<RectTransform> rectTrans;
    // Where the ad goes.
    Ref<RectTransform> realTrans;

    void Start() override;
    void OnDisable() override;

    void Init();
    void ShowAds();
    static void HideAds();

private:
    bool _initialized = false;
};
