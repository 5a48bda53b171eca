#include "platform/content/FieldRegistry.h"

#include <unordered_map>
#include <utility>

namespace {

// Keyed by the type alone: every database registers the same fields for a type, so the first one stays.
std::unordered_map<std::type_index, std::vector<FieldAccess>>& Types() {
    static std::unordered_map<std::type_index, std::vector<FieldAccess>> types;
    return types;
}

}  // namespace

void FieldRegistry::RegisterErased(std::type_index type, std::vector<FieldAccess> fields) {
    Types().try_emplace(type, std::move(fields));
}

const std::vector<FieldAccess>* FieldRegistry::FieldsOf(const Asset& asset) {
    auto found = Types().find(typeid(asset));
    return found != Types().end() ? &found->second : nullptr;
}

const FieldAccess* FieldRegistry::Find(const Asset& asset, std::string_view name) {
    const std::vector<FieldAccess>* fields = FieldsOf(asset);
    if (fields == nullptr) return nullptr;
    for (const FieldAccess& field : *fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}
