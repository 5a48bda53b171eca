#include "platform/di/Container.h"

#include "platform/log/Log.h"

void Container::Bind(std::type_index type, void* instance, const char* typeName) {
    auto [it, inserted] = _bindings.emplace(type, instance);
    if (!inserted) {
        // Two installers binding one type is an authoring mistake; the first binding stays.
        Log::Error(std::string("container: ") + typeName + " is already bound; the second binding is ignored");
    }
}
