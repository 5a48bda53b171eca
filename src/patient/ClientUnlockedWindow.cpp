#include "patient/ClientUnlockedWindow.h"

#include "flow/Window.h"
#include "patient/ClientsController.h"
#include "patient/InPlaceOfMainMenu.h"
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
    InPlaceOfMainMenu::Follow(*_window, mainMenuWindow, _subscriptions);
}

void ClientUnlockedWindow::OnDestroy() { _subscriptions.clear(); }

// A client is met by a stage request, which also opens the menu and its video slot, in whichever order
// their listeners run: once the frame's updates are over, the announcement takes their place again.
void ClientUnlockedWindow::LateUpdate() {
    if (!_settlePending) return;
    _settlePending = false;
    if (!_window->IsOpened()) return;
    InPlaceOfMainMenu::Take(mainMenuWindow);
}
