#pragma once

#include "engine/render/gpu/Gpu.h"

namespace tolvane::engine {

/// A picture on the graphics card, filtered linearly. The first row uploaded is at v = 0.
class GpuTexture {
public:
    enum class Format { rgba, red, depth };

    /// `pixels` are tightly packed rows, or null to leave the contents undefined.
    GpuTexture(PixelSize size, Format format, const void* pixels = nullptr);
    explicit GpuTexture(const Bitmap& bitmap) : GpuTexture(bitmap.size, Format::rgba, bitmap.bytes.data()) {}

    void Upload(int x, int y, PixelSize area, const void* pixels);
    /// Tiles instead of stretching its edge.
    void SetRepeating();
    void Bind(int unit = 0) const;

    PixelSize Size() const { return size; }
    unsigned Name() const { return *name; }

private:
    GlName name;
    PixelSize size;
    Format format;
};

}  // namespace tolvane::engine
