/*
 * Binds the flag list if one is set; otherwise it binds nothing and logs nothing.
 */
#include "flow/FeaturesListInstaller.h"

#include "platform/di/Container.h"

void FeaturesListInstaller::InstallBindings(Container& container) {
    if (config != nullptr) container.BindInstance<FeaturesListConfig>(config);
}
