#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Names.h"
#include "engine/base/Vec3.h"

namespace tolvane::engine {

/// At most 7 significant digits and no trailing zeros, so 0.1f × 3 × 100 reads 30.
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(Vec3 value);

inline std::string ToText(std::string_view text) {
    return std::string(text);
}

template <std::integral Int>
std::string ToText(Int value) {
    if constexpr (std::same_as<Int, char>) {
        return std::string(1, value);
    } else if constexpr (std::same_as<Int, bool>) {
        return value ? "true" : "false";
    } else {
        return std::to_string(value);
    }
}

template <class Enum>
requires std::is_enum_v<Enum> std::string ToText(Enum value) {
    return std::string(EnumName(value));
}

/// Exactly `decimals` digits after the point; halves round away from zero.
std::string Fixed(float value, int decimals = 0);

/// Pads with zeros in front to at least `digits` digits.
std::string ZeroPadded(int value, int digits);

/// The pieces one after the other, each as ToText gives it.
template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
    std::string text;
    ((text += ToText(pieces)), ...);
    return text;
}

/// Puts the arguments in the place of {0}, {1} and so on. What an argument holds is never read as a pattern.
std::string Substitute(std::string_view pattern, std::span<const std::string> arguments);

std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string_view> pieces, std::string_view separator);

/// None unless the whole text is one finite number that the type can hold.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    const bool valid = error == std::errc{} && stop == end && std::isfinite(static_cast<double>(value));
    return valid ? std::optional(value) : std::nullopt;
}

/// The code point at the front of `text`, which is moved past it. A malformed byte reads as U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);

}  // namespace tolvane::engine
