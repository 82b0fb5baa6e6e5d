#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/SaveRecord.h"

// The save store as the game sees it. By itself it keeps `data` in memory and stores nothing;
// MySqlLite is the one that lasts.
class BaseSharedObject {
 public:
  using ResultFunc = std::function<void(bool ok)>;
  using SendResultFunc =
      std::function<void(bool ok, const std::string& savekey, const std::string& rand_id)>;
  using Params = SaveValue::Array;
  // A row of a table, by column name.
  using Row = SaveRecord;

  BaseSharedObject() = default;
  BaseSharedObject(const BaseSharedObject&) = delete;
  BaseSharedObject& operator=(const BaseSharedObject&) = delete;
  virtual ~BaseSharedObject() = default;

  static std::shared_ptr<BaseSharedObject> getLocal(
      const std::string& /*appPrefix*/, const std::vector<std::string>& /*copyTables*/ = {},
      const std::string& /*SD_PATH*/ = "") {
    return nullptr;
  }
  static BaseSharedObject* getInstance() { return nullptr; }
  static std::int64_t spaceAvailable() { return -1; }
  static std::optional<std::string> version() { return std::nullopt; }
  static std::optional<std::string> description() { return std::nullopt; }
  static void close(const std::string& /*fileName*/) {}

  // Writes what has changed in `data`. True only when that is safely in storage.
  virtual bool flush() { return false; }

  // The transfer between devices. A call made while another is under way is ignored.
  virtual void sendSaveCan(const std::string& /*savekey*/, const std::string& /*rand_id*/,
                           ResultFunc /*res_func*/) {}
  virtual void sendSaveData(SendResultFunc /*res_func*/) {}
  virtual void getSaveData(const std::string& /*savekey*/, const std::string& /*rand_id*/,
                           ResultFunc /*res_func*/) {}

  // Copies the save to its backup if it has changed. True when the backup is now current.
  virtual bool backupEXE() { return false; }

  virtual void selectActionMaster(const std::string& /*sql*/, const Params& /*param*/ = {}) {}
  virtual void selectAction(const std::string& /*sql*/, const Params& /*param*/ = {}) {}
  virtual void execute(const std::string& /*sql*/, const Params& /*param*/ = {}) {}
  virtual void traceFlush(bool /*on*/) {}
  virtual void traceLastSQL() {}
  virtual int getResultLength() const { return -1; }
  virtual std::optional<Row> fetchRow() { return std::nullopt; }
  virtual void traceRow(const Row& /*row*/) {}
  virtual SaveValue getNow() const { return nullptr; }
  virtual SaveValue getTime() const { return nullptr; }
  virtual void deleteAction(const std::string& /*table*/, const std::string& /*where*/,
                            const Params& /*param*/ = {}) {}
  virtual void updateAction(const std::string& /*table*/, const Row& /*data*/,
                            const std::string& /*where*/, const Params& /*param*/ = {}) {}
  virtual void insertAction(const std::string& /*table*/, const Row& /*data*/) {}
  virtual bool isDebug() const { return false; }

  std::int64_t size() const { return -1; }
  void viewAlertMessage() {}
  void clear() {}

  // An imported save has been installed: nothing more is written until the app is restarted.
  bool torikomiSaikidou = false;
  SaveRecord data;
};
