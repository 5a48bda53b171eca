/*
 * Opens the object's Window on a collection request and closes it from the close control, then
 * gives it to InPlaceOfMainMenu::Follow together with the menu's window and the subscription list.
 */
#include "patient/ClientCollectionWindow.h"

#include "flow/Window.h"
#include "patient/InPlaceOfMainMenu.h"
#include "patient/OpenCollectionButton.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void ClientCollectionWindow::Awake() {
    _window = GetComponent<Window>();
    if (_window == nullptr) {
        Log::Error("ClientCollectionWindow " + name() + ": no Window on its object");
        // The handlers below use _window unchecked, so none may be subscribed without it.
        return;
    }
    _subscriptions.push_back(OpenCollectionButton::RequestCollectionWindow.Subscribe([this] { _window->Open(); }));
    if (closeButton != nullptr)
        _subscriptions.push_back(closeButton->onClick.Subscribe([this] { _window->Close(); }));
    InPlaceOfMainMenu::Follow(*_window, mainMenuWindow, _subscriptions);
}

void ClientCollectionWindow::OnDestroy() { _subscriptions.clear(); }
