/*
 * Turns a mangled C++ type name into a short readable one, keeping the input when demangling
 * fails.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Type names read without their namespaces ("game::Unit" -> "Unit").
    size_t colon = name.rfind("::");
    // Template names stay whole, because their last "::" may lie inside the arguments.
    if (colon != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine::detail
