#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/events/Subscription.h"
#include "platform/sdk/SimulatedPublisherSdk.h"

class Canvas;
class GameObject;
class Text;

// The publisher SDK of the desktop window: ads are panels on a canvas above the game's. A full-screen ad
// covers the screen with its placement, a countdown and a close control ("AdCloseButton") and stays until
// it is closed: before the countdown ends that is a failure, after it a success. The banner, native ads
// and the exit dialog are placeholder panels in their places.
class DesktopPublisherSdk : public SimulatedPublisherSdk {
public:
    static constexpr const char* closeButtonName = "AdCloseButton";
    static constexpr const char* exitConfirmButtonName = "ExitConfirmButton";
    static constexpr const char* exitCancelButtonName = "ExitCancelButton";
    // The banner's height at the bottom of the screen, in canvas units.
    static constexpr float bannerHeight = 150;

protected:
    void OnCountdownEnded() override {}
    void OnOverlayCreated(GameObject& overlay) override;
    void OnOverlayGone() override;
    void ShowFullScreen(const FullScreen& ad) override;
    void RefreshFullScreen(const FullScreen& ad) override;
    void HideFullScreen() override;
    void ShowNative(const std::string& placement, const Rect& screenRect) override;
    void HideNative(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowExitDialog() override;

private:
    // Full-screen panels stay above the placeholders whatever order they came in.
    void RaiseModalPanels();
    void HideExitDialog();
    static void Remove(GameObject*& panel);

    Canvas* _canvas = nullptr;
    GameObject* _fullScreenPanel = nullptr;
    Text* _countdown = nullptr;
    GameObject* _banner = nullptr;
    GameObject* _exitDialog = nullptr;
    std::map<std::string, GameObject*> _natives;
    Subscription _closeClick;
    std::vector<Subscription> _exitClicks;
};
