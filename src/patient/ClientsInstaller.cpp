/*
 * Binds one of three client rosters, chosen by feature flags at install time.
 */
#include "patient/ClientsInstaller.h"

#include "platform/di/Container.h"

void ClientsInstaller::InstallBindings(Container& container) {
    container.BindInstance<ClientList>(&SelectClients());
}

ClientList& ClientsInstaller::SelectClients() {
    if (featuresConfig == nullptr) return clients;
    // Tested first, so the animal roster wins when a longer-roster flag is on too.
    if (featuresConfig->IsFeatureEnabled("animal_clients")) return clients_animals;
    if (featuresConfig->IsFeatureEnabled("more_clients") ||
        featuresConfig->IsFeatureEnabled("more_clients_unlocking")) {
        return clients_more;
    }
    return clients;
}
