#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Ref.h"
#include "save/SaveContents.h"
#include "save/SaveMessages.h"
#include "save/SaveRecord.h"
#include "save/SqlConnection.h"

class SaveOverlay;

// The engine under the save record: the database files, their connections, the backup and the
// recovery. After a failure it covers the game with a message and does nothing more in that run.
class OneSQL {
 public:
  using Path = std::filesystem::path;
  using Params = SaveValue::Array;
  using Row = SaveRecord;

  struct FlushStatements {
    std::string flushInsStmt;
    std::string flushUpdStmt;
    std::string flushDelStmt;
  };

  static constexpr std::uintmax_t REQUIRED_SPACE = 50'000'000;

  // The one engine. Only the call that makes it uses the arguments; it ends with its last owner.
  static std::shared_ptr<OneSQL> getInstance(const std::string& appPrefix,
                                             const std::vector<std::string>& copyTables = {},
                                             const std::string& SD_PATH = "",
                                             SaveContentsCheck contentsCheck = {});
  OneSQL(const OneSQL&) = delete;
  OneSQL& operator=(const OneSQL&) = delete;
  ~OneSQL();

  // Opens whichever connections are closed, recovering a damaged save where it can.
  void _open();
  void _close();

  // Guarded execution: a failure raises the overlay. On a closed connection nothing runs.
  void execute_in(SqlConnection& connection, const std::string& sql, const Params& param = {});
  void execute(const std::string& sql, const Params& param = {}) {
    execute_in(connIns, sql, param);
  }
  void selectAction(const std::string& sql, const Params& param = {}) {
    execute_in(conn, sql, param);
  }
  void selectActionMaster(const std::string& sql, const Params& param = {}) {
    execute_in(connMaster, sql, param);
  }
  std::optional<Row> fetchRow();
  int getResultLength() const { return stopped() ? 0 : static_cast<int>(result.size()); }

  // Statement builders. Every value is bound, except those of getNow and getTime. `where` is SQL,
  // and its parameters follow the values.
  void insertAction(const std::string& table, const Row& data);
  void updateAction(const std::string& table, const Row& data, const std::string& where,
                    const Params& whereParam = {});
  void deleteAction(const std::string& table, const std::string& where,
                    const Params& whereParam = {});
  static std::string getNow() { return "#datetime('now', 'localtime')#"; }
  static std::string getTime() { return "#strftime('%s', 'now')#"; }

  // Writes where `data` differs from `dataLast`, in one transaction, and answers whether that was
  // committed. `dataLast` has a key for every row of the table; an unreadable row's is unset.
  bool flush(SaveRecord& data, SaveRecord& dataLast, const FlushStatements& statements);
  // Copies the save to the backup if it has changed, and answers whether the backup is now current.
  bool backupEXE();

  // The rows of a query on some other database, or nothing unless that is a sound save. It never
  // changes the file and never raises the overlay.
  std::optional<std::vector<Row>> inspect(const Path& file, const std::string& sql) const;
  // The full check: a regular file that passes the integrity check, whose table has its own shape
  // and whose rows make a record that the game can use. A file without the table is fresh.
  SaveContents examine(const Path& file) const;
  // Closes every connection and puts a copy of `file` in the save's place, or leaves the save be.
  // Whatever other than a file stood there or in the place of its journal or log is moved aside
  // under a dated name, and the old save's journal and log are deleted.
  bool replaceSave(const Path& file);

  const std::string& getTableName() const { return tableName; }
  // The statement that makes the table. A table made by any other is not the game's.
  std::string tableCreation() const;
  std::uintmax_t getDBSize() const;
  std::uintmax_t getSpaceSIze() const;
  const Path& getUserDB_PATH() const { return dbFile; }
  const Path& getTmpDB_PATH() const { return dbFileTmp; }
  const Path& getbackupDB_PATH() const { return dbFileBackup; }
  const Path& getMsterDB_PATH() const { return dbMster; }
  // When the file was last changed, as the player's calendar shows it. Nothing for a missing file.
  static std::optional<std::string> fileDateToString(const Path& file);

  // Doubles every single quote.
  static std::string escape(std::string_view text);
  // Cuts blanks and line breaks off the end.
  static std::string trim(std::string_view text);

  bool traceFlush = false;
  // Makes the SQL error message show the statement and its parameters too.
  bool isDebug = false;

 private:
  // The first three are the error codes that the player is shown.
  enum class OpenError { None = 0, Reader = 1, Writer = 2, Master = 3, Overlay = 4 };

  OneSQL(const std::string& appPrefix, const std::vector<std::string>& copyTables,
         const std::string& SD_PATH, SaveContentsCheck contentsCheck);

  bool stopped() const { return openErrFlg != OpenError::None; }
  bool readyToOpen();
  OpenError openConnections();
  OpenError recover(OpenError error);
  void closeConnections();
  void copyMasterTables(const std::vector<std::string>& tables);

  bool holdsTable(SqlConnection& connection) const;
  bool hasOwnShape(SqlConnection& connection) const;
  // Why a copy did not take the save's place, as the player is told.
  struct Refusal {
    SaveMessages::RestoreFailure cause;
    std::string detail;
  };
  // Both note in `movedAside` the new names of what stood in the way.
  std::optional<Refusal> installCopy(const Path& file, std::vector<Path>& movedAside);
  std::optional<Refusal> restoreBackup(std::vector<Path>& movedAside);
  // Tells the player that the save is damaged, with the restore button when there is a backup.
  void offerBackup(OpenError error);
  // Copies the save over the backup, and answers whether that went through.
  bool writeBackup();
  // The save's folder, as the messages name it.
  std::string folderName() const;
  void _backup();

  void change(const std::string& sql, const Params& param);
  // `onSave` tells a failure on the save's own connections from one on the master's.
  void fail(const SqlError& error, const Params& param = {}, bool onSave = true);
  void disp_err_pop(std::string_view errMSG, std::string_view btnMsg = {});

  std::string tableName;
  Path dbFile;
  Path dbFileTmp;
  Path dbFileBackup;
  Path dbMster;
  SaveContentsCheck contentsCheck;

  SqlConnection connIns;  // The writer.
  SqlConnection conn;     // The reader.
  SqlConnection connMaster;

  std::vector<Row> result;
  std::size_t fetchCnt = 0;
  std::string lastSql;

  OpenError openErrFlg = OpenError::None;
  bool backUpupdFlg = false;  // The save holds something that the backup lacks.
  bool firstFLg = false;      // There is no backup yet.
  bool autoRekabari = false;  // The automatic restore has been tried.
  bool backFlg = false;       // The restore button has been pressed.
  bool SD = false;

  rt::Ref<SaveOverlay> mc;
  rt::Lifetime lifetime;
};
