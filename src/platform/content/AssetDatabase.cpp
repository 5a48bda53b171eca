/*
 * Turns content files into named assets in two passes. The first pass parses each file and creates
 * its assets, with default fields, in a LoadSession; the second reads their fields, resolving
 * references through that session. Only when both passes succeed do the assets move into _assets
 * and _byName, so an error on the way just drops the session. _byName and the reference fields
 * hold plain pointers to objects owned by _assets. A JSON file's type has to be registered before
 * the file is loaded.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonNesting.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/log/Log.h"

// The assets of one load call, visible to references before they join the database.
class AssetDatabase::LoadSession : public AssetLookup {
public:
    struct Pending {
        std::unique_ptr<Asset> asset;
        // Null for a text asset, which is complete once its file is read.
        const AssetType* type;
        nlohmann::json fields;
    };

    explicit LoadSession(const AssetDatabase& database) : _database(database) {}

    // Looks in the database first, then among the new assets. The two never share a name, as
    // LoadFiles asks here before it adds one.
    Asset* FindAsset(std::string_view name) const override {
        if (Asset* existing = _database.FindAny(name)) return existing;
        auto found = pendingByName.find(name);
        return found != pendingByName.end() ? pending[found->second].asset.get() : nullptr;
    }
    // Includes new assets whose fields are still unread, so a visitor can rely on their name and
    // type but not on their other fields.
    void ForEachAsset(const std::function<void(Asset&)>& visit) const override {
        _database.ForEachAsset(visit);
        for (const Pending& entry : pending) visit(*entry.asset);
    }
    std::string_view TypeName(std::type_index type) const override { return _database.TypeName(type); }

    std::vector<Pending> pending;
    // Holds indices into pending rather than pointers to its entries, which move when the vector
    // grows.
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> pendingByName;

private:
    const AssetDatabase& _database;
};

static bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Makes a path absolute and drops a trailing separator: "/game/content/" has an empty filename and
// becomes "/game/content". Otherwise its parent_path would be "/game/content" and not "/game", and
// DisplayPath would lose the "content/" at the front.
static std::filesystem::path Normalized(const std::filesystem::path& path) {
    std::error_code failure;
    std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    if (failure) absolute = path;
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_parent_path()) absolute = absolute.parent_path();
    return absolute;
}

// With root "/game/content", the file "/game/content/stages/control.json" is taken relative to
// "/game" and shows as "content/stages/control.json". Where no relative path exists, as between
// two drives, the file is shown as given.
static std::string DisplayPath(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::filesystem::path relative = Normalized(file).lexically_relative(Normalized(root).parent_path());
    return relative.empty() ? file.generic_string() : relative.generic_string();
}

static bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return false;
    std::ostringstream buffer;
    // For an empty file this sets failbit on buffer, not on stream, so the file still counts as
    // read and gives an empty text.
    buffer << stream.rdbuf();
    if (stream.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

// Parses keeping the order of object keys (the load order of object-form assets), and reports a key
// given twice in one object, which the parser alone would silently collapse.
static bool ParseJson(const std::string& text, nlohmann::ordered_json& document, std::string& problem) {
    if (JsonNesting::TooDeep(text)) {
        problem = fmt::format("nested deeper than {} levels", JsonNesting::maxDepth);
        return false;
    }
    // One set of keys for each object still open, the innermost last; the same key in a parent and
    // its child is no duplicate.
    std::vector<std::set<std::string>> keysPerObject;
    std::string duplicate;
    auto watch = [&](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
        using Event = nlohmann::ordered_json::parse_event_t;
        if (event == Event::object_start) {
            keysPerObject.emplace_back();
        } else if (event == Event::object_end) {
            if (!keysPerObject.empty()) keysPerObject.pop_back();
        } else if (event == Event::key && !keysPerObject.empty() && duplicate.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // In {"a": 1, "a": 2} the second insert finds "a" already there. Only the first such
            // key is kept for the message.
            if (!keysPerObject.back().insert(key).second) duplicate = key;
        }
        return true;
    };
    try {
        document = nlohmann::ordered_json::parse(text, watch);
    } catch (const nlohmann::ordered_json::exception& exception) {
        std::string message = exception.what();
        std::size_t start = message.find("] ");
        if (start != std::string::npos) message.erase(0, start + 2);
        if (message.starts_with("parse error at ")) message.erase(0, 15);
        problem = "not valid JSON: " + message;
        return false;
    }
    if (!duplicate.empty()) {
        problem = fmt::format("the key \"{}\" appears twice in one object", duplicate);
        return false;
    }
    return true;
}

AssetDatabase::AssetDatabase() {
    _typeNames.emplace(typeid(TextAsset), "TextAsset");
}

void AssetDatabase::RegisterErased(std::string typeName, std::type_index type, Factory create,
                                   FieldsReader read) {
    // A refused registration changes neither map, so an earlier one under the same name or for the
    // same type stays in force.
    if (typeName.empty() || _typesByName.contains(typeName) || _typeNames.contains(type)) {
        Log::Error(fmt::format("AssetDatabase: the asset type \"{}\" is already registered or has no name",
                               typeName));
        return;
    }
    _typeNames.emplace(type, typeName);
    _typesByName.emplace(typeName, AssetType{typeName, create, read});
}

bool AssetDatabase::LoadDirectory(const std::filesystem::path& dir, std::string* error) {
    std::error_code failure;
    if (!std::filesystem::is_directory(dir, failure)) {
        return Fail(error, fmt::format("{}: not a directory", dir.generic_string()));
    }
    std::vector<std::pair<std::string, std::filesystem::path>> found;
    std::filesystem::recursive_directory_iterator it(dir, failure), end;
    for (; !failure && it != end; it.increment(failure)) {
        if (it->is_regular_file(failure) &&
            (it->path().extension() == ".json" || it->path().extension() == ".txt")) {
            found.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
        }
    }
    if (failure) {
        return Fail(error,
                    fmt::format("{}: cannot list the folder: {}", dir.generic_string(), failure.message()));
    }
    // The order in which a folder is listed is unspecified, so sorting by relative path fixes the
    // load order. Plain character order puts "control.json" before "control/01.json", since '.'
    // sorts before '/'.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    files.reserve(found.size());
    for (auto& entry : found) files.push_back(std::move(entry.second));
    return LoadFiles(files, dir, error);
}

bool AssetDatabase::LoadFile(const std::filesystem::path& file, const std::filesystem::path& root,
                             std::string* error) {
    return LoadFiles({file}, root, error);
}

bool AssetDatabase::LoadFiles(const std::vector<std::filesystem::path>& files,
                              const std::filesystem::path& root, std::string* error) {
    LoadSession session(*this);
    std::vector<std::string> pendingFiles;

    // First every asset of every file exists, so that references resolve whatever the file order.
    for (const std::filesystem::path& path : files) {
        std::string display = DisplayPath(path, root);
        auto fail = [&](std::string_view what) { return Fail(error, fmt::format("{}: {}", display, what)); };

        std::string text;
        if (!ReadText(path, text)) return fail("cannot read the file");
        if (path.extension() == ".txt") {
            // The folder is not part of the name: "a/intro.txt" and "b/intro.txt" are both
            // "intro", and the second is refused.
            std::string name = path.stem().string();
            if (Asset* existing = session.FindAsset(name)) {
                return fail(fmt::format("{}: defined twice (also in {})", name, existing->file));
            }
            auto asset = std::make_unique<TextAsset>();
            asset->assetName = name;
            asset->file = display;
            // Editors that write a byte-order mark would otherwise glue it to the first line.
            constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
            if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
            asset->text = std::move(text);
            session.pendingByName.emplace(name, session.pending.size());
            session.pending.push_back({std::move(asset), nullptr, nlohmann::json()});
            continue;
        }
        nlohmann::ordered_json document;
        std::string problem;
        if (!ParseJson(text, document, problem)) return fail(problem);

        if (!document.is_object()) return fail("expected an object with \"type\" and \"assets\"");
        for (const auto& item : document.items()) {
            if (item.key() != "type" && item.key() != "assets") {
                return fail(fmt::format("unknown key \"{}\"; expected \"type\" and \"assets\"", item.key()));
            }
        }
        auto typeJson = document.find("type");
        if (typeJson == document.end()) return fail("missing \"type\"");
        if (!typeJson->is_string()) {
            return fail(
                fmt::format("expected \"type\" to be a string but got {}", FieldReader::Describe(*typeJson)));
        }
        auto type = _typesByName.find(typeJson->get_ref<const std::string&>());
        if (type == _typesByName.end()) {
            std::vector<std::string_view> known;
            for (const auto& [name, unused] : _typesByName) known.push_back(name);
            std::sort(known.begin(), known.end());
            return fail(fmt::format("unknown type \"{}\"; expected one of {}",
                                    typeJson->get_ref<const std::string&>(), fmt::join(known, ", ")));
        }
        auto assets = document.find("assets");
        if (assets == document.end()) return fail("missing \"assets\"");
        if (!assets->is_object() && !assets->is_array()) {
            return fail(fmt::format("expected \"assets\" to be an object or an array but got {}",
                                    FieldReader::Describe(*assets)));
        }

        // Creates one asset and queues its fields unread. Names are shared by assets of all types,
        // so a clash is an error even between different types.
        auto add = [&](std::string name, const nlohmann::ordered_json& fields) {
            if (name.empty()) return fail("an asset name must not be empty");
            if (Asset* existing = session.FindAsset(name)) {
                return fail(fmt::format("{}: defined twice (also in {})", name, existing->file));
            }
            std::unique_ptr<Asset> asset = type->second.create();
            asset->assetName = name;
            asset->file = display;
            session.pendingByName.emplace(name, session.pending.size());
            session.pending.push_back({std::move(asset), &type->second, nlohmann::json(fields)});
            return true;
        };
        if (assets->is_object()) {
            for (const auto& item : assets->items()) {
                if (!add(item.key(), item.value())) return false;
            }
        } else {
            // Array elements are named by file and position: the third one in "control.json" is
            // "control/02". Two digits are a minimum, so index 100 gives "control/100".
            std::string stem = path.stem().string();
            for (std::size_t i = 0; i < assets->size(); ++i) {
                if (!add(fmt::format("{}/{:02}", stem, i), (*assets)[i])) return false;
            }
        }
    }

    // All names exist by now, so assets may refer to each other in circles or to files later in
    // the list. The reference codecs store the pointer only, as the target's own fields may not be
    // read yet.
    for (LoadSession::Pending& entry : session.pending) {
        if (entry.type == nullptr) continue;
        FieldReader reader(entry.asset->assetName, &session);
        if (!entry.type->read(entry.fields, *entry.asset, reader)) {
            return Fail(error, fmt::format("{}: {}", entry.asset->file, reader.error()));
        }
    }

    _assets.reserve(_assets.size() + session.pending.size());
    for (LoadSession::Pending& entry : session.pending) {
        // The name is entered before the move, which leaves entry.asset null. The object itself
        // stays where it is, so references set in the second pass remain valid.
        _byName.emplace(entry.asset->assetName, entry.asset.get());
        _assets.push_back(std::move(entry.asset));
    }
    return true;
}

Asset* AssetDatabase::FindAny(std::string_view name) const {
    auto found = _byName.find(name);
    return found != _byName.end() ? found->second : nullptr;
}

// Destroys each asset, so pointers from Find, All or ForEachAsset dangle afterwards. Registered
// types stay, and files can be loaded again.
void AssetDatabase::Clear() {
    _byName.clear();
    _assets.clear();
}

void AssetDatabase::ForEachAsset(const std::function<void(Asset&)>& visit) const {
    for (const auto& asset : _assets) visit(*asset);
}

std::string_view AssetDatabase::TypeName(std::type_index type) const {
    auto found = _typeNames.find(type);
    return found != _typeNames.end() ? std::string_view(found->second) : std::string_view{};
}
