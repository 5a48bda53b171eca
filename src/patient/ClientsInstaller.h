#pragma once

#include <vector>

#include "game/ClientConfig.h"
#include "game/FeaturesListConfig.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"
#include "platform/di/Installer.h"

using ClientList = std::vector<ClientConfig*>;

// Binds the roster of all clients: the human, the animal or the longer roster, by feature flag.
struct ClientsInstaller : Asset, Installer {
    ClientList clients;
    ClientList clients_animals;
    ClientList clients_more;
    // Held directly rather than injected, so the choice does not depend on the installers' order.
    FeaturesListConfig* featuresConfig = nullptr;

    MOLAR_FIELDS(ClientsInstaller, clients, clients_animals, clients_more, featuresConfig)

    void InstallBindings(Container& container) override;
    // Flags are read now, so a change applies at the next load.
    ClientList& SelectClients();
};
