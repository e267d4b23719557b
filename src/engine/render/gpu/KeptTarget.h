#pragma once

#include <array>

namespace tolvane::engine {

/// Puts back, when it ends, the target, viewport, scissor and shader that were in use when it began.
class KeptTarget {
public:
    KeptTarget();
    KeptTarget(const KeptTarget&) = delete;
    KeptTarget& operator=(const KeptTarget&) = delete;
    ~KeptTarget();

private:
    int framebuffer = 0;
    int program = 0;
    std::array<int, 4> viewport{};
    bool scissored;
};

}  // namespace tolvane::engine
