#pragma once

#include <map>
#include <string>

#include "platform/sdk/SimulatedPublisherSdk.h"

// The publisher SDK of runs without a window: the desktop's rules with nothing drawn. With nobody to close
// them, full-screen ads complete with success when their countdown runs out, so the bot can earn rewards;
// tests can fix the result of a placement instead.
class HeadlessPublisherSdk : public SimulatedPublisherSdk {
public:
    // From now on every OpenAd of the placement reports `code` at once, without an ad.
    void ScriptResult(const std::string& placement, int code);
    void ClearScriptedResults() { _scripted.clear(); }

    void OpenAd(const std::string& placement, AdCallback onResult = nullptr) override;

protected:
    void OnCountdownEnded() override { FinishFullScreen(adSuccess); }

private:
    std::map<std::string, int> _scripted;
};
