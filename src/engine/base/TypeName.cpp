/*
 * Turns a mangled type name into a readable one with the C++ ABI's demangler, or returns it
 * mangled if that fails.
 */
#include "engine/base/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string typeName(const std::type_info& type)
{
    // The demangler allocates its result with malloc, so it needs free, not delete.
    const auto release = [](char* text) { std::free(text); };
    const std::unique_ptr<char, decltype(release)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
    return name ? name.get() : type.name();
}

} // namespace engine
