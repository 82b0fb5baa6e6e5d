#pragma once

#include <optional>
#include <string>

#include "util/SystemBaseClass.h"

// The advertising identifier.
class MyIDFA : public SystemBaseClass {
 public:
  MyIDFA() : SystemBaseClass("MyIDFA") {}

  std::optional<std::string> idfa() const { return std::nullopt; }
};
