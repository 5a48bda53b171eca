#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

class Asset;

// What reference fields see while a record is read: the assets that names can resolve to.
class AssetLookup {
public:
    virtual ~AssetLookup() = default;

    virtual Asset* FindAsset(std::string_view name) const = 0;
    // Every asset in load order.
    virtual void ForEachAsset(const std::function<void(Asset&)>& visit) const = 0;
    // The registered type name ("StageConfig"), or "" for a type that was never registered.
    virtual std::string_view TypeName(std::type_index type) const = 0;
};
