/*
 * Turns one SVG file into one PNG. Bad arguments end with status 2 before any file is touched, and
 * a failure to read, draw or save ends with the general failure status.
 */
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/render/Bitmap.h"

namespace {

using tolvane::engine::Bitmap;
using tolvane::engine::PixelSize;

constexpr int kBadArgument = 2;
constexpr int kLargestSide = 1024;

// A file that cannot be opened leaves the input stream failed, which the check sees. An empty file
// passes it and gives an empty string.
std::string Read(const char* file) {
    std::ifstream input(file, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    if (!input) {
        throw std::runtime_error(std::string("cannot read ") + file);
    }
    return std::move(text).str();
}

}  // namespace

/// tolvane-icon PICTURE.svg SIDE OUT.png: draws the picture as a square PNG with sides of SIDE pixels.
int main(int count, char** words) {
    const std::string_view side = count == 4 ? words[2] : "";
    int pixels = 0;
    const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), pixels);
    // The whole word must be a number: 64 passes, but 64px stops short of the end, and 0 and 1025
    // are out of range. A wrong count of arguments arrives here as an empty side.
    if (side.empty() || error != std::errc{} || end != side.data() + side.size() || pixels < 1 ||
        pixels > kLargestSide) {
        std::cerr << "Usage: tolvane-icon PICTURE.svg SIDE OUT.png, with SIDE from 1 to " << kLargestSide
                  << '\n';
        return kBadArgument;
    }
    try {
        Bitmap::FromSvg(Read(words[1]), PixelSize{pixels, pixels}).SavePng(words[3]);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "tolvane-icon: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
