/*
 * Hands the config asset to the container, from which Decay and its fragments resolve it; without
 * one nothing is bound.
 */
#include "treatments/plaque/DecayInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void DecayInstaller::InstallBindings(Container& container) {
    if (configControl == nullptr) {
        Log::Error("DecayInstaller: no DecayConfig set in configControl");
        return;
    }
    container.BindInstance<DecayConfig>(configControl);
}
