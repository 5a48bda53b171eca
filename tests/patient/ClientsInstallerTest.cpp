/*
 * Checks which of the installer's three rosters is bound as the client list for a given set of
 * feature flags. Each case builds a fresh installer and container, then compares the resolved
 * address with that of the expected member.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ClientConfig.h"
#include "game/FeaturesListConfig.h"
#include "patient/ClientsInstaller.h"
#include "platform/di/Container.h"
#include "support/GameHarness.h"

namespace {

TEST(ClientsInstallerTest, BindsTheRosterTheFlagsChoose) {
    struct Case {
        std::vector<const char*> enabled;
        // A pointer to member, because the installer it applies to is created anew for each case.
        ClientList ClientsInstaller::*expected;
    };
    // The last row turns on flags for two rosters at once and shows that the animals take
    // precedence.
    const Case cases[] = {
        {{}, &ClientsInstaller::clients},
        {{"unlocking_clients"}, &ClientsInstaller::clients},
        {{"animal_clients"}, &ClientsInstaller::clients_animals},
        {{"more_clients"}, &ClientsInstaller::clients_more},
        {{"more_clients_unlocking"}, &ClientsInstaller::clients_more},
        {{"animal_clients", "more_clients", "more_clients_unlocking"}, &ClientsInstaller::clients_animals},
    };
    GameHarness harness;  // an empty store, so no stored value overrides a flag
    ClientConfig human, animal, extra;
    for (const Case& c : cases) {
        FeaturesListConfig features;
        for (const char* id :
             {"unlocking_clients", "animal_clients", "more_clients", "more_clients_unlocking"}) {
            // Lists each flag as off first, so a case differs only in what it enables.
            features.featuresList.emplace_back(id, false);
        }
        for (const char* id : c.enabled) features.SetFeature(id, true);
        ClientsInstaller installer;
        installer.featuresConfig = &features;
        installer.clients = {&human};
        installer.clients_animals = {&animal};
        installer.clients_more = {&extra};
        Container container;
        installer.InstallBindings(container);
        EXPECT_EQ(container.Resolve<ClientList>(), &(installer.*c.expected)) << c.enabled.size();
    }
}

TEST(ClientsInstallerTest, WithoutFeatureFlagsBindsTheHumanRoster) {
    ClientsInstaller installer;
    Container container;
    // No flags are assigned to this installer, and it must still bind a roster.
    installer.InstallBindings(container);
    EXPECT_EQ(container.Resolve<ClientList>(), &installer.clients);
}

}  // namespace
