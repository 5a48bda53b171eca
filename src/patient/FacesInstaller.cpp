/*
 * Binds the faces config if one is set, and otherwise binds nothing without logging.
 */
#include "patient/FacesInstaller.h"

#include "platform/di/Container.h"

void FacesInstaller::InstallBindings(Container& container) {
    if (config != nullptr) container.BindInstance<FacesConfig>(config);
}
