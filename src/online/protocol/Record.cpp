/*
 * Turns a value that may be an integer or text into either one.
 */
#include "online/protocol/Record.h"

#include <charconv>

namespace tolvane::online {

std::string ToText(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::to_string(std::get<std::int64_t>(value));
}

std::optional<std::int64_t> ToInteger(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
        return std::get<std::int64_t>(value);
    }
    std::int64_t number = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    // Both tests are needed: "12a" parses as 12 but stops early, and empty text or a number past
    // 64 bits sets the error.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

}  // namespace tolvane::online
