/*
 * Builds a card for each client of the injected roster when ClientsLoaded arrives, and reveals
 * cards later as ClientUnlocked names their clients. The list sent with the load only decides
 * which cards start revealed. Clients are matched by pointer, so both events must carry the
 * roster's own objects, not copies.
 */
#include "patient/ClientCollectionView.h"

#include <algorithm>

#include "patient/ClientWidget.h"
#include "patient/ClientsController.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"

void ClientCollectionView::Inject(Container& container) {
    _allClients = container.Resolve<ClientList>();
}

void ClientCollectionView::Awake() {
    _transformCached = &transform();
    if (clientWidgetTemplate == nullptr) Log::Error("ClientCollectionView " + name() + ": no card template");
    _subscriptions.push_back(ClientsController::ClientsLoaded.Subscribe(
        [this](const std::vector<ClientConfig*>& unlocked) { OnClientsLoaded(unlocked); }));
    _subscriptions.push_back(ClientsController::ClientUnlocked.Subscribe(
        [this](ClientConfig* client, bool) { OnClientUnlocked(client); }));
}

// The handlers capture a bare this, so they must not outlive the view.
void ClientCollectionView::OnDestroy() { _subscriptions.clear(); }

void ClientCollectionView::OnClientsLoaded(const std::vector<ClientConfig*>& unlocked) {
    if (_allClients == nullptr || clientWidgetTemplate == nullptr) return;
    // A new list of cards, as the roster was loaded anew.
    for (const Ref<ClientWidget>& widget : _spawnedWidgets) {
        if (widget != nullptr) Destroy(widget->gameObject());
    }
    _spawnedWidgets.clear();
    for (const ClientConfig* client : *_allClients) {
        GameObject& card = Instantiate(*clientWidgetTemplate, _transformCached);
        auto* widget = card.GetComponent<ClientWidget>();
        if (widget == nullptr) {
            Log::Error("ClientCollectionView: the card template has no ClientWidget");
            Destroy(card);
            // The other cards would be copies of the same template and lack the widget too, so the
            // build stops here.
            return;
        }
        widget->SetUp(client);
        // Each card starts locked whatever alphas the template has. With clients A, B and C and
        // only B unlocked, all three are hidden and B alone is then shown.
        widget->Hide();
        _spawnedWidgets.push_back(widget);
        if (std::find(unlocked.begin(), unlocked.end(), client) != unlocked.end()) widget->Show();
    }
}

void ClientCollectionView::OnClientUnlocked(const ClientConfig* client) {
    // A client unlocked before the cards exist matches nothing here; its card then depends on the
    // list of the next ClientsLoaded.
    for (const Ref<ClientWidget>& widget : _spawnedWidgets) {
        if (widget != nullptr && widget->GetAssosiatedClient() == client) widget->Show();
    }
}
