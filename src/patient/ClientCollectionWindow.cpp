#include "patient/ClientCollectionWindow.h"

#include "flow/Window.h"
#include "patient/OpenCollectionButton.h"
#include "monetization/ZorPushItem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void ClientCollectionWindow::Awake() {
    _window = GetComponent<Window>();
    if (_window == nullptr) {
        Log::Error("ClientCollectionWindow " + name() + ": no Window on its object");
        return;
    }
    _subscriptions.push_back(OpenCollectionButton::RequestCollectionWindow.Subscribe([this] { _window->Open(); }));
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

void ClientCollectionWindow::OnDestroy() { _subscriptions.clear(); }
