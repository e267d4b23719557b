#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolvane::engine {

/// Integers and strings by key; stored as one JSON object.
using ValueTable = std::map<std::string, std::variant<int, std::string>, std::less<>>;

/// None unless the text is an object. A member that is neither a 32-bit integer nor a string is left out,
/// and counted in `unfit`.
std::optional<ValueTable> ParseValueTable(std::string_view json, int* unfit = nullptr);
std::string ValueTableText(const ValueTable& table);

/// None when the key is missing or holds the other type.
template <class T>
std::optional<T> FindValue(const ValueTable& table, std::string_view key) {
    const auto entry = table.find(key);
    const T* value = entry == table.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace tolvane::engine
