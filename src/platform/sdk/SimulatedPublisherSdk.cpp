/*
 * Answers publisher SDK calls from the settings Configure loads, and keeps simulated ads as state
 * that a subclass draws through its hooks. OpenAd stores a full-screen ad, Tick, wired to the
 * scene overlay's onUpdate, watches its countdown, and FinishFullScreen clears it and reports the
 * result. The banner and native ads are remembered here, so EnsureOverlay can show them again when
 * a later scene gets a new overlay. Level and event calls become JSON lines in the statistics
 * file, which has no path until Configure has found a usable data directory.
 */
#include "platform/sdk/SimulatedPublisherSdk.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/browser/Browser.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/JsonLinesFile.h"
#include "platform/sdk/SettingsFile.h"

namespace {

using AdKind = PublisherSdkSettings::AdKind;

// Float steps of the frame clock should not hold an ad one frame past its countdown.
constexpr float timeTolerance = 1e-4f;

// Only a bad stream counts as a failed read, so an empty file gives an empty text and true;
// Configure then handles it as an unreadable settings file, not as a read error. `text` is
// unchanged on failure.
bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return false;
    text = content.str();
    return true;
}

// The finite checks matter for the size too: an infinite width would pass the test against zero.
bool ValidRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height) &&
           r.width >= 0 && r.height >= 0;
}

}  // namespace

// A full-screen ad still on show ends here without a report. The drawing hooks cannot be used at
// this point, since the subclass part is already destroyed. The analytics directory is cleared
// only if it is still the one of this SDK's statistics.
SimulatedPublisherSdk::~SimulatedPublisherSdk() {
    // The overlay may outlive this SDK in its scene; it must not call back into it.
    if (_overlay != nullptr) {
        _overlay->onUpdate = nullptr;
        _overlay->onGone = nullptr;
    }
    // Records after this run's end belong to no data directory of it.
    if (!_statsFile.empty() && AnalyticsLog::file().parent_path() == _statsFile.parent_path())
        AnalyticsLog::SetDirectory({});
}

bool SimulatedPublisherSdk::Configure(const std::filesystem::path& dataDir, const SdkCommandLine& commandLine,
                                      std::string* error) {
    // Holds the defaults until a file loads in full, and reaches _settings only at the end, so
    // each failure below simply leaves the defaults in place.
    PublisherSdkSettings settings;
    std::string problem;
    std::string reason;
    // On failure _statsFile stays as it was; after a first Configure it is empty, and
    // AppendStatistic then only logs.
    if (!DataDirectory::Ensure(dataDir, &reason)) {
        problem = "publisher SDK: " + reason + "; using the default settings";
    } else {
        const std::filesystem::path file = dataDir / settingsFileName;
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::string text;
            if (!std::filesystem::is_regular_file(file, ec)) {
                problem = "publisher SDK: " + file.string() + " is not a file; using the default settings";
            } else if (!ReadFile(file, text)) {
                problem = "publisher SDK: cannot read " + file.string() + "; using the default settings";
            } else if (PublisherSdkSettings::Unreadable(text)) {
                // A write cut short by a kill, or a damaged file: nobody's edit is lost by replacing it.
                problem = "publisher SDK: " + file.string() + " is " +
                          (text.empty() ? std::string("empty") : std::string("not readable settings"));
                // The defaults are written only once the bad file has its new name; if that rename
                // fails, the file stays where it is and is not overwritten.
                if (auto copy = SettingsFile::SetAside(file, &reason)) {
                    problem += "; kept it as " + copy->string();
                    if (SettingsFile::WriteAtomically(file, settings.ToJson(), &reason)) {
                        problem += " and wrote the default settings";
                    } else {
                        problem += "; " + reason + "; using the default settings";
                    }
                } else {
                    problem += "; " + reason + "; using the default settings";
                }
            } else if (auto loaded = PublisherSdkSettings::FromJson(text, &reason)) {
                settings = std::move(*loaded);
            } else {
                // One wrong value rejects the whole file: nothing of it is merged into the
                // defaults.
                problem = "publisher SDK: " + file.string() + ": " + reason +
                          "; using the default settings and leaving the file as it is";
            }
        } else if (!SettingsFile::WriteAtomically(file, settings.ToJson(), &reason)) {
            problem = "publisher SDK: " + reason + "; using the default settings";
        }
        // Set whatever became of the settings file, so a bad one does not stop the statistics.
        // Clearing the failure flag lets the next failed append be logged again.
        _statsFile = dataDir / statsFileName;
        _statsFailed = false;
        JsonLinesFile::DropTornLine(_statsFile);
        // The game's own analytics records go beside the statistics.
        AnalyticsLog::SetDirectory(dataDir);
    }

    if (commandLine.channel) {
        // An empty name keeps the channel loaded so far and makes Configure return false, though
        // the loaded settings still apply. It is mentioned only when no earlier problem has taken
        // the message.
        if (commandLine.channel->empty()) {
            if (problem.empty())
                problem = "publisher SDK: --channel needs a name; keeping " + settings.channel;
        } else {
            settings.channel = *commandLine.channel;
        }
    }
    // The flags only switch on: without --review, an underReview set in the file stays set.
    if (commandLine.review) settings.underReview = true;
    if (commandLine.debug) Application::SetDevelopmentBuild(true);
    _settings = std::move(settings);

    if (problem.empty()) return true;
    Log::Error(problem);
    if (error != nullptr) *error = problem;
    return false;
}

// The request is recorded before any check, so refused ones are in openedAds() too. Every outcome
// except a started full-screen ad is reported at once, so the callback may run before OpenAd
// returns.
void SimulatedPublisherSdk::OpenAd(const std::string& placement, AdCallback onResult) {
    RecordOpened(placement);
    const PublisherSdkSettings::Placement settings = _settings.PlacementFor(placement);
    if (!settings.ready) {
        Log::Info("publisher SDK: " + placement + " is not ready");
        Report(onResult, placement, adNotReady);
        return;
    }
    switch (settings.kind) {
        case AdKind::Banner:
            // There is one banner for all banner placements; asking again succeeds without drawing
            // it twice.
            if (!_bannerShown) {
                _bannerShown = true;
                ShowBanner();
            }
            Report(onResult, placement, adSuccess);
            return;
        case AdKind::Native:
            Log::Warning("publisher SDK: " + placement + " is a native ad: it opens in a rectangle");
            Report(onResult, placement, adNotReady);
            return;
        case AdKind::Rewarded:
        case AdKind::Interstitial:
            break;
    }
    // The ad on show keeps its countdown and its caller; the second request is refused, not
    // queued.
    if (_fullScreen) {
        Log::Warning("publisher SDK: " + placement + " asked for while " + _fullScreen->placement + " shows");
        Report(onResult, placement, adNotReady);
        return;
    }
    // The overlay drives Tick, so without one the countdown would never be seen to end.
    if (EnsureOverlay() == nullptr) {
        Log::Warning("publisher SDK: no scene to show " + placement + " in");
        Report(onResult, placement, adNotReady);
        return;
    }
    const bool rewarded = settings.kind == AdKind::Rewarded;
    // The values follow the order of FullScreen's members, so reordering those means changing this
    // too. Tick and fullScreenRemaining must read the same clock as the start time: a rewarded ad
    // started at 10 ends at 15, an interstitial at 13.
    _fullScreen = FullScreen{
        placement, rewarded,           Time::unscaledTime(), rewarded ? rewardedSeconds : interstitialSeconds,
        false,     std::move(onResult)};
    ShowFullScreen(*_fullScreen);
}

bool SimulatedPublisherSdk::IsAdReady(const std::string& placement) const {
    return _settings.PlacementFor(placement).ready;
}

// Looks at the level alone, not at readiness. With firstLevel 3, level 2 is refused and level 3
// allowed.
bool SimulatedPublisherSdk::IsAdAllowedAtLevel(const std::string& placement, int level) const {
    return level >= _settings.PlacementFor(placement).firstLevel;
}

// There is no callback, so a refusal is only logged.
void SimulatedPublisherSdk::OpenNativeAd(const std::string& placement, const Rect& screenRect) {
    if (!ValidRect(screenRect)) {
        Log::Error("publisher SDK: " + placement + " asked for in a rectangle without a size");
        return;
    }
    if (!_settings.PlacementFor(placement).ready) {
        Log::Info("publisher SDK: " + placement + " is not ready");
        return;
    }
    // Opening a placement again moves it: the old drawing goes before the new rectangle is stored
    // and shown.
    if (_natives.contains(placement)) HideNative(placement);
    _natives[placement] = screenRect;
    ShowNative(placement, screenRect);
}

// Each kind is checked against what is on show, so closing an ad that is not open calls no hook.
void SimulatedPublisherSdk::CloseAd(const std::string& placement) {
    if (_natives.erase(placement) > 0) HideNative(placement);
    // The literal name "banner" closes the banner whatever kind the settings give that name.
    if (placement == "banner" || _settings.PlacementFor(placement).kind == AdKind::Banner) {
        if (_bannerShown) {
            _bannerShown = false;
            HideBanner();
        }
    }
    // Counts as the player's close, so before the countdown has ended the caller gets adFailed.
    if (_fullScreen && _fullScreen->placement == placement) CloseFullScreen();
}

void SimulatedPublisherSdk::LevelStarted(const std::string& level) {
    AppendStatistic("level_started", level, nullptr, nullptr);
}

void SimulatedPublisherSdk::LevelFinished(const std::string& level, const std::string& score) {
    AppendStatistic("level_finished", level, &score, nullptr);
}

void SimulatedPublisherSdk::LevelFailed(const std::string& level, const std::string& score) {
    AppendStatistic("level_failed", level, &score, nullptr);
}

// The record carries the event id in place of a level.
void SimulatedPublisherSdk::CustomEvent(const std::string& eventId) {
    AppendStatistic("custom_event", {}, nullptr, &eventId);
}

std::string SimulatedPublisherSdk::CustomSwitch(const std::string& name) const {
    auto found = _settings.switches.find(name);
    return found != _settings.switches.end() ? found->second : std::string();
}

std::string SimulatedPublisherSdk::ConfigValue(const std::string& name) const {
    auto found = _settings.values.find(name);
    return found != _settings.values.end() ? found->second : std::string();
}

void SimulatedPublisherSdk::OpenPrivacyPolicy() {
    const std::string page = _settings.Extras().privacyPolicy;
    if (page.empty()) {
        Log::Warning("publisher SDK: channel " + _settings.channel + " has no privacy policy page");
        return;
    }
    Log::Info("publisher SDK: privacy policy");
    Browser::Current().Open(page);
}

void SimulatedPublisherSdk::OpenUserAgreement() {
    const std::string page = _settings.Extras().userAgreement;
    if (page.empty()) {
        Log::Warning("publisher SDK: channel " + _settings.channel + " has no user agreement page");
        return;
    }
    Log::Info("publisher SDK: user agreement");
    Browser::Current().Open(page);
}

// Gives -1 when the list is not named, or when the channel is not listed and so has no items.
int SimulatedPublisherSdk::PushItemIndex(const std::string& listName) const {
    // Keeps a copy of the list: Extras() returns by value, and `found` would dangle if it pointed
    // into the temporary.
    const auto items = _settings.Extras().pushItems;
    auto found = items.find(listName);
    return found != items.end() ? found->second : -1;
}

void SimulatedPublisherSdk::SetPushItemVisible(bool visible) {
    if (visible == _pushItemVisible) return;
    _pushItemVisible = visible;
    Log::Info(std::string("publisher SDK: push item ") + (visible ? "shown" : "hidden"));
}

void SimulatedPublisherSdk::OpenMoreGames() {
    if (!_settings.Extras().moreGames) {
        Log::Warning("publisher SDK: channel " + _settings.channel + " has no more-games page");
        return;
    }
    // Counts only the calls that got past the channel check.
    ++_moreGamesOpened;
    Log::Info("publisher SDK: more games page");
}

void SimulatedPublisherSdk::OpenExitDialog() {
    if (!HasExitDialog()) {
        Log::Warning("publisher SDK: this channel has no exit dialog");
        return;
    }
    ++_exitDialogsOpened;
    Log::Info("publisher SDK: exit dialog");
    ShowExitDialog();
}

std::optional<Rect> SimulatedPublisherSdk::NativeAdRect(const std::string& placement) const {
    auto found = _natives.find(placement);
    if (found == _natives.end()) return std::nullopt;
    return found->second;
}

// The clock can pass the end before Tick marks it, hence the floor at 0. Started at 10 for 5
// seconds, it gives 2.5 at 12.5.
float SimulatedPublisherSdk::fullScreenRemaining() const {
    if (!_fullScreen || _fullScreen->countdownEnded) return 0;
    const float left = _fullScreen->startedAt + _fullScreen->duration - Time::unscaledTime();
    return left > 0 ? left : 0;
}

void SimulatedPublisherSdk::FinishFullScreen(int code) {
    if (!_fullScreen) return;
    // The ad is moved out and the state cleared before the callback runs; otherwise an OpenAd from
    // the callback would find an ad on show and be refused.
    FullScreen ad = std::move(*_fullScreen);
    _fullScreen.reset();
    HideFullScreen();
    // Last: the caller may ask for the next ad from its callback.
    Report(ad.onResult, ad.placement, code);
}

void SimulatedPublisherSdk::CloseFullScreen() {
    if (!_fullScreen) return;
    FinishFullScreen(_fullScreen->countdownEnded ? adSuccess : adFailed);
}

// _overlay is set before any hook runs, so a hook that calls this again gets the same overlay and
// does not make a second one.
AdOverlay* SimulatedPublisherSdk::EnsureOverlay() {
    if (_overlay != nullptr) return _overlay;
    Scene* scene = SceneManager::activeScene();
    if (scene == nullptr) return nullptr;
    GameObject& object = scene->CreateGameObject("PublisherSdkOverlay");
    _overlay = &object.AddComponent<AdOverlay>();
    // Both callbacks capture this SDK, which is why the destructor clears them.
    _overlay->onUpdate = [this] { Tick(); };
    _overlay->onGone = [this] { OverlayGone(); };
    // Comes before the banner and native ads are shown, so the subclass can set up what it draws
    // them with.
    OnOverlayCreated(object);
    // What the SDK still shows from an earlier scene comes back in this one.
    if (_bannerShown) ShowBanner();
    // ShowNative must not open or close native ads, as that would change the map during this loop.
    for (const auto& [placement, rect] : _natives) ShowNative(placement, rect);
    return _overlay;
}

void SimulatedPublisherSdk::Report(const AdCallback& onResult, const std::string& placement, int code) {
    if (!onResult) return;
    const nlohmann::json info = {{"placement", placement}, {"code", code}};
    // The replace handler puts a substitute for bytes that are not valid UTF-8; by default dump()
    // would throw on such a placement name.
    onResult(code, info.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SimulatedPublisherSdk::Tick() {
    if (!_fullScreen) return;
    // countdownEnded makes this branch run once per ad. With an end at 13, a clock of 12.99995
    // already counts as finished.
    if (!_fullScreen->countdownEnded &&
        Time::unscaledTime() + timeTolerance >= _fullScreen->startedAt + _fullScreen->duration) {
        _fullScreen->countdownEnded = true;
        RefreshFullScreen(*_fullScreen);
        // Must come last: the subclass may finish the ad here, which empties _fullScreen.
        OnCountdownEnded();
        return;
    }
    RefreshFullScreen(*_fullScreen);
}

// The pointer is dropped before the hook, so the subclass cannot reach the departing overlay
// through overlay(). _bannerShown and _natives stay, for EnsureOverlay to show again.
void SimulatedPublisherSdk::OverlayGone() {
    _overlay = nullptr;
    OnOverlayGone();
    if (_fullScreen) {
        // Its caller belonged to the scene that is going; nobody is left to hear the result.
        Log::Warning("publisher SDK: the scene closed while " + _fullScreen->placement +
                     " showed; its result is dropped");
        _fullScreen.reset();
    }
}

// A null score is left out, and a non-null eventId replaces the level. LevelFailed("4", "120")
// gives kind "level_failed", level "4", score "120" and the time.
void SimulatedPublisherSdk::AppendStatistic(const std::string& kind, const std::string& level,
                                            const std::string* score, const std::string* eventId) {
    if (_statsFile.empty()) {
        Log::Debug("publisher SDK: " + kind + " " + level + " (no data directory to write it to)");
        return;
    }
    nlohmann::json line = {{"kind", kind}};
    if (eventId != nullptr) {
        line["event"] = *eventId;
    } else {
        line["level"] = level;
    }
    if (score != nullptr) line["score"] = *score;
    line["time"] = Time::time();
    // dump() with indent -1 keeps the record on one line, as a JSON-lines file needs.
    const bool written =
        JsonLinesFile::Append(_statsFile, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Only the first failure is logged, so a full disk does not flood the log; later records are
    // still tried.
    if (!written && !_statsFailed) {
        _statsFailed = true;
        Log::Error("publisher SDK: cannot append to " + _statsFile.string());
    }
}
