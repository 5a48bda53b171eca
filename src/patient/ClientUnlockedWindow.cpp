#include "patient/ClientUnlockedWindow.h"

#include "flow/Window.h"
#include "patient/ClientsController.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void ClientUnlockedWindow::Awake() {
    _window = GetComponent<Window>();
    if (_window == nullptr) {
        Log::Error("ClientUnlockedWindow " + name() + ": no Window on its object");
        return;
    }
    _subscriptions.push_back(ClientsController::ClientUnlocked.Subscribe([this](ClientConfig*, bool popUp) {
        if (!popUp) return;
        _window->Open();
        _settlePending = true;
    }));
    if (closeButton != nullptr)
        _subscriptions.push_back(closeButton->onClick.Subscribe([this] { _window->Close(); }));
    // The menu's cross-promotion video would show through; it comes back with the menu.
    _subscriptions.push_back(_window->Opened.Subscribe([this] {
        if (mainMenuWindow != nullptr) mainMenuWindow->Close();
        ZorPushItem::HideCurrentZorPushItem();
    }));
    _subscriptions.push_back(_window->Closed.Subscribe([this] {
        if (mainMenuWindow != nullptr) mainMenuWindow->Open();
        ZorPushItem::ShowCurrentZorPushItem();
    }));
}

void ClientUnlockedWindow::OnDestroy() { _subscriptions.clear(); }

// A client is met by a stage request, which also opens the menu and its video slot, in whichever order
// their listeners run: once the frame's updates are over, the announcement takes their place again.
void ClientUnlockedWindow::LateUpdate() {
    if (!_settlePending) return;
    _settlePending = false;
    if (!_window->IsOpened()) return;
    if (mainMenuWindow != nullptr && mainMenuWindow->IsOpened()) mainMenuWindow->Close();
    ZorPushItem::HideCurrentZorPushItem();
}
