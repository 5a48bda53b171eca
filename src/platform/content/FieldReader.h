#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

class Asset;
class AssetLookup;

// Carries the path of the value being read ("control/03.teethIssues[1].issue") so that a field codec
// can report where it failed, and the assets that references resolve to.
class FieldReader {
public:
    explicit FieldReader(std::string root = {}, const AssetLookup* assets = nullptr);

    const AssetLookup* assets() const { return _assets; }
    const std::string& path() const { return _path; }
    // "<path>: <what>", set by the first failure.
    const std::string& error() const { return _error; }

    // Records the failure at the current path and returns false, so codecs can `return reader.Fail(...)`.
    bool Fail(std::string_view what);
    // Fails with "expected <what> but got <value>".
    bool Expected(std::string_view what, const nlohmann::json& got);
    // Fails for a reference whose name resolved to nothing or to an asset of another type.
    bool NoAsset(std::string_view name, const std::type_info& wanted, const Asset* found);
    std::string_view TypeName(const std::type_info& type) const;

    // Extends the path while it lives.
    class Scope {
    public:
        Scope(FieldReader& reader, std::size_t restoreLength)
            : _reader(reader), _restoreLength(restoreLength) {}
        ~Scope() { _reader._path.resize(_restoreLength); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& _reader;
        std::size_t _restoreLength;
    };
    [[nodiscard]] Scope EnterField(std::string_view name);
    [[nodiscard]] Scope EnterIndex(std::size_t index);

    // A short rendering of a JSON value for messages.
    static std::string Describe(const nlohmann::json& value);

private:
    std::string _path;
    std::string _error;
    const AssetLookup* _assets;
};
