#pragma once

#include <utility>

#include "engine/render/Bitmap.h"

namespace tolvane::engine {

/// What drawing has cost since the counts were last reset.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// The state of the current OpenGL ES context that belongs to no one object.
class Gpu {
public:
    /// Throws, with a line fit for the player, unless a context of version 3 or later is current.
    static void RequireVersion();
    static DrawStats& Stats();

    /// Blending always takes premultiplied colours, so a colour with no alpha is simply added.
    static void SetBlending(bool enabled);
    static void SetDepth(bool test, bool write);
    static void SetCulling(bool enabled);
    /// The state for solid things: depth and culling, no blending and no scissor.
    static void BeginOpaque();
    /// The state for flat things on top: blending alone.
    static void BeginOverlay();
    /// In pixels from the bottom left.
    static void SetScissor(int x, int y, PixelSize size);
    static void ClearScissor();
    /// Clears the colour, depth and stencil of the target in use.
    static void Clear(Color color);
    static void UseWindow(PixelSize size);
    /// Has the driver begin on what has been asked for.
    static void Flush();
    /// Waits until everything asked for has been drawn.
    static void Finish();
};

/// Owns the name of one GL object.
class GlName {
public:
    using Deleter = void (*)(int count, const unsigned* names);

    GlName() = default;
    GlName(unsigned name, Deleter deleter) : name(name), deleter(deleter) {}
    /// Takes a new name from one of the glGen functions.
    GlName(void (*generate)(int, unsigned*), Deleter deleter) : deleter(deleter) { generate(1, &name); }
    GlName(GlName&& other) noexcept { *this = std::move(other); }

    GlName& operator=(GlName&& other) noexcept {
        std::swap(name, other.name);
        std::swap(deleter, other.deleter);
        return *this;
    }

    ~GlName() {
        if (name != 0) {
            deleter(1, &name);
        }
    }

    unsigned operator*() const { return name; }

private:
    unsigned name = 0;
    Deleter deleter = nullptr;
};

}  // namespace tolvane::engine
