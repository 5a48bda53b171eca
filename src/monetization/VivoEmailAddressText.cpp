/*
 * Fills the label from the publisher's configuration value "Email", or destroys the whole object
 * when the channel check fails.
 */
#include "monetization/VivoEmailAddressText.h"

#include "monetization/UIAds.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Text.h"

void VivoEmailAddressText::Start() {
    if (!UIAds::IsVivoChannel()) {
        Destroy(gameObject());
        return;
    }
    if (Text* label = text) label->SetText("反馈邮箱：" + PublisherSdk::Current().ConfigValue("Email"));
}
