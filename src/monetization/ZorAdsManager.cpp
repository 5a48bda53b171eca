/*
 * Start launches a routine that queries the switch until it reads "0" or "1" or the tries run out,
 * then tells the listeners either way. With no usable answer showADIcon keeps the value it had.
 */
#include "monetization/ZorAdsManager.h"

#include <string>

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "platform/sdk/PublisherSdk.h"

void ZorAdsManager::Start() {
    StartRoutine(GetADIcon());
}

Routine ZorAdsManager::GetADIcon() {
    // A frame passes first, so listeners that subscribe during this frame are in place before the
    // event.
    co_await NextFrame();
    // The count is tested before it is raised: from 0 with RequestTimes at 3, at most four queries
    // are made.
    while (CurRequsetTimes <= RequestTimes) {
        ++CurRequsetTimes;
        const std::string answer = PublisherSdk::Current().CustomSwitch(switchName);
        if (answer == "0") {
            showADIcon = false;
            break;
        }
        if (answer == "1") {
            showADIcon = true;
            break;
        }
        Log::Error("视频图标 获取失败" + std::to_string(CurRequsetTimes));
        co_await WaitSeconds(retrySeconds);
    }
    if (Application::isDevelopmentBuild()) showADIcon = false;
    Log::Info(std::string("视频图标开关:") + (showADIcon ? "True" : "False"));
    if (OnGetADIconSwitch.handlerCount() > 0) OnGetADIconSwitch.Raise();
}
