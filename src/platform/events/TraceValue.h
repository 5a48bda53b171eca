/*
 * Chooses a JSON form for a value at compile time and appends it to the caller's string. Pointers
 * and vectors have overloads that pass what they hold back to WriteTraceValue. The general
 * template tries one type test after another and takes the first that fits, so the order of its
 * branches matters. Records recurse through their fields, which gives nested JSON.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// Writes event arguments as JSON for the trace: numbers, booleans and strings as themselves, enum values
// by their names, assets by their names, records field by field, and objects that know how to name
// themselves (a class with `void WriteTrace(std::string&) const`) as they choose.

void WriteTraceString(std::string& out, std::string_view text);
void WriteTraceNumber(std::string& out, double value);
void WriteTraceNumber(std::string& out, float value);
void WriteTraceNumber(std::string& out, long long value);

// An enum qualifies only if EnumName accepts it and gives something usable as text; other enums
// are written as numbers.
template <class T>
concept HasEnumName = std::is_enum_v<T> && requires(T v) {
    { EnumName(v) } -> std::convertible_to<std::string_view>;
};

// Declared ahead of the overloads below, whose bodies call it for what they point to or contain.
template <class T>
void WriteTraceValue(std::string& out, const T& value);

template <class T>
void WriteTraceValue(std::string& out, const T* value) {
    if (value == nullptr) {
        out += "null";
    } else {
        WriteTraceValue(out, *value);
    }
}

// Without this overload a pointer to non-const would match the general template better than the
// const T* one, and the null check would be missed.
template <class T>
void WriteTraceValue(std::string& out, T* value) {
    WriteTraceValue(out, static_cast<const T*>(value));
}

template <class T>
void WriteTraceValue(std::string& out, const std::vector<T>& values) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        // The values 1, 2 and 3 give [1,2,3]; an empty vector gives [].
        if (i > 0) out += ',';
        WriteTraceValue(out, values[i]);
    }
    out += ']';
}

template <class T>
void WriteTraceValue(std::string& out, const T& value) {
    // Tested before the integers, because bool is an integral type too and would come out as 1 or
    // 0.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteTraceNumber(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        WriteTraceNumber(out, static_cast<long long>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        WriteTraceString(out, std::string_view(value));
    } else if constexpr (HasEnumName<T>) {
        WriteTraceString(out, EnumName(value));
    } else if constexpr (std::is_enum_v<T>) {
        WriteTraceNumber(out, static_cast<long long>(value));
    } else if constexpr (requires { value.WriteTrace(out); }) {
        // A type's own form comes before the asset and record forms, so it wins where several
        // would fit.
        value.WriteTrace(out);
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        // Tested before records, so an asset that is also a record is written as its name and not
        // field by field.
        WriteTraceString(out, value.assetName);
    } else if constexpr (Record<T>) {
        out += '{';
        bool first = true;
        // Each field after the first puts a comma before itself: fields a = 1 and b = 2 give
        // {"a":1,"b":2}.
        ForEachField(value, [&](const char* name, const auto& member) {
            if (!first) out += ',';
            first = false;
            WriteTraceString(out, name);
            out += ':';
            WriteTraceValue(out, member);
        });
        out += '}';
    } else if constexpr (requires { value.x; value.y; value.z; value.w; }) {
        // The widest shape is tested first: a value with x, y, z and w would also pass the two
        // shorter tests and lose its last components.
        out += '[';
        WriteTraceNumber(out, value.x), out += ',', WriteTraceNumber(out, value.y), out += ',';
        WriteTraceNumber(out, value.z), out += ',', WriteTraceNumber(out, value.w), out += ']';
    } else if constexpr (requires { value.x; value.y; value.z; }) {
        out += '[';
        WriteTraceNumber(out, value.x), out += ',', WriteTraceNumber(out, value.y), out += ',';
        WriteTraceNumber(out, value.z), out += ']';
    } else if constexpr (requires { value.x; value.y; }) {
        out += '[';
        WriteTraceNumber(out, value.x), out += ',', WriteTraceNumber(out, value.y), out += ']';
    } else {
        // The condition depends on T, so it fails the build only for a type that reaches this
        // branch.
        static_assert(sizeof(T) == 0, "no trace form for this event argument type");
    }
}
