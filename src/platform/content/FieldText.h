#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/content/Enum.h"
#include "platform/content/FieldCodec.h"
#include "platform/content/FieldReader.h"

// A field's value as one line of text, and back, for people editing records while the game runs.
// Scalars read as typed (42, 0.25, true, a name of the enum); everything else (lists, nested records,
// vectors, references) as the JSON the content files hold. Parse leaves the value as it was and answers
// false for text that is not entirely a value of the type, so a half-typed "-" changes nothing.
template <class T>
struct FieldText {
    static constexpr const char* typeName = "json";
    static std::string Format(const T& value) { return FieldCodec<T>::Write(value).dump(); }
    static bool Parse(std::string_view text, T& value, const AssetLookup* assets) {
        nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_discarded()) return false;
        FieldReader reader({}, assets);
        T read = value;
        if (!FieldCodec<T>::Read(json, read, reader)) return false;
        value = std::move(read);
        return true;
    }
};

namespace field_text {

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole text, and nothing but it, as a number of type N.
template <class N>
bool ParseNumber(std::string_view text, N& value) {
    text = Trimmed(text);
    if (text.empty()) return false;
    // from_chars takes no leading plus; people type one.
    if (text.front() == '+') text.remove_prefix(1);
    N read{};
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (failure != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(read)) return false;
    }
    value = read;
    return true;
}

}  // namespace field_text

template <>
struct FieldText<int> {
    static constexpr const char* typeName = "int";
    static std::string Format(int value) { return std::to_string(value); }
    static bool Parse(std::string_view text, int& value, const AssetLookup*) {
        return field_text::ParseNumber(text, value);
    }
};

template <>
struct FieldText<float> {
    static constexpr const char* typeName = "float";
    static std::string Format(float value) {
        char text[32];
        char* end = std::to_chars(text, text + sizeof(text), value).ptr;
        return std::string(text, end);
    }
    static bool Parse(std::string_view text, float& value, const AssetLookup*) {
        return field_text::ParseNumber(text, value);
    }
};

template <>
struct FieldText<bool> {
    static constexpr const char* typeName = "bool";
    static std::string Format(bool value) { return value ? "true" : "false"; }
    static bool Parse(std::string_view text, bool& value, const AssetLookup*) {
        text = field_text::Trimmed(text);
        auto is = [&](std::string_view word) {
            if (text.size() != word.size()) return false;
            for (std::size_t i = 0; i < word.size(); ++i) {
                if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
            }
            return true;
        };
        if (is("true")) {
            value = true;
            return true;
        }
        if (is("false")) {
            value = false;
            return true;
        }
        return false;
    }
};

template <>
struct FieldText<std::string> {
    static constexpr const char* typeName = "string";
    static std::string Format(const std::string& value) { return value; }
    static bool Parse(std::string_view text, std::string& value, const AssetLookup*) {
        value = std::string(text);
        return true;
    }
};

// By name, or by one of the kind's values.
template <NamedEnum E>
struct FieldText<E> {
    static constexpr const char* typeName = "enum";
    static std::string Format(E value) {
        std::string_view name = EnumNameIn(EnumEntries(value), static_cast<long long>(value));
        return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
    }
    static bool Parse(std::string_view text, E& value, const AssetLookup*) {
        auto entries = EnumEntries(E{});
        text = field_text::Trimmed(text);
        if (const EnumEntry* entry = FindEnumEntry(entries, text)) {
            value = static_cast<E>(entry->value);
            return true;
        }
        long long number = 0;
        if (!field_text::ParseNumber(text, number) || EnumNameIn(entries, number).empty()) return false;
        value = static_cast<E>(number);
        return true;
    }
};
