/*
 * Offers the music config to the container under its own type, or logs an error and binds nothing.
 */
#include "settings/MusicInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void MusicInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("MusicInstaller: no MusicConfig set in config");
        return;
    }
    container.BindInstance<MusicConfig>(config);
}
