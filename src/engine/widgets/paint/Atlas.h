#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/base/Rect.h"
#include "engine/render/gpu/GpuTexture.h"

namespace tolvane::engine {

/// The one texture that holds every glyph and picture in use, so that a screen needs few draw calls.
/// Its pixels are premultiplied. Rectangles in it are in texture coordinates, with `max` at the picture's top
/// right.
class Atlas {
public:
    struct Glyph {
        Rect source;
        Rect bounds;  ///< In ems from the pen, with the whole spread of its field.
    };

    Atlas();

    const Glyph& FindGlyph(char32_t codePoint);

    /// The picture known by `name` at a size. `draw` makes its premultiplied bitmap the first time.
    template <class Draw>
    Rect FindPicture(const std::string& name, PixelSize size, Draw draw) {
        auto& sizes = pictures[name];
        const auto [entry, isNew] = sizes.try_emplace({size.width, size.height});
        if (isNew) {
            const auto [kept, isUndrawn] = drawn.try_emplace({name, size.width, size.height});
            if (isUndrawn) {
                kept->second = draw();
            }
            entry->second = Add(kept->second);
        }
        return entry->second;
    }

    /// Something found no room since the last Clear, and came out as an empty area.
    bool HasOverflowed() const { return overflowed; }
    void Clear();
    /// Doubles the side, and clears. False when it is as large as it grows.
    bool Grow();
    /// Lets go of the bitmaps of the pictures drawn since the last time. Until then a Clear or a Grow only
    /// uploads them again.
    void ForgetDrawn() { drawn.clear(); }
    const GpuTexture& Texture() const { return texture; }

private:
    struct Shelf {
        int top;
        int height;
        int used;
    };

    Rect Add(const Bitmap& bitmap);
    Shelf* FindShelf(PixelSize size);

    GpuTexture texture;
    std::vector<Shelf> shelves;
    bool overflowed = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::string, std::map<std::pair<int, int>, Rect>> pictures;
    std::map<std::tuple<std::string, int, int>, Bitmap> drawn;
};

}  // namespace tolvane::engine
