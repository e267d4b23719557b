#include "engine/platform/ValueTable.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace tolvane::engine {
namespace {

bool IsInt(const nlohmann::json& value) {
    using Limits = std::numeric_limits<int>;
    return value.is_number_integer() && value.get<double>() >= Limits::min() &&
           value.get<double>() <= Limits::max();
}

}  // namespace

std::optional<ValueTable> ParseValueTable(std::string_view json) {
    const auto object = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    ValueTable table;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            table[key] = value.get<std::string>();
        } else if (IsInt(value)) {
            table[key] = value.get<int>();
        } else {
            return std::nullopt;
        }
    }
    return table;
}

std::string ValueTableText(const ValueTable& table) {
    auto object = nlohmann::json::object();
    for (const auto& entry : table) {
        std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
    }
    return object.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace tolvane::engine
