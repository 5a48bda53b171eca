#include "WindowModule.h"
#include "WindowRun.h"

// What the binary calls once it has loaded this module.
extern "C" __attribute__((visibility("default"))) int MolarRunWindowed(
    const Options* options, const char* contentDir, WindowModule::Clock millisecondsSinceExec) {
    return RunWindowed(*options, contentDir, millisecondsSinceExec);
}
