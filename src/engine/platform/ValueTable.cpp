/*
 * Turns a ValueTable into JSON text and back, telling strings from integers by whether the value
 * is quoted: "5" stays a string, 5 becomes an int.
 */
#include "engine/platform/ValueTable.h"

#include <nlohmann/json.hpp>

#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace tolvane::engine {

std::optional<ValueTable> ParseValueTable(std::string_view json, int* unfit) {
    const std::optional<Node> object = ParseJson(json);
    if (!object || !object->IsMap()) {
        return std::nullopt;
    }
    ValueTable table;
    int left = 0;
    for (const Node& member : object->items) {
        const auto number =
            member.IsScalar() && !member.quoted ? ParseNumber<int>(member.text) : std::nullopt;
        if (member.IsScalar() && member.quoted) {
            table.insert_or_assign(member.key, member.text);
        } else if (number) {
            table.insert_or_assign(member.key, *number);
        } else {
            // The last member with a given key decides, so an unfit one also removes an earlier
            // value instead of letting it pass for the current one.
            table.erase(member.key);
            ++left;
        }
    }
    if (unfit) {
        *unfit = left;
    }
    return table;
}

std::string ValueTableText(const ValueTable& table) {
    auto object = nlohmann::json::object();
    for (const auto& entry : table) {
        std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
    }
    // Bytes that are not valid UTF-8 become replacement characters; by default `dump` would throw
    // on them.
    return object.dump(2, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace) + '\n';
}

}  // namespace tolvane::engine
