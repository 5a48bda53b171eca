#include "WindowModule.h"

#include <dlfcn.h>

#include <iostream>
#include <string>

#include "ProcessClock.h"

int WindowModule::Run(const Options& options, const std::filesystem::path& contentDir,
                      const std::filesystem::path& executable) {
    if (executable.empty() || !executable.is_absolute()) {
        std::cerr << "molar: cannot tell where the binary is, so the window module cannot be found; try "
                     "--headless\n";
        return 2;
    }
    const std::filesystem::path module = executable.parent_path() / fileName;
    // Every symbol is bound now, so a module that does not fit this binary fails here, with its name.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::cerr << "molar: cannot load the window module " << module.string() << ": "
                  << (why != nullptr ? why : "unknown error") << "; try --headless\n";
        return 2;
    }
    auto entry = reinterpret_cast<Entry>(dlsym(handle, entryName));
    if (entry == nullptr) {
        std::cerr << "molar: " << module.string() << " is not the game's window module (no " << entryName
                  << "); try --headless\n";
        dlclose(handle);
        return 2;
    }
    // Never closed: statics of the module may still be used while the process exits.
    return entry(&options, contentDir.c_str(), &MillisecondsSinceExec);
}
