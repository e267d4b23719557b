#pragma once

#include <array>
#include <string_view>

#include "engine/base/Vec3.h"
#include "engine/render/gpu/Gpu.h"

namespace tolvane::engine {

/// A linked GLSL ES 3.00 program. The sources leave out the version and precision lines.
class Shader {
public:
    /// `prelude` goes in front of both sources. Throws with the driver's log when they do not build.
    Shader(std::string_view vertexSource, std::string_view fragmentSource, std::string_view prelude = {});

    void Use() const;

    /// These need the shader to be in use. A uniform that it does not have is passed over.
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, Vec2 value) const;
    void Set(const char* uniform, Vec3 value) const;
    void Set(const char* uniform, Color value) const;
    void Set(const char* uniform, const std::array<float, 16>& columns) const;

private:
    int Locate(const char* uniform) const;

    GlName program;
};

}  // namespace tolvane::engine
