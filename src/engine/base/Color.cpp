/*
 * Reads a colour from exactly six or eight hex digits, and gives none for other text.
 */
#include "engine/base/Color.h"

#include <charconv>

namespace tolvane::engine {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping short of the end means a character that is no hex digit.
    if ((text.size() != 6 && text.size() != 8) || std::from_chars(text.data(), end, bits, 16).ptr != end) {
        return std::nullopt;
    }
    // FF000080 gives FF0000 with an alpha of 0x80 / 255, about 0.5.
    return text.size() == 6 ? Hex(bits) : Hex(bits >> 8).WithAlpha(static_cast<float>(bits & 0xFF) / 255.0f);
}

}  // namespace tolvane::engine
