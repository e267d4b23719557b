/*
 * Turns the ABI's mangled type names into readable ones, keeping the mangled name where that
 * fails.
 */
#include "engine/base/Names.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace tolvane::engine {

std::string QualifiedTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return demangled ? demangled.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
    const std::string name = QualifiedTypeName(type);
    // Without a colon, npos + 1 wraps to 0 and the whole name stays.
    return name.substr(name.find_last_of(':') + 1);
}

}  // namespace tolvane::engine
