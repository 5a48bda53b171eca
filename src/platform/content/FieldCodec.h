/*
 * Converts C++ values to JSON and back, with one FieldCodec specialisation chosen at compile time
 * for each type. ToJson and FromJson start at a record, whose codec hands each member to the codec
 * of the member's type, and vectors do the same for their elements, so nested data is handled by
 * recursion. A Read that fails reports the error to the reader and returns false, and its callers
 * pass this up without reading further fields or elements. Asset pointers appear in JSON only as
 * names, which Read resolves through the lookup that the reader carries.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/AssetLookup.h"
#include "platform/content/Enum.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Record.h"

// How one field type is written to and read from JSON. Another header adds a type with a full
// specialisation providing the same two functions:
//   template <> struct FieldCodec<Vector3> {
//       static nlohmann::json Write(const Vector3& value);
//       static bool Read(const nlohmann::json& json, Vector3& value, FieldReader& reader);
//   };
// Read reports failures through reader.Fail / reader.Expected, which prefix the field path. The
// specialisation must be visible wherever a record holding that type is read or written.
template <class T>
struct FieldCodec;

// Only the declarations of the two functions are examined: a vector of a type without a codec
// passes here and fails once its Read or Write is compiled.
template <class T>
concept HasFieldCodec = requires(const nlohmann::json& json, T& value, FieldReader& reader) {
    { FieldCodec<T>::Write(std::as_const(value)) } -> std::convertible_to<nlohmann::json>;
    { FieldCodec<T>::Read(json, value, reader) } -> std::same_as<bool>;
};

template <>
struct FieldCodec<bool> {
    static nlohmann::json Write(bool value) { return value; }
    static bool Read(const nlohmann::json& json, bool& value, FieldReader& reader) {
        if (!json.is_boolean()) return reader.Expected("a boolean", json);
        value = json.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> {
    static nlohmann::json Write(int value) { return value; }
    static bool Read(const nlohmann::json& json, int& value, FieldReader& reader) {
        // Tested first, because is_number_integer is true for unsigned numbers too, and reading
        // 18446744073709551615 as a signed 64-bit value would wrap to -1. Here 3000000000 is above
        // 2147483647 and is refused.
        if (json.is_number_unsigned()) {
            auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return reader.Expected("a 32-bit integer", json);
            }
            value = static_cast<int>(number);
            return true;
        }
        if (json.is_number_integer()) {
            auto number = json.get<std::int64_t>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                return reader.Expected("a 32-bit integer", json);
            }
            value = static_cast<int>(number);
            return true;
        }
        return reader.Expected("an integer", json);
    }
};

template <>
struct FieldCodec<float> {
    static nlohmann::json Write(float value) {
        // JSON has no NaN or infinity; both become null.
        if (!std::isfinite(value)) return nullptr;
        // The shortest text that reads back as this float, so files show 0.1 rather than 0.100000001.
        char text[32];
        char* end = std::to_chars(text, text + sizeof(text), value).ptr;
        double shortest = value;
        // Parsing the short text as a double gives the double nearest to 0.1, whereas widening the
        // float 0.1 directly gives 0.10000000149.
        std::from_chars(text, end, shortest);
        return shortest;
    }
    static bool Read(const nlohmann::json& json, float& value, FieldReader& reader) {
        if (!json.is_number()) return reader.Expected("a number", json);
        double number = json.get<double>();
        // Compared as a double before the cast: 1e39 is beyond the largest float, about 3.4e38,
        // and converting such a value would be undefined. Integers such as 3 are accepted.
        if (std::abs(number) > std::numeric_limits<float>::max()) return reader.Expected("a float", json);
        value = static_cast<float>(number);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json Write(const std::string& value) { return value; }
    static bool Read(const nlohmann::json& json, std::string& value, FieldReader& reader) {
        if (!json.is_string()) return reader.Expected("a string", json);
        value = json.get<std::string>();
        return true;
    }
};

inline std::string EnumNameList(std::span<const EnumEntry> entries) {
    std::string names;
    for (const EnumEntry& entry : entries) {
        if (!names.empty()) names += ", ";
        names += entry.name;
    }
    return names;
}

// Written as the name; read from the name or from an integer that is one of the values.
template <NamedEnum E>
struct FieldCodec<E> {
    static nlohmann::json Write(E value) {
        std::string_view name = EnumNameIn(EnumEntries(value), static_cast<long long>(value));
        if (name.empty()) return static_cast<long long>(value);
        return std::string(name);
    }
    static bool Read(const nlohmann::json& json, E& value, FieldReader& reader) {
        auto entries = EnumEntries(E{});
        if (json.is_string()) {
            if (const EnumEntry* entry = FindEnumEntry(entries, json.get_ref<const std::string&>())) {
                value = static_cast<E>(entry->value);
                return true;
            }
        } else if (json.is_number_integer()) {
            // An unsigned number above the signed maximum is cut to that maximum, since a plain
            // conversion would turn 18446744073709551615 into -1, which could match an entry with
            // the value -1.
            long long number = json.is_number_unsigned()
                                   ? static_cast<long long>(std::min<std::uint64_t>(
                                         json.get<std::uint64_t>(), std::numeric_limits<long long>::max()))
                                   : json.get<long long>();
            if (!EnumNameIn(entries, number).empty()) {
                value = static_cast<E>(number);
                return true;
            }
        }
        return reader.Expected(fmt::format("one of {}", EnumNameList(entries)), json);
    }
};

// A value record nested in another: a JSON object of its fields; absent fields keep their defaults.
template <Record R>
struct FieldCodec<R> {
    // Writes each field, including those still at their defaults. nlohmann::json sorts object
    // keys, so the output is alphabetical and not in the order of the field list.
    static nlohmann::json Write(const R& record) {
        nlohmann::json json = nlohmann::json::object();
        ForEachField(record, [&](const char* name, const auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            json[name] = FieldCodec<Member>::Write(member);
        });
        return json;
    }
    static bool Read(const nlohmann::json& json, R& record, FieldReader& reader) {
        if (!json.is_object()) return reader.Expected("an object", json);
        // Unknown keys are refused before a member is touched, so a misspelt field is an error and
        // not a silent default.
        for (const auto& item : json.items()) {
            if (!HasField(item.key())) {
                auto scope = reader.EnterField(item.key());
                return reader.Fail(fmt::format("unknown field; expected one of {}", FieldNameList()));
            }
        }
        bool ok = true;
        // The callback cannot stop ForEachField, so ok makes the remaining calls do nothing after
        // a failure and keeps the first error. Fields read before that stay changed in record;
        // FromJson therefore works on a copy, and AssetDatabase discards the whole load.
        ForEachField(record, [&](const char* name, auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            static_assert(HasFieldCodec<Member>,
                          "a record field has a type without a FieldCodec specialisation");
            if (!ok) return;
            auto found = json.find(name);
            if (found == json.end()) return;
            auto scope = reader.EnterField(name);
            ok = FieldCodec<Member>::Read(*found, member, reader);
        });
        return ok;
    }

private:
    static bool HasField(std::string_view key) {
        bool found = false;
        std::apply([&](const auto&... field) { ((found = found || key == field.name), ...); }, R::Fields());
        return found;
    }
    static std::string FieldNameList() {
        std::string names;
        std::apply(
            [&](const auto&... field) { ((names += names.empty() ? "" : ", ", names += field.name), ...); },
            R::Fields());
        return names;
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static nlohmann::json Write(const std::vector<X>& values) {
        nlohmann::json json = nlohmann::json::array();
        for (const X& value : values) json.push_back(FieldCodec<X>::Write(value));
        return json;
    }
    static bool Read(const nlohmann::json& json, std::vector<X>& values, FieldReader& reader) {
        if (!json.is_array()) return reader.Expected("an array", json);
        // Collected aside and assigned at the end: a bad element leaves values as it was, and a
        // good array replaces the earlier contents instead of adding to them.
        std::vector<X> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = reader.EnterIndex(i);
            // Each element starts from its defaults, so fields absent in a record element do not
            // carry over from the one before.
            X item{};
            if (!FieldCodec<X>::Read(json[i], item, reader)) return false;
            read.push_back(std::move(item));
        }
        values = std::move(read);
        return true;
    }
};

// A reference to an asset, written as its name; null means none.
template <AssetClass A>
struct FieldCodec<A*> {
    // Writes the name alone and does not descend into the asset, so records that refer to each
    // other in a circle do not recurse.
    static nlohmann::json Write(const A* asset) {
        if (asset == nullptr) return nullptr;
        return asset->assetName;
    }
    static bool Read(const nlohmann::json& json, A*& asset, FieldReader& reader) {
        if (json.is_null()) {
            asset = nullptr;
            return true;
        }
        if (!json.is_string()) return reader.Expected("an asset name or null", json);
        return Resolve(json.get_ref<const std::string&>(), asset, reader);
    }
    static bool Resolve(const std::string& name, A*& asset, FieldReader& reader) {
        if (reader.assets() == nullptr) return reader.Fail("asset references cannot be resolved here");
        Asset* found = reader.assets()->FindAsset(name);
        // dynamic_cast of null is null, so an unknown name and an asset of another type both end
        // in NoAsset, which is given found as well. asset changes only on success.
        A* typed = dynamic_cast<A*>(found);
        if (typed == nullptr) return reader.NoAsset(name, typeid(A), found);
        asset = typed;
        return true;
    }
};

// A list of references; an element "prefix/*" stands for every asset of the list's type whose name
// starts with "prefix/", in load order.
template <AssetClass A>
struct FieldCodec<std::vector<A*>> {
    static nlohmann::json Write(const std::vector<A*>& assets) {
        nlohmann::json json = nlohmann::json::array();
        for (const A* asset : assets) json.push_back(FieldCodec<A*>::Write(asset));
        return json;
    }
    static bool Read(const nlohmann::json& json, std::vector<A*>& assets, FieldReader& reader) {
        if (!json.is_array()) return reader.Expected("an array", json);
        std::vector<A*> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto scope = reader.EnterIndex(i);
            const nlohmann::json& element = json[i];
            if (element.is_string() && element.get_ref<const std::string&>().ends_with("/*")) {
                if (!Expand(element.get_ref<const std::string&>(), read, reader)) return false;
                continue;
            }
            A* asset = nullptr;
            if (!FieldCodec<A*>::Read(element, asset, reader)) return false;
            read.push_back(asset);
        }
        assets = std::move(read);
        return true;
    }

private:
    static bool Expand(const std::string& pattern, std::vector<A*>& read, FieldReader& reader) {
        if (reader.assets() == nullptr) return reader.Fail("asset references cannot be resolved here");
        std::string_view prefix(pattern.data(), pattern.size() - 1);
        // The list may already hold earlier elements, so only growth past this size shows that the
        // pattern matched something. Assets with the prefix but of another type do not count.
        std::size_t before = read.size();
        reader.assets()->ForEachAsset([&](Asset& asset) {
            if (!asset.assetName.starts_with(prefix)) return;
            if (A* typed = dynamic_cast<A*>(&asset)) read.push_back(typed);
        });
        if (read.size() == before) {
            std::string_view typeName = reader.TypeName(typeid(A));
            return reader.Fail(
                fmt::format("\"{}\" matches no {}", pattern, typeName.empty() ? "asset" : typeName));
        }
        return true;
    }
};

// The JSON object of a record's fields; references are written as names, enums as names.
template <Record T>
nlohmann::json ToJson(const T& record) {
    return FieldCodec<T>::Write(record);
}

// Fills a record from a JSON object. References need `assets` to resolve. On failure the record is
// unchanged and *error is "<field path>: <what was expected>".
template <Record T>
bool FromJson(const nlohmann::json& json, T& record, std::string* error,
              const AssetLookup* assets = nullptr) {
    FieldReader reader({}, assets);
    // The copy starts from the record's present values, so fields absent from the JSON keep them.
    // Without assets, null references and empty lists still read, but a name or a pattern fails.
    T read = record;
    if (!FieldCodec<T>::Read(json, read, reader)) {
        if (error != nullptr) *error = reader.error();
        return false;
    }
    record = std::move(read);
    return true;
}
