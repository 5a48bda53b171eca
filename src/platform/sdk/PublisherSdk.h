#pragma once

#include <functional>
#include <string>

#include "platform/render/Rect.h"

// The publisher's services as the game reaches them: ads by placement, level statistics, the channel and
// switches of the core service, the exit dialog. The desktop and headless builds carry local
// implementations; tests replace them. Every operation has the answer of a device without that service,
// so a fake overrides only what it stands in for.
class PublisherSdk {
public:
    // Result codes of an ad's callback.
    static constexpr int adNotReady = -1;
    static constexpr int adSuccess = 0;
    static constexpr int adFailed = 1;

    // The code, and an information record the game ignores.
    using AdCallback = std::function<void(int code, const std::string& info)>;

    virtual ~PublisherSdk();

    // Ads. The callback, when given, is called once on the main thread, possibly before OpenAd returns.
    virtual void OpenAd(const std::string& placement, AdCallback onResult = nullptr);
    virtual bool IsAdReady(const std::string& placement) const { return false; }
    virtual bool IsAdAllowedAtLevel(const std::string& placement, int level) const { return false; }
    // A native ad inside a rectangle of the screen, in pixels from the bottom left.
    virtual void OpenNativeAd(const std::string& placement, const Rect& screenRect) {}
    // Closes or hides whatever the placement shows: a native ad, the banner, a full-screen ad.
    virtual void CloseAd(const std::string& placement) {}

    // Statistics. Levels and scores are decimal text.
    virtual void LevelStarted(const std::string& level) {}
    virtual void LevelFinished(const std::string& level, const std::string& score) {}
    virtual void LevelFailed(const std::string& level, const std::string& score) {}
    virtual void CustomEvent(const std::string& eventId) {}

    // Core.
    virtual std::string Channel() const { return {}; }
    virtual std::string ProjectId() const { return {}; }
    // A remote switch by name, as text; empty when the service has no answer.
    virtual std::string CustomSwitch(const std::string& name) const { return {}; }
    virtual std::string ConfigValue(const std::string& name) const { return {}; }
    // The store-review switch: true when the app runs as released, false while the store reviews it.
    virtual bool ReviewSwitch() const = 0;
    virtual bool HasExitDialog() const { return false; }
    virtual void OpenExitDialog() {}
    // The publisher's pages; a channel without one does nothing.
    virtual void OpenPrivacyPolicy() {}
    virtual void OpenUserAgreement() {}

    // Cross-promotion: the index of the enabled push item of a named list ("videolist", "adlist"), negative
    // when the list has none; the publisher's item view, shown or hidden; the more-games page.
    virtual int PushItemIndex(const std::string& listName) const { return -1; }
    virtual void SetPushItemVisible(bool visible) {}
    virtual void OpenMoreGames() {}
    // Ends the application; without a publisher's exit, the platform's own.
    virtual void Exit();

    static PublisherSdk& Current();
    // nullptr puts the local implementation back. An SDK that is destroyed while current is taken out.
    static void SetCurrent(PublisherSdk* sdk);
};
