#pragma once

#include <string>
#include <utility>

#include "util/Component.h"

// The base of classes that log under a name and follow the app's focus.
class BaseClass : public Component {
 public:
  explicit BaseClass(std::string name, bool enableDebugLog = false, IFLogger* logger = nullptr)
      : Component(enableDebugLog, logger), name(std::move(name)) {}

 protected:
  std::string name;

 private:
  std::string_view logName() const override { return name; }
};
