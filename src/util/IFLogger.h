#pragma once

#include <string_view>

// A second destination for an object's log lines, beside the console.
class IFLogger {
 public:
  virtual void log(std::string_view level, std::string_view text, std::string_view name = {}) = 0;
  virtual void debug(std::string_view text, std::string_view name = {}) = 0;
  virtual void info(std::string_view text, std::string_view name = {}) = 0;
  virtual void warning(std::string_view text, std::string_view name = {}) = 0;
  virtual void error(std::string_view text, std::string_view name = {}) = 0;

 protected:
  ~IFLogger() = default;
};
