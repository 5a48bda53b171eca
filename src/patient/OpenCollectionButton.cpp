/*
 * Keeps its object inactive from Awake until the clients are loaded, and turns a click into a
 * request event, so that it needs no knowledge of the window that answers.
 */
#include "patient/OpenCollectionButton.h"

#include "patient/ClientsController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void OpenCollectionButton::Awake() {
    _button = GetComponent<Button>();
    if (_button == nullptr) {
        Log::Error("OpenCollectionButton " + name() + ": no Button on its object");
        // Leaves before the object is hidden, so without a Button it keeps its active state from
        // the scene.
        return;
    }
    gameObject().SetActive(false);
    _subscriptions.push_back(_button->onClick.Subscribe([] { RequestCollectionWindow.Raise(); }));
    _subscriptions.push_back(ClientsController::ClientsLoaded.Subscribe(
        [this](const std::vector<ClientConfig*>&) { gameObject().SetActive(true); }));
}

// The load handler captures this, so it must not outlive the component.
void OpenCollectionButton::OnDestroy() { _subscriptions.clear(); }
