/*
 * Holds a picture as rows of RGBA bytes and converts it from SVG and to PNG through SDL. Pixel
 * access goes through Offset, and colours are floats from 0 to 1 outside the buffer. For SDL the
 * same bytes are wrapped in a surface that does not own them, so the bitmap must outlive it.
 */
#include "engine/render/Bitmap.h"

#include <memory>
#include <stdexcept>

#include <SDL_image.h>

#include "engine/base/Strings.h"

namespace tolvane::engine {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Shares the bitmap's pixels.
Surface SurfaceOver(const Bitmap& bitmap) {
    const auto [width, height] = bitmap.size;
    // SDL asks for a writable pointer even where it only reads, as in SavePng. RGBA32 names the
    // order of the bytes in memory, whatever the machine's endianness.
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.bytes.data()), width, height,
                                               32, width * Bitmap::kPixelBytes, SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

// In a bitmap 10 wide, x 3 and y 2 give pixel 23. An x of 10 would give the first pixel of the
// next row, which `at` does not catch, so callers must keep x below the width.
std::size_t Offset(PixelSize size, int x, int y) {
    return (static_cast<std::size_t>(y) * size.width + x) * Bitmap::kPixelBytes;
}

}  // namespace

Bitmap::Bitmap(PixelSize size, Color fill) : size(size), bytes(Offset(size, 0, size.height)) {
    for (int y = 0; y < size.height && fill != kClear; ++y) {
        for (int x = 0; x < size.width; ++x) {
            Set(x, y, fill);
        }
    }
}

Bitmap Bitmap::FromSvg(std::string_view svg, PixelSize size) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    const Surface drawn(source ? IMG_LoadSizedSVG_RW(source, size.width, size.height) : nullptr,
                        SDL_FreeSurface);
    if (source) {
        // The loader leaves the source open, so it is closed here whether or not the drawing
        // worked.
        SDL_RWclose(source);
    }
    if (!drawn) {
        throw std::runtime_error(Concat("cannot draw an SVG picture: ", SDL_GetError()));
    }
    Bitmap bitmap(size);
    // Copies alpha as it is; blending would mix the picture with the empty bitmap beneath.
    SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(drawn.get(), nullptr, SurfaceOver(bitmap).get(), nullptr);
    return bitmap;
}

Color Bitmap::At(int x, int y) const {
    const auto channel = [&](int index) { return static_cast<float>(bytes.at(Offset(size, x, y) + index)); };
    return Color{channel(0), channel(1), channel(2), channel(3)} * (1.0f / 255.0f);
}

void Bitmap::Set(int x, int y, Color color) {
    std::size_t index = Offset(size, x, y);
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // The half rounds to the nearest: 0.5 gives 127.5, then 128.
        bytes.at(index++) = TruncateToInt<std::uint8_t>(channel * 255.0f + 0.5f);
    }
}

void Bitmap::Paste(const Bitmap& other, int x, int y) {
    for (int row = 0; row < other.size.height; ++row) {
        for (int column = 0; column < other.size.width; ++column) {
            const Color over = other.At(column, row);
            // The pasted alpha is the weight, and the target's alpha moves towards 1 by it: 0.5
            // over 0.5 gives 0.75.
            Set(x + column, y + row, Lerp(At(x + column, y + row), over.WithAlpha(1.0f), over.a));
        }
    }
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const Surface surface = SurfaceOver(*this);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(Concat("cannot write ", file.string(), ": ", SDL_GetError()));
    }
}

}  // namespace tolvane::engine
