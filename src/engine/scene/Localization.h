#pragma once

#include <array>
#include <string>

#include "engine/base/Fields.h"

namespace tolvane::engine {

/// The text of a key in the files under content/texts/. A key that is not there is a fault.
const std::string& Localize(std::string_view key);

/// The same, with the arguments in the place of {0}, {1} and so on.
template <class First, class... Rest>
std::string Localize(std::string_view key, const First& first, const Rest&... rest) {
    return Substitute(Localize(key), std::array{ToText(first), ToText(rest)...});
}

bool HasText(std::string_view key);

/// A field that names a text; one that is not there is a content error.
struct TextKey {
    const std::string& Text() const { return Localize(key); }
    explicit operator bool() const { return !key.empty(); }

    std::string key;
};

template <>
struct Codec<TextKey> {
    static void Read(const Node& node, TextKey& value, Reader& reader);
};

}  // namespace tolvane::engine
