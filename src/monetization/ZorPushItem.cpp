/*
 * Opens and closes the native ad in the content rectangle and tracks which slot is current. Show
 * makes a slot current and Close ends that, while Hide drops only the ad and leaves isShowing set,
 * the flag CheckShow needs to reopen it. The static pair passes both requests to the current slot
 * and does nothing when there is none.
 */
#include "monetization/ZorPushItem.h"

#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"

void ZorPushItem::Awake() {
    instance = this;
}

void ZorPushItem::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (currentZorPushItem == this) currentZorPushItem = nullptr;
}

void ZorPushItem::Show() {
    // After Hide this still returns early; only CheckShow reopens the ad then.
    if (isShowing) return;
    isShowing = true;
    currentZorPushItem = this;
    OpenAd();
}

void ZorPushItem::Close() {
    isShowing = false;
    if (currentZorPushItem == this) currentZorPushItem = nullptr;
    PublisherSdk::Current().CloseAd(placement);
}

void ZorPushItem::Hide() {
    PublisherSdk::Current().CloseAd(placement);
}

void ZorPushItem::CheckShow() {
    if (isShowing) OpenAd();
}

void ZorPushItem::ShowCurrentZorPushItem() {
    if (currentZorPushItem != nullptr) currentZorPushItem->CheckShow();
}

void ZorPushItem::HideCurrentZorPushItem() {
    if (currentZorPushItem != nullptr) currentZorPushItem->Hide();
}

void ZorPushItem::OpenAd() {
    if (content == nullptr) {
        Log::Error("ZorPushItem " + name() + ": no content rectangle for the ad");
        return;
    }
    PublisherSdk::Current().OpenNativeAd(placement, content->screenRect());
}
