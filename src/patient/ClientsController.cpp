/*
 * Builds up the list of clients the player has met from stage spawn requests. The first request
 * that arrives with unlocking enabled fills the list from the stage records up to the requested
 * one; each later request adds at most the client of its own stage. Both paths raise the new
 * amount before their own event, ClientsLoaded or ClientUnlocked.
 */
#include "patient/ClientsController.h"

#include <algorithm>

#include "flow/StagesController.h"
#include "flow/StagesInstaller.h"
#include "game/FeaturesListConfig.h"
#include "patient/ClientsInstaller.h"
#include "platform/di/Container.h"

void ClientsController::Inject(Container& container) {
    _stages = container.Resolve<StageList>();
    _allClients = container.Resolve<ClientList>();
    _featuresConfig = container.Resolve<FeaturesListConfig>();
}

void ClientsController::Awake() {
    _subscriptions.push_back(StagesController::RequestStageSpawn.Subscribe(
        [this](int stageNumber, StageConfig* stage) { OnStageSpawnRequested(stageNumber, stage); }));
}

bool ClientsController::UnlockingEnabled() const {
    return _featuresConfig != nullptr && (_featuresConfig->IsFeatureEnabled("unlocking_clients") ||
                                          _featuresConfig->IsFeatureEnabled("more_clients_unlocking"));
}

bool ClientsController::Contains(const ClientConfig* client) const {
    return std::find(_unlockedClients.begin(), _unlockedClients.end(), client) != _unlockedClients.end();
}

void ClientsController::RaiseAmountChanged() {
    const int all = _allClients != nullptr ? static_cast<int>(_allClients->size()) : 0;
    // The amount is capped at the roster's size: 12 met clients against a roster of 10 are
    // reported as 10 of 10.
    UnlockedClientsAmountChanged.Raise(std::min(static_cast<int>(_unlockedClients.size()), all), all);
}

void ClientsController::OnStageSpawnRequested(int stageNumber, StageConfig* stage) {
    if (!UnlockingEnabled()) return;
    if (!_clientsLoaded) {
        const int count = _stages != nullptr ? static_cast<int>(_stages->size()) : 0;
        // The bound includes the requested stage: for stageNumber 2 and ten stages, records 0, 1
        // and 2 are read. A number past the end stops at the last record.
        for (int i = 0; i <= stageNumber && i < count; ++i) {
            ClientConfig* client = (*_stages)[static_cast<size_t>(i)]->client;
            // A stage without a client gets a random one only when it is spawned; until then nobody was met.
            if (client != nullptr && !Contains(client)) _unlockedClients.push_back(client);
        }
        _clientsLoaded = true;
        RaiseAmountChanged();
        ClientsLoaded.Raise(_unlockedClients);
        return;
    }
    ClientConfig* client = stage != nullptr ? stage->client : nullptr;
    if (client == nullptr || Contains(client)) return;
    _unlockedClients.push_back(client);
    RaiseAmountChanged();
    // The size already counts the new client, so with three unlocked by default the flag is false
    // up to the third client and true from the fourth.
    ClientUnlocked.Raise(client, static_cast<int>(_unlockedClients.size()) > _clientsUnlockedByDefault);
}
