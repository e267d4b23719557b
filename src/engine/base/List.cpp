/*
 * Keeps the throw and its message out of the template, whose index check calls it.
 */
#include "engine/base/List.h"

#include <stdexcept>

#include "engine/base/Strings.h"

namespace tolvane::engine {

void ThrowOutsideList(std::int64_t index, std::size_t size) {
    throw std::out_of_range(Concat("index ", index, " is outside a list of ", size));
}

}  // namespace tolvane::engine
