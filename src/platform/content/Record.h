#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>

#include "platform/content/Preprocessor.h"

// One entry of a record's field list: the name written in content files and the member it fills.
template <class Type, class Member>
struct Field {
    const char* name;
    Member Type::*member;
};

template <class MemberPointer>
struct FieldMemberOf;
template <class Member, class Owner>
struct FieldMemberOf<Member Owner::*> {
    using type = Member;
};

// clang-format off
#define MOLAR_FIELD_ENTRY_(Type, name) \
    ::Field<Type, typename ::FieldMemberOf<decltype(&Type::name)>::type>{#name, &Type::name}
// clang-format on

// Placed inside a struct, declares the fields that content files may set, in this order. Members
// inherited from a base record may be listed too.
#define MOLAR_FIELDS(Type, ...)                                                           \
    static constexpr auto Fields() {                                                      \
        return std::make_tuple(MOLAR_PP_FOR_EACH(MOLAR_FIELD_ENTRY_, Type, __VA_ARGS__)); \
    }

template <class T>
concept Record = requires {
    T::Fields();
};

template <Record T>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(T::Fields())>;
}

// Calls visit(const char* name, member&) for every field in declaration order.
template <Record T, class Visitor>
void ForEachField(T& record, Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); }, T::Fields());
}

template <Record T, class Visitor>
void ForEachField(const T& record, Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*(field.member)), ...); }, T::Fields());
}
