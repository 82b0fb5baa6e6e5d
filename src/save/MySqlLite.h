#pragma once

#include "save/BaseSharedObject.h"
#include "save/SaveContents.h"

class OneSQL;
class SaveTransfer;

// The save record, kept in one SQLite table with a row for each key.
class MySqlLite final : public BaseSharedObject {
 public:
  // The store of that prefix, opened by the first call. It closes when its last owner lets go.
  // The check judges what a save or a backup holds before either is used or copied.
  static std::shared_ptr<MySqlLite> getLocal(const std::string& appPrefix,
                                             const std::vector<std::string>& copyTables = {},
                                             const std::string& SD_PATH = "",
                                             SaveContentsCheck contentsCheck = {});
  // The first of the open stores, or null.
  static MySqlLite* getInstance();
  ~MySqlLite() override;

  bool flush() override;
  bool backupEXE() override;

  void sendSaveCan(const std::string& savekey, const std::string& rand_id,
                   ResultFunc res_func) override;
  void sendSaveData(SendResultFunc res_func) override;
  void getSaveData(const std::string& savekey, const std::string& rand_id,
                   ResultFunc res_func) override;
  void tmoFileDelete();

  // The rest is the engine's: see OneSQL.
  void selectActionMaster(const std::string& sql, const Params& param = {}) override;
  void selectAction(const std::string& sql, const Params& param = {}) override;
  void execute(const std::string& sql, const Params& param = {}) override;
  void traceFlush(bool on) override;
  int getResultLength() const override;
  std::optional<Row> fetchRow() override;
  SaveValue getNow() const override;
  SaveValue getTime() const override;
  void deleteAction(const std::string& table, const std::string& where,
                    const Params& param = {}) override;
  void updateAction(const std::string& table, const Row& data, const std::string& where,
                    const Params& param = {}) override;
  void insertAction(const std::string& table, const Row& data) override;
  void _open();
  void _close();

  std::uintmax_t getDBSize() const;
  std::uintmax_t getSpaceSIze() const;
  std::string getUserDB_PATH() const;
  std::string getbackupDB_PATH() const;
  std::string getMsterDB_PATH() const;

 private:
  MySqlLite(std::string appPrefix, std::shared_ptr<OneSQL> engine);

  std::string tableName() const { return "etc_data_" + appPrefix; }
  void load();

  std::string appPrefix;
  std::shared_ptr<OneSQL> oneSQL;
  // What the table holds, as far as this run has read or written it.
  SaveRecord dataLast;
  std::unique_ptr<SaveTransfer> transfer;
};
