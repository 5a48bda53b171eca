#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/PublisherSdkSettings.h"
#include "platform/sdk/SdkCommandLine.h"

class AdOverlay;
class GameObject;

// The rules shared by the desktop and headless SDKs: answers from the settings, statistics appended to a
// JSON-lines file, and ads simulated with a countdown in frame-clock time. How an ad is shown, and what
// happens when its countdown runs out, is the concrete SDK's.
class SimulatedPublisherSdk : public PublisherSdk {
public:
    static constexpr float rewardedSeconds = 5;
    static constexpr float interstitialSeconds = 3;
    static constexpr const char* settingsFileName = "publisher_sdk.json";
    static constexpr const char* statsFileName = "stats.jsonl";

    ~SimulatedPublisherSdk() override;

    // Reads the settings file in the data directory, writing the defaults there when there is none, and
    // puts the command line over it; statistics go to the directory's stats file from then on. False, with
    // the reason in *error (also logged), when the file is bad or cannot be written: the defaults and the
    // command line are then in force. A file with a wrong setting is left as it is for its owner to mend;
    // an empty or unreadable one (a write cut short) is kept under another name and the defaults replace it.
    bool Configure(const std::filesystem::path& dataDir, const SdkCommandLine& commandLine,
                   std::string* error);

    PublisherSdkSettings& settings() { return _settings; }
    const PublisherSdkSettings& settings() const { return _settings; }

    void OpenAd(const std::string& placement, AdCallback onResult = nullptr) override;
    bool IsAdReady(const std::string& placement) const override;
    bool IsAdAllowedAtLevel(const std::string& placement, int level) const override;
    void OpenNativeAd(const std::string& placement, const Rect& screenRect) override;
    void CloseAd(const std::string& placement) override;

    void LevelStarted(const std::string& level) override;
    void LevelFinished(const std::string& level, const std::string& score) override;
    void LevelFailed(const std::string& level, const std::string& score) override;
    void CustomEvent(const std::string& eventId) override;

    std::string Channel() const override { return _settings.channel; }
    std::string ProjectId() const override { return _settings.projectId; }
    std::string CustomSwitch(const std::string& name) const override;
    std::string ConfigValue(const std::string& name) const override;
    bool ReviewSwitch() const override { return !_settings.underReview; }
    bool HasExitDialog() const override { return _settings.exitDialog || _settings.Extras().exitDialog; }
    void OpenExitDialog() override;
    void OpenPrivacyPolicy() override;
    void OpenUserAgreement() override;
    int PushItemIndex(const std::string& listName) const override;
    void SetPushItemVisible(bool visible) override;
    void OpenMoreGames() override;

    // What is on show, for tests and the bot.
    bool bannerShown() const { return _bannerShown; }
    std::optional<Rect> NativeAdRect(const std::string& placement) const;
    // The placement of the full-screen ad on show; empty when none is.
    std::string fullScreenAd() const { return _fullScreen ? _fullScreen->placement : std::string(); }
    // Seconds left on its countdown, 0 once it has run out or when none shows.
    float fullScreenRemaining() const;
    // Every placement OpenAd was asked for, in order.
    const std::vector<std::string>& openedAds() const { return _openedAds; }
    int exitDialogsOpened() const { return _exitDialogsOpened; }
    bool pushItemVisible() const { return _pushItemVisible; }
    int moreGamesOpened() const { return _moreGamesOpened; }
    const std::filesystem::path& statsFile() const { return _statsFile; }

protected:
    struct FullScreen {
        std::string placement;
        bool rewarded = false;
        float startedAt = 0;
        float duration = 0;
        bool countdownEnded = false;
        AdCallback onResult;
    };

    SimulatedPublisherSdk() = default;

    // The countdown of the full-screen ad has just run out.
    virtual void OnCountdownEnded() = 0;

    // How the concrete SDK draws; the headless one draws nothing.
    virtual void OnOverlayCreated(GameObject& overlay) {}
    virtual void OnOverlayGone() {}
    virtual void ShowFullScreen(const FullScreen& ad) {}
    // Every frame while it shows.
    virtual void RefreshFullScreen(const FullScreen& ad) {}
    virtual void HideFullScreen() {}
    virtual void ShowNative(const std::string& placement, const Rect& screenRect) {}
    virtual void HideNative(const std::string& placement) {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowExitDialog() {}

    // Ends the full-screen ad and reports the code to its caller.
    void FinishFullScreen(int code);
    // Ends it as the player's close does: success once its countdown has run out, failure before.
    void CloseFullScreen();
    const std::optional<FullScreen>& fullScreen() const { return _fullScreen; }
    // The SDK's object in the active scene, made on first need; nullptr without an active scene.
    AdOverlay* EnsureOverlay();
    AdOverlay* overlay() const { return _overlay; }
    void RecordOpened(const std::string& placement) { _openedAds.push_back(placement); }
    // Reports a result to a caller, when there is one.
    static void Report(const AdCallback& onResult, const std::string& placement, int code);

private:
    void Tick();
    void OverlayGone();
    void AppendStatistic(const std::string& kind, const std::string& level, const std::string* score,
                         const std::string* eventId);

    PublisherSdkSettings _settings;
    std::filesystem::path _statsFile;
    bool _statsFailed = false;
    AdOverlay* _overlay = nullptr;
    std::optional<FullScreen> _fullScreen;
    bool _bannerShown = false;
    std::map<std::string, Rect> _natives;
    std::vector<std::string> _openedAds;
    int _exitDialogsOpened = 0;
    bool _pushItemVisible = false;
    int _moreGamesOpened = 0;
};
