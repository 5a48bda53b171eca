/*
 * Answers an ad request from a table of scripted codes when the placement has one, and otherwise
 * leaves it to the simulated base class.
 */
#include "platform/sdk/HeadlessPublisherSdk.h"

#include <utility>

void HeadlessPublisherSdk::ScriptResult(const std::string& placement, int code) {
    _scripted[placement] = code;
}

void HeadlessPublisherSdk::OpenAd(const std::string& placement, AdCallback onResult) {
    auto scripted = _scripted.find(placement);
    if (scripted == _scripted.end()) {
        SimulatedPublisherSdk::OpenAd(placement, std::move(onResult));
        return;
    }
    RecordOpened(placement);
    Report(onResult, placement, scripted->second);
}
