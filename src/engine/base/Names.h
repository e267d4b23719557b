#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tolvane::engine {

/// A class's name as it is written in the source, without its namespace.
std::string TypeName(const std::type_info& type);
std::string QualifiedTypeName(const std::type_info& type);

namespace detail {

/// The compiler spells a member as `Type::member`, and a value that no member has as `(Type)7`.
template <auto kValue>
constexpr std::string_view MemberName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("kValue = ") + std::string_view("kValue = ").size());
    name = name.substr(0, name.find_first_of(";]"));
    name.remove_prefix(name.find_last_of(":)") + 1);
    return name.front() >= '0' && name.front() <= '9' ? std::string_view{} : name;
}

template <class Enum, int... kValues>
constexpr std::array<std::string_view, sizeof...(kValues)> MemberNames(
    std::integer_sequence<int, kValues...>) {
    return {MemberName<static_cast<Enum>(kValues)>()...};
}

}  // namespace detail

/// The names of a scoped enum's members by value, for the values 0 to 31; empty where there is no member.
template <class Enum>
inline constexpr auto kEnumNames = detail::MemberNames<Enum>(std::make_integer_sequence<int, 32>{});

template <class Enum>
requires std::is_enum_v<Enum>
constexpr std::string_view EnumName(Enum value) {
    return kEnumNames<Enum>.at(static_cast<std::size_t>(value));
}

}  // namespace tolvane::engine
