#pragma once

#include <string>
#include <typeinfo>

namespace rt {

// A class's own name, without its namespaces: "TitleScene".
const std::string& className(const std::type_info& type);

}  // namespace rt
