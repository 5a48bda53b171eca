#include "content/AdsBuilder.h"

#include "content/ClientArt.h"
#include "content/UiBuilder.h"
#include "content/UiPalette.h"
#include "monetization/OriginAdsRect.h"
#include "monetization/PushItemButton.h"
#include "monetization/RefreshADIcon.h"
#include "monetization/UIAds.h"
#include "monetization/ZorAdsManager.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

UIAds& AdsBuilder::AddAds(Scene& scene) {
    GameObject& object = scene.CreateGameObject(adsObjectName);
    object.AddComponent<ZorAdsManager>();
    return object.AddComponent<UIAds>();
}

OriginAdsRect& AdsBuilder::AddNativeAdRect(GameObject& slot, UIAds& ads) {
    OriginAdsRect& origin = AddNativeAdSlot(slot);
    ads.originAdsRect = &origin;
    return origin;
}

OriginAdsRect& AdsBuilder::AddNativeAdSlot(GameObject& slot) {
    auto& origin = slot.AddComponent<OriginAdsRect>();
    origin.rectTrans = slot.GetComponent<RectTransform>();
    if (origin.rectTrans == nullptr)
        Log::Error("AdsBuilder: the native ad slot " + slot.name + " is not a rect");
    // Its size is set to the square when the rectangle first lays it out.
    origin.realTrans = &UiBuilder::Element(slot, nativeAdName, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return origin;
}

ZorPushItem& AdsBuilder::AddCrossPromotionSlot(GameObject& mainMenu) {
    // On the clinic's bare wall left of the chair, under the window: clear of the stage label, the start
    // button and the banner, and of the poster and the lamp on the right.
    RectTransform& slot = UiBuilder::Element(mainMenu, crossPromotionName, {0, 1}, {135, -755}, {190, 190});
    auto& item = slot.gameObject().AddComponent<ZorPushItem>();
    item.content = &UiBuilder::Stretch(slot.gameObject(), "Content");
    slot.gameObject().AddComponent<PushItemButton>().zorPushItem = &item;
    return item;
}

RefreshADIcon& AdsBuilder::AddVideoIcon(GameObject& button) {
    RectTransform& icon = UiBuilder::Element(button, videoIconName, {1, 1}, {-10, -10}, {76, 76});
    UiBuilder::AddImage(icon, UiPalette::coral, false)
        .SetSprite(Resources::FindRequired<Sprite>(ClientArt::disc, "sprite"));
    UiBuilder::AddText(UiBuilder::Stretch(icon.gameObject(), "Label"), "AD", 30, Color::white);
    return icon.gameObject().AddComponent<RefreshADIcon>();
}
