/*
 * Sends each log line to the console and, if one is set, to the object's own logger, and tracks
 * focus in `isActive`.
 */
#include "util/Component.h"

#include "util/IFLogger.h"
#include "util/Log.h"

void Component::exit() { logDebug("exit()"); }

void Component::onActivate() {
  logDebug("onActivate()");
  isActive = true;
}

void Component::onDeactivate() {
  logDebug("onDeactivate()");
  isActive = false;
}

void Component::logDebug(std::string_view text) const {
  if (isEnabledDebugLog) logInfo(text);
}

void Component::logInfo(std::string_view text) const {
  Log::logInfo(logName(), text);
  // The logger takes the text first and Log the name first; swapped arguments would still compile.
  if (logger) logger->info(text, logName());
}

void Component::logWarning(std::string_view text) const {
  Log::logWarning(logName(), text);
  if (logger) logger->warning(text, logName());
}

void Component::logError(std::string_view text) const {
  Log::logError(logName(), text);
  if (logger) logger->error(text, logName());
}
