#pragma once

#include <vector>

#include "patient/ClientConfig.h"
#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// Keeps the roster of clients and unlocks new ones as the player progresses.
class ClientsController : public Component {
public:
    static inline Event<ClientConfig*, bool> ClientUnlocked{"ClientsController.ClientUnlocked"};
    static inline Event<const std::vector<ClientConfig*>&> ClientsLoaded{"ClientsController.ClientsLoaded"};
    static inline Event<int, int> UnlockedClientsAmountChanged{
        "ClientsController.UnlockedClientsAmountChanged"};
};
