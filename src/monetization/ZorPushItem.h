#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class RectTransform;

// The cross-promotion slot: a rectangle of the main menu in which the publisher shows a small native video
// while the player waits to start a stage. Screens that cover the menu hide the current slot and let it
// come back when they close.
class ZorPushItem : public Component {
public:
    static constexpr const char* placement = "mini_video";

    // The last one created.
    static inline Ref<ZorPushItem> instance = nullptr;
    // The slot on show, or nullptr.
    static inline Ref<ZorPushItem> currentZorPushItem = nullptr;

    // Receives the ad.
    Ref<RectTransform> content;
    bool isShowing = false;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Close();
    // Takes the ad off the screen but stays current, so that it can come back.
    void Hide();
    // Brings the ad back when the slot is showing.
    void CheckShow();

    static void ShowCurrentZorPushItem();
    static void HideCurrentZorPushItem();

private:
    void OpenAd();
};
