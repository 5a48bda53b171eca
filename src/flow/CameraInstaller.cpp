/*
 * Puts the camera record into the container; with none set, it logs an error and binds nothing.
 */
#include "flow/CameraInstaller.h"

#include "platform/di/Container.h"
#include "platform/log/Log.h"

void CameraInstaller::InstallBindings(Container& container) {
    if (config == nullptr) {
        Log::Error("CameraInstaller " + assetName + ": no config to bind");
        return;
    }
    container.BindInstance<CameraConfig>(config);
}
