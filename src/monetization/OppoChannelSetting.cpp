/*
 * Decides once, at start: off the oppo channel the whole object is destroyed, otherwise the label
 * gets the number from the publisher's configuration.
 */
#include "monetization/OppoChannelSetting.h"

#include "monetization/UIAds.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Text.h"

void OppoChannelSetting::Start() {
    if (!UIAds::IsOppoChannel()) {
        Destroy(gameObject());
        return;
    }
    if (Text* label = text) label->SetText("客服 QQ:" + PublisherSdk::Current().ConfigValue("QQ"));
}
