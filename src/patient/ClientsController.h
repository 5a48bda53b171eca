/*
 * Holds the met clients in the order they were added, without duplicates or nulls, and reports
 * changes through static events, so a listener needs no reference to the component. Until the
 * first spawn request with unlocking enabled, the list is empty.
 */
#pragma once

#include <vector>

#include "game/ClientConfig.h"
#include "game/StageConfig.h"
#include "platform/events/Event.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"

struct FeaturesListConfig;

// Keeps the roster of clients and unlocks new ones as the player progresses.
class ClientsController : public Component {
public:
    // The flag is true when the list, with the new client in it, is longer than the default
    // amount.
    static inline Event<ClientConfig*, bool> ClientUnlocked{"ClientsController.ClientUnlocked"};
    static inline Event<const std::vector<ClientConfig*>&> ClientsLoaded{"ClientsController.ClientsLoaded"};
    // Carries the capped met amount first, then the roster's size, which is 0 without a roster.
    static inline Event<int, int> UnlockedClientsAmountChanged{
        "ClientsController.UnlockedClientsAmountChanged"};

    void Inject(Container& container) override;
    void Awake() override;

    void OnStageSpawnRequested(int stageNumber, StageConfig* stage);

    const std::vector<ClientConfig*>& unlockedClients() const { return _unlockedClients; }

private:
    bool UnlockingEnabled() const;
    bool Contains(const ClientConfig* client) const;
    void RaiseAmountChanged();

    std::vector<StageConfig*>* _stages = nullptr;
    std::vector<ClientConfig*>* _allClients = nullptr;
    FeaturesListConfig* _featuresConfig = nullptr;
    bool _clientsLoaded = false;
    std::vector<ClientConfig*> _unlockedClients;
    static constexpr int _clientsUnlockedByDefault = 3;
    std::vector<Subscription> _subscriptions;
};
