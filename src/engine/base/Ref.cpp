#include "engine/base/Ref.h"

#include <stdexcept>

#include "engine/base/Strings.h"

namespace tolvane::engine {

void ThrowRefIsNone(const std::type_info& pointerType) {
    const std::string name = TypeName(pointerType);  // What follows the last namespace: "Target>*".
    throw std::logic_error(Concat("used a Ref to ", name.substr(0, name.find('>')), " that is none"));
}

}  // namespace tolvane::engine
