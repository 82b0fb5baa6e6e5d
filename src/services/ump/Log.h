#pragma once

#include <string>
#include <string_view>

#include "util/Log.h"

namespace ump {

// The package's log. Its lines look like the game's.
class Log {
 public:
  Log() = delete;

  static void i(std::string_view message) { ::Log::logInfo(className, message); }
  static void w(std::string_view message) { ::Log::logWarning(className, message); }
  static void e(std::string_view message) { ::Log::logError(className, message); }

  inline static std::string className = "unknown";
};

}  // namespace ump
