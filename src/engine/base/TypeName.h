#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The name of a type as it is written in the source, namespaces included.
std::string typeName(const std::type_info& type);

} // namespace engine
