#pragma once

#include "save/BaseSharedObject.h"

// The save record, kept in one SQLite table with a row for each key.
class MySqlLite final : public BaseSharedObject {
 public:
  // The store of that prefix, opened by the first call. It closes when its last owner lets go, so
  // `Main::so` is a std::shared_ptr<BaseSharedObject>. The error overlay goes onto
  // Main::getInstance(), which must be set by then.
  static std::shared_ptr<MySqlLite> getLocal(const std::string& appPrefix,
                                             const std::vector<std::string>& copyTables = {},
                                             const std::string& SD_PATH = "");
  // The first of the open stores, or null.
  static MySqlLite* getInstance();
};
