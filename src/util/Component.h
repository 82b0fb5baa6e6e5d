#pragma once

#include <string_view>

class IFLogger;

// What BaseClass and BaseClipClass have in common: a log under the object's own name, and hooks
// that follow the app's focus and exit.
class Component {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void exit();
  virtual void onActivate();
  virtual void onDeactivate();

  // The logger is not owned and must outlive the object.
  virtual void setLogger(IFLogger* logger) { this->logger = logger; }
  virtual void setDebugLogEnabled() { isEnabledDebugLog = true; }
  virtual void setDebugLogDisabled() { isEnabledDebugLog = false; }

 protected:
  Component(bool enableDebugLog, IFLogger* logger)
      : isEnabledDebugLog(enableDebugLog), logger(logger) {}
  virtual ~Component() = default;

  // An info line that is written only while the debug switch is on.
  void logDebug(std::string_view text) const;
  void logInfo(std::string_view text) const;
  void logWarning(std::string_view text) const;
  void logError(std::string_view text) const;

  bool isActive = true;
  bool isEnabledDebugLog;
  IFLogger* logger;

 private:
  virtual std::string_view logName() const = 0;
};
