#pragma once

#include <string>
#include <utility>

#include "runtime/display/MovieClip.h"
#include "util/Component.h"

// BaseClass's twin for classes that are clips themselves. It logs under its instance name.
class BaseClipClass : public rt::MovieClip, public Component {
 public:
  explicit BaseClipClass(std::string name, bool enableDebugLog = false, IFLogger* logger = nullptr)
      : Component(enableDebugLog, logger) {
    setName(std::move(name));
  }

 private:
  std::string_view logName() const override { return name(); }
};
