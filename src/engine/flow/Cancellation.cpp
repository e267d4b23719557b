/*
 * Merges the lives that two tokens watch into one token, which counts as cancelled once one of its
 * set lives has ended.
 */
#include "engine/flow/Cancellation.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane::engine {

CancelToken CancelToken::Linked(const CancelToken& first, const CancelToken& second) {
    CancelToken linked = first;
    for (const ObjectId life : second.lives) {
        // A shared life takes one slot, so A and B linked with B and C still fit into three.
        if (!life.IsSet() || std::ranges::count(linked.lives, life) > 0) {
            continue;
        }
        const auto free = std::ranges::find(linked.lives, ObjectId{});
        if (free == linked.lives.end()) {
            throw std::length_error("too many tokens are linked into one");
        }
        *free = life;
    }
    return linked;
}

bool CancelToken::IsCancelled() const {
    return std::ranges::any_of(lives, [](ObjectId life) { return life.IsSet() && !life.IsAlive(); });
}

}  // namespace tolvane::engine
