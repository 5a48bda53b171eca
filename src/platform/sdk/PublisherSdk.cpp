/*
 * Holds the SDK that callers reach through Current, with a headless instance, built on first use,
 * as the fallback. SetCurrent stores a plain pointer and takes no ownership.
 */
#include "platform/sdk/PublisherSdk.h"

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "platform/sdk/HeadlessPublisherSdk.h"

namespace {

PublisherSdk* current = nullptr;

// With the defaults and no data directory: every ad ready, nothing written.
HeadlessPublisherSdk& Local() {
    static HeadlessPublisherSdk local;
    return local;
}

}  // namespace

PublisherSdk::~PublisherSdk() {
    if (current == this) current = nullptr;
}

void PublisherSdk::OpenAd(const std::string& placement, AdCallback onResult) {
    // The callback runs before OpenAd returns, with no ad shown.
    if (onResult) onResult(adNotReady, {});
}

void PublisherSdk::Exit() {
    Log::Info("publisher SDK: exit");
    Application::Quit();
}

PublisherSdk& PublisherSdk::Current() {
    return current != nullptr ? *current : Local();
}

void PublisherSdk::SetCurrent(PublisherSdk* sdk) {
    current = sdk;
}
