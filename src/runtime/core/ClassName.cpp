/*
 * Works out a type's short name once and keeps it in a static map, whose entries never move, so
 * the returned reference stays good.
 */
#include "runtime/core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace rt {

const std::string& className(const std::type_info& type) {
  static std::map<std::type_index, std::string> names;
  const auto [entry, isNew] = names.try_emplace(type);
  if (isNew) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string full = demangled ? demangled.get() : type.name();
    // Searching back from the first '<' passes over colons in template arguments:
    // "rt::Ref<rt::Stage>" gives "Ref<rt::Stage>".
    const std::size_t scope = full.rfind("::", full.find('<'));
    entry->second = scope == std::string::npos ? full : full.substr(scope + 2);
  }
  return entry->second;
}

}  // namespace rt
