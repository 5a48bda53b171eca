/*
 * Shows the promoted item between stages. Each stage request after the first opens the panel if
 * the publisher has an item, and a stage start or the close button hides it. The panel and the
 * publisher's own item view are switched together.
 */
#include "monetization/PushHotItemWindow.h"

#include "flow/StagesController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"

void PushHotItemWindow::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe([this](int, StageConfig*) {
        // The spawn at start-up is not between stages.
        if (firstRequest) {
            firstRequest = false;
            return;
        }
        OnNextStageRequested();
    }));
    _subscriptions.push_back(StagesController::StageStarted.Subscribe([this](int, StageConfig*) { Hide(); }));
    if (Button* button = closeButton) _subscriptions.push_back(button->onClick.Subscribe([this] { Hide(); }));
}

// Asks the panel itself, so no separate flag can disagree with it; false when no panel is set.
bool PushHotItemWindow::shown() const {
    const GameObject* panel = window;
    return panel != nullptr && panel->activeSelf();
}

void PushHotItemWindow::OnNextStageRequested() {
    Log::Info("-----------OnNextStageRequested");
    PublisherSdk& sdk = PublisherSdk::Current();
    // A negative index means the list offers nothing; an item in either list is enough to open the
    // window.
    if (sdk.PushItemIndex(videoListName) < 0 && sdk.PushItemIndex(adListName) < 0) return;
    if (GameObject* panel = window) panel->SetActive(true);
    if (GameObject* item = pushItem) {
        item->SetActive(true);
        sdk.SetPushItemVisible(true);
    }
}

// Runs at every stage start, even when the window was not opened.
void PushHotItemWindow::Hide() {
    if (GameObject* panel = window) panel->SetActive(false);
    if (GameObject* item = pushItem) {
        item->SetActive(false);
        PublisherSdk::Current().SetPushItemVisible(false);
    }
}
