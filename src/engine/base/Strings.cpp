/*
 * Turns numbers and vectors into text, fills and cuts strings, and reads and writes UTF-8 one code
 * point at a time. Number formatting rounds by way of decimal text, so that the noise of binary
 * floats does not show. Both ToText for floating point and Fixed rest on Significant for this.
 */
#include "engine/base/Strings.h"

#include <fmt/format.h>

namespace tolvane::engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Rounds to `digits` significant digits and writes the result without an exponent.
std::string Significant(double value, int digits) {
    if (value == 0.0 || !std::isfinite(value)) {
        // Negative zero equals 0.0 and so reads 0 as well.
        return value == 0.0 ? "0" : fmt::format("{}", value);
    }
    // The g format may write an exponent, so its text is only parsed back here and printed again
    // below. 0.1f is stored as 0.100000001..., becomes 0.1 at 7 digits, and then prints as 0.1.
    const double rounded = ParseNumber<double>(fmt::format("{:.{}g}", value, digits)).value_or(value);
    // Without an exponent the largest doubles take 309 digits, and the smallest have over 300
    // zeros after the point.
    std::array<char, 400> buffer{};
    return {buffer.data(),
            std::to_chars(buffer.begin(), buffer.end(), rounded, std::chars_format::fixed).ptr};
}

/// Rounds the number as it reads, not as it is stored: 0.35f lies just below 0.35, and still reads 0.4.
std::string FixedAsItReads(double value, int digits, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // With one decimal, 0.35f scales to 3.49999994, which reads 3.5 at 7 digits, rounds to 4 and
    // gives 0.4.
    const double scaled = ParseNumber<double>(Significant(value * scale, digits)).value_or(value * scale);
    return fmt::format("{:.{}f}", std::round(scaled) / scale + 0.0, decimals);  // Adding 0 turns -0 into 0.
}

}  // namespace

std::string ToText(float value) {
    return Significant(value, 7);
}

std::string ToText(double value) {
    return Significant(value, 15);
}

std::string ToText(Vec3 value) {
    return Concat("(", value.x, ", ", value.y, ", ", value.z, ")");
}

std::string Fixed(float value, int decimals) {
    return FixedAsItReads(value, 7, decimals);
}

std::string ZeroPadded(int value, int digits) {
    // The width counts the minus sign, so a negative number gets one more: -5 with 2 digits gives
    // -05.
    return fmt::format("{:0{}}", value, value < 0 ? digits + 1 : digits);
}

std::string Substitute(std::string_view pattern, std::span<const std::string> arguments) {
    std::string text;
    while (!pattern.empty()) {
        // A slot holds a single digit, so {10} is copied as plain text.
        const bool isSlot = pattern.size() >= 3 && pattern[0] == '{' && pattern[2] == '}';
        const auto index = isSlot ? ParseNumber<std::size_t>(pattern.substr(1, 1)) : std::nullopt;
        if (index && *index < arguments.size()) {
            text += arguments[*index];
            pattern.remove_prefix(3);
        } else {
            // A slot with no argument ends up here too and stays readable: {3} with two arguments
            // remains {3}.
            text += pattern.front();
            pattern.remove_prefix(1);
        }
    }
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // The rest after the last separator is a piece even when empty, so an empty text gives one
    // empty piece. The pieces are views into the caller's text and must not outlive it.
    pieces.push_back(text);
    return pieces;
}

std::string Join(std::span<const std::string_view> pieces, std::string_view separator) {
    std::string text;
    for (const std::string_view& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        text += &piece == pieces.data() ? "" : separator;
        text += piece;
    }
    return text;
}

char32_t TakeCodePoint(std::string_view& text) {
    // The text must not be empty.
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) {
        return lead;
    }
    const std::size_t followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Leads below 0xC2 are stray followers or overlong forms, and those above 0xF4 lie past
    // U+10FFFF. Only the lead has been taken, so the next call goes on with the byte after it.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < followers) {
        return kReplacement;
    }
    char32_t codePoint = lead & (0x3F >> followers);
    for (const char follower : text.substr(0, followers)) {
        if ((follower & 0xC0) != 0x80) {
            return kReplacement;
        }
        codePoint = codePoint << 6 | (follower & 0x3F);
    }
    // Done only once every follower has proved valid. An encoded surrogate such as ED A0 80 is
    // therefore taken whole and gives one replacement, not three.
    text.remove_prefix(followers);
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < kSmallest[followers] || codePoint > 0x10FFFF || isSurrogate ? kReplacement : codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    // U+00E9 needs one follower: the lead is 0xC0 | 3 = 0xC3, and the follower is 0x80 | 0x29 =
    // 0xA9.
    const int followers = codePoint >= 0x10000 ? 3 : codePoint >= 0x800 ? 2 : codePoint >= 0x80 ? 1 : 0;
    constexpr char32_t kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLeads[followers] | codePoint >> (6 * followers));
    for (int i = followers - 1; i >= 0; --i) {
        text += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
    }
}

}  // namespace tolvane::engine
