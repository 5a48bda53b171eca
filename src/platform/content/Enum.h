#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/content/Preprocessor.h"

// A name that content files use for one value of an enum.
struct EnumEntry {
    std::string_view name;
    long long value;
};

constexpr std::string_view EnumNameIn(std::span<const EnumEntry> entries, long long value) {
    // Most enums count from zero, so the entry is usually at the value's own index.
    if (value >= 0 && static_cast<std::size_t>(value) < entries.size() &&
        entries[static_cast<std::size_t>(value)].value == value) {
        return entries[static_cast<std::size_t>(value)].name;
    }
    for (const EnumEntry& entry : entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

constexpr const EnumEntry* FindEnumEntry(std::span<const EnumEntry> entries, std::string_view name) {
    for (const EnumEntry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// An enum declared with MOLAR_ENUM_NAMES or MOLAR_ENUM_VALUES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumEntries(value) } -> std::convertible_to<std::span<const EnumEntry>>;
};

#define MOLAR_ENUM_FUNCTIONS_(Type, ...)                                      \
    inline std::span<const EnumEntry> EnumEntries(Type) {                     \
        static constexpr EnumEntry entries[] = {__VA_ARGS__};                 \
        return entries;                                                       \
    }                                                                         \
    inline std::string_view EnumName(Type value) {                            \
        return EnumNameIn(EnumEntries(value), static_cast<long long>(value)); \
    }                                                                         \
    inline bool ParseEnum(std::string_view text, Type& value) {               \
        const EnumEntry* entry = FindEnumEntry(EnumEntries(Type{}), text);    \
        if (entry == nullptr) return false;                                   \
        value = static_cast<Type>(entry->value);                              \
        return true;                                                          \
    }

// clang-format off
#define MOLAR_ENUM_NAME_ENTRY_(Type, name) EnumEntry{#name, static_cast<long long>(Type::name)}
// clang-format on

// Placed after an enum at namespace scope: MOLAR_ENUM_NAMES(ToothIssueDefinition, None, Plaque, Caries)
// defines EnumName, ParseEnum and EnumEntries for it, found by argument-dependent lookup. Each name's
// value is read from the enumerator itself.
#define MOLAR_ENUM_NAMES(Type, ...) \
    MOLAR_ENUM_FUNCTIONS_(Type, MOLAR_PP_FOR_EACH(MOLAR_ENUM_NAME_ENTRY_, Type, __VA_ARGS__))

// clang-format off
#define MOLAR_ENUM_VALUE_ENTRY_(Type, pair) MOLAR_ENUM_VALUE_PAIR_ pair
#define MOLAR_ENUM_VALUE_PAIR_(name, value) EnumEntry{#name, static_cast<long long>(value)}
// clang-format on

// Like MOLAR_ENUM_NAMES with each value given: MOLAR_ENUM_VALUES(KeyCode, (Escape, 27), (E, 101)). The
// names need not be enumerators; the first name listed for a value is the one written.
#define MOLAR_ENUM_VALUES(Type, ...) \
    MOLAR_ENUM_FUNCTIONS_(Type, MOLAR_PP_FOR_EACH(MOLAR_ENUM_VALUE_ENTRY_, Type, __VA_ARGS__))
