#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace tolvane::engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// A picture in memory: four bytes a pixel (red, green, blue, alpha, not premultiplied), top row first.
struct Bitmap {
    static constexpr int kPixelBytes = 4;

    Bitmap() = default;
    explicit Bitmap(PixelSize size, Color fill = kClear);

    /// Throws when the text is not a picture.
    static Bitmap FromSvg(std::string_view svg, PixelSize size);

    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    /// Lays `other` over this with its top left corner at (x, y). It has to fit.
    void Paste(const Bitmap& other, int x, int y);
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    PixelSize size;
    std::vector<std::uint8_t> bytes;
};

}  // namespace tolvane::engine
