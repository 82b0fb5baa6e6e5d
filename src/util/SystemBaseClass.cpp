/*
 * Ties a service to the save record reached through Main: the constructor takes the pointer and
 * dispose() drops it, so the three record methods work only between the two.
 */
#include "util/SystemBaseClass.h"

#include <utility>

#include "app/Main.h"
#include "save/BaseSharedObject.h"

SystemBaseClass::SystemBaseClass(std::string name, bool enableDebugLog, IFLogger* logger)
    : BaseClass(std::move(name), enableDebugLog, logger), main(Main::getInstance()) {}

void SystemBaseClass::dispose() {
  main = nullptr;
  isDisposed = true;
}

void SystemBaseClass::exit() {
  // Runs a subclass's override too, before the base class exits.
  dispose();
  BaseClass::exit();
}

SaveValue SystemBaseClass::getFromDB(std::string_view key, const SaveValue& defaultValue) const {
  const SaveValue& value = main->so->data[key];
  return value.isNull() ? defaultValue : value;
}

void SystemBaseClass::setForDB(std::string_view key, const SaveValue& value, bool flush) {
  main->so->data.set(key, value);
  if (flush) flushDB();
}

void SystemBaseClass::flushDB() { main->so->flush(); }
