#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/UIAds.h"
#include "monetization/ZorAdsManager.h"
#include "monetization/ZorPushItem.h"
#include "platform/core/Application.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/HeadlessPublisherSdk.h"
#include "support/GameHarness.h"

// The headless SDK with a journal of the native-ad calls, which leave no other trace when they repeat.
class RecordingSdk : public HeadlessPublisherSdk {
public:
    std::vector<std::string> nativeCalls;

    void OpenNativeAd(const std::string& placement, const Rect& screenRect) override {
        nativeCalls.push_back("open " + placement);
        HeadlessPublisherSdk::OpenNativeAd(placement, screenRect);
    }
    void CloseAd(const std::string& placement) override {
        nativeCalls.push_back("close " + placement);
        HeadlessPublisherSdk::CloseAd(placement);
    }
};

// A released run on the desktop channel with that SDK current, and the ad layer's process-wide state put
// back afterwards.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        Application::SetDevelopmentBuild(false);
        PublisherSdk::SetCurrent(&sdk);
        ResetAdState();
    }
    ~AdsFixture() override {
        PublisherSdk::SetCurrent(nullptr);
        Application::SetDevelopmentBuild(wasDevelopment);
        ResetAdState();
    }

    static void ResetAdState() {
        UIAds::NoAds = false;
        UIAds::isInternetReady = false;
        ZorAdsManager::showADIcon = true;
        ZorAdsManager::CurRequsetTimes = 0;
        ZorPushItem::currentZorPushItem = nullptr;
    }

    const bool wasDevelopment = Application::isDevelopmentBuild();
    GameHarness harness;
    Scene& scene = harness.EmptyScene();
    RecordingSdk sdk;
};
