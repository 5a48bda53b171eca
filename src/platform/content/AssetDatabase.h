#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/AssetLookup.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/FieldReader.h"
#include "platform/content/FieldRegistry.h"
#include "platform/content/Record.h"
#include "platform/content/TextAsset.h"

// Owns every asset loaded from the content files and finds them by name and type.
class AssetDatabase : public AssetLookup {
public:
    // Knows the name of TextAsset from the start; *.txt files need no registration.
    AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Lets files with "type": typeName create assets of T.
    template <class T>
    void RegisterType(std::string typeName) {
        static_assert(AssetClass<T> && Record<T> && std::default_initializable<T>,
                      "an asset type derives from Asset, has MOLAR_FIELDS and a default constructor");
        RegisterErased(
            std::move(typeName), typeid(T), [] { return std::unique_ptr<Asset>(new T()); },
            [](const nlohmann::json& json, Asset& asset, FieldReader& reader) {
                return FieldCodec<T>::Read(json, static_cast<T&>(asset), reader);
            });
        // The same field list serves the tools that edit records while the game runs.
        FieldRegistry::Register<T>();
    }

    // Loads every *.json below dir, and every *.txt as a TextAsset, in the order of their relative paths.
    // On the first error returns false with *error set to one line, and the database is left as it was
    // before the call.
    bool LoadDirectory(const std::filesystem::path& dir, std::string* error);
    // Messages and Asset::file show the path relative to root's parent ("content/stages/control.json").
    bool LoadFile(const std::filesystem::path& file, const std::filesystem::path& root, std::string* error);

    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindAny(name));
    }

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> result;
        for (const auto& asset : _assets) {
            if (T* typed = dynamic_cast<T*>(asset.get())) result.push_back(typed);
        }
        return result;
    }

    Asset* FindAny(std::string_view name) const;
    std::size_t size() const { return _assets.size(); }
    void Clear();

    Asset* FindAsset(std::string_view name) const override { return FindAny(name); }
    void ForEachAsset(const std::function<void(Asset&)>& visit) const override;
    std::string_view TypeName(std::type_index type) const override;

private:
    using Factory = std::unique_ptr<Asset> (*)();
    using FieldsReader = bool (*)(const nlohmann::json&, Asset&, FieldReader&);

    struct AssetType {
        std::string name;
        Factory create;
        FieldsReader read;
    };

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    class LoadSession;

    void RegisterErased(std::string typeName, std::type_index type, Factory create, FieldsReader read);
    bool LoadFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& root,
                   std::string* error);

    std::vector<std::unique_ptr<Asset>> _assets;
    std::unordered_map<std::string, Asset*, NameHash, std::equal_to<>> _byName;
    std::unordered_map<std::string, AssetType, NameHash, std::equal_to<>> _typesByName;
    std::unordered_map<std::type_index, std::string> _typeNames;
};
