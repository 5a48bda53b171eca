#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/FieldText.h"
#include "platform/content/Record.h"

class AssetLookup;

// One field of a registered record type, reachable from any asset of that type without knowing it:
// its name, a word for its type, and its value read and written as text.
struct FieldAccess {
    std::string name;
    std::string typeName;
    std::function<std::string(const Asset&)> read;
    // False, leaving the field as it was, for text that is no value of the field's type.
    std::function<bool(Asset&, std::string_view, const AssetLookup*)> write;
};

// The fields of every asset type the content knows, in declaration order, so that tools can list and
// edit any record with no code of its own. Filled as types are registered with the asset database.
class FieldRegistry {
public:
    template <class T>
    static void Register() {
        static_assert(AssetClass<T> && Record<T>, "only asset records have fields to list");
        std::vector<FieldAccess> fields;
        std::apply([&](const auto&... field) { (fields.push_back(Access<T>(field)), ...); }, T::Fields());
        RegisterErased(typeid(T), std::move(fields));
    }

    // The fields of the asset's own type; null for a type never registered.
    static const std::vector<FieldAccess>* FieldsOf(const Asset& asset);
    // The named field of the asset's type, or null.
    static const FieldAccess* Find(const Asset& asset, std::string_view name);

private:
    template <class T, class Member>
    static FieldAccess Access(const Field<T, Member>& field) {
        auto member = field.member;
        return FieldAccess{
            field.name,
            FieldText<Member>::typeName,
            [member](const Asset& asset) {
                return FieldText<Member>::Format(static_cast<const T&>(asset).*member);
            },
            [member](Asset& asset, std::string_view text, const AssetLookup* assets) {
                return FieldText<Member>::Parse(text, static_cast<T&>(asset).*member, assets);
            },
        };
    }

    static void RegisterErased(std::type_index type, std::vector<FieldAccess> fields);
};
