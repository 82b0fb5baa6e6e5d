#include "save/OneSQL.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "runtime/display/MovieClip.h"
#include "runtime/system/Files.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "save/Attempt.h"
#include "save/SaveCodec.h"
#include "save/SaveMessages.h"
#include "save/SaveOverlay.h"
#include "util/Device.h"
#include "util/Str.h"

namespace {

namespace files = rt::files;
using Mode = SqlConnection::Mode;

bool sameContents(const files::Path& a, const files::Path& b) {
  bool same = false;
  return files::isFile(a) && files::isFile(b) &&
         succeeds([&] { same = files::read(a) == files::read(b); }) && same;
}

// A folder, a pipe or a link in a file's place would refuse the copy for ever, or take it where the
// player did not mean it to go. It may be the player's, so it is kept under a new name.
// Answers the new name, if anything was moved.
std::optional<files::Path> clearPlace(const files::Path& file) {
  if (!files::standsInTheWay(file)) return std::nullopt;
  return files::moveAside(file);
}

// The write-ahead log and its index. SQLite opens them beside a database whenever it finds the log,
// whatever journal the database was written with.
std::array<files::Path, 2> logsOf(const files::Path& database) {
  return {database.string() + "-wal", database.string() + "-shm"};
}

// The files that SQLite keeps beside a database: the journal, the log and the log's index.
std::array<files::Path, 3> companionsOf(const files::Path& database) {
  const auto [log, index] = logsOf(database);
  return {database.string() + "-journal", log, index};
}

std::optional<std::uintmax_t> freeSpaceBeside(const files::Path& file) {
  return rt::Runtime::current().host().freeSpace(file.parent_path());
}

files::Path homeDirectory() {
  const char* const home = std::getenv("HOME");
  return home ? home : rt::Runtime::current().host().storageDirectory();
}

std::string quotedName(std::string_view name) {
  return '"' + Str::replaceAll(name, "\"", "\"\"") + '"';
}

// The SQL that stands for a value in a built statement; a bound value is added to `params`.
std::string placeholder(const SaveValue& value, OneSQL::Params& params) {
  if (value == OneSQL::getNow() || value == OneSQL::getTime()) {
    const std::string marked = value.toString();
    return marked.substr(1, marked.size() - 2);
  }
  params.push_back(value);
  return "?";
}

// Plain values are alike when their rows would be. Arrays must match kind for kind.
bool unchanged(const SaveValue& value, const SaveValue& last) {
  if (value.isArray() || last.isArray()) return value == last;
  return !last.isNull() && value.toString() == last.toString();
}

}  // namespace

std::shared_ptr<OneSQL> OneSQL::getInstance(const std::string& appPrefix,
                                            const std::vector<std::string>& copyTables,
                                            const std::string& SD_PATH,
                                            SaveContentsCheck contentsCheck) {
  static std::weak_ptr<OneSQL> instance;
  std::shared_ptr<OneSQL> engine = instance.lock();
  if (!engine) {
    instance = engine = std::shared_ptr<OneSQL>(
        new OneSQL(appPrefix, copyTables, SD_PATH, std::move(contentsCheck)));
  }
  return engine;
}

OneSQL::OneSQL(const std::string& appPrefix, const std::vector<std::string>& copyTables,
               const std::string& SD_PATH, SaveContentsCheck contentsCheck)
    : tableName("etc_data_" + appPrefix),
      contentsCheck(std::move(contentsCheck)),
      SD(!SD_PATH.empty() && Device::isAndroid()) {
  const std::string saveName = appPrefix + "DB.db";
  const std::string backupName = appPrefix + "DB_BACKUP.db";
  dbFile = SD ? Path(SD_PATH) / saveName : files::inStorage(saveName);
  dbFileTmp = dbFile.string() + "tmp";
  dbFileBackup = SD ? homeDirectory() / backupName : files::inStorage(backupName);
  dbMster = files::inApplication(appPrefix + "DB_Master.db");
  firstFLg = !files::isFile(dbFileBackup);
  // A run killed while it copied a file leaves the unfinished copy behind.
  files::removeUnfinishedWrites(dbFile);
  files::removeUnfinishedWrites(dbFileBackup);
  // Nothing writes the backup through SQLite, so a journal or a log beside it belongs to some other
  // file, and SQLite would refuse the backup for it or play it back into the backup.
  for (const Path& companion : companionsOf(dbFileBackup)) {
    succeeds([&] {
      clearPlace(companion);
      files::remove(companion);
    });
  }
  // SQLite would refuse the save for a folder, a pipe or a link in the place of its log or the
  // log's index. A log that is a file is left to SQLite, as the save's own journal is.
  for (const Path& place : logsOf(dbFile)) succeeds([&] { clearPlace(place); });

  if (!readyToOpen()) return;
  _open();
  // The last run may have ended between a flush and the next scene change.
  backUpupdFlg = !stopped() && !sameContents(dbFile, dbFileBackup);
  if (!copyTables.empty()) copyMasterTables(copyTables);
}

OneSQL::~OneSQL() = default;

bool OneSQL::readyToOpen() {
  const Path folder = dbFile.parent_path();
  // Whether the folder, or the save in it, is there and refuses that use.
  const auto refused = [&](bool (*may)(const Path&)) {
    return files::exists(folder) && (!may(folder) || (files::exists(dbFile) && !may(dbFile)));
  };
  // SQLite refuses to open a database whose journal's name would be too long for it.
  const auto journal = [](const Path& file) {
    return file.string().size() + sizeof "-journal" - 1;
  };
  if (std::max({journal(dbFile), journal(dbFileTmp), journal(dbFileBackup)}) >
      SqlConnection::longestPath()) {
    disp_err_pop(SaveMessages::pathTooLong(folderName()));
  } else if (refused(files::mayRead)) {
    disp_err_pop(SaveMessages::unreadable(folderName()));
  } else if (refused(files::mayWrite)) {
    disp_err_pop(SaveMessages::readOnly(folderName()));
  } else if (SD && !firstFLg && !files::exists(dbFile)) {
    disp_err_pop(SaveMessages::missingOnSdCard(fileDateToString(dbFileBackup).value_or("")),
                 SaveMessages::SD_RESTORE_BUTTON);
  } else if (const auto space = freeSpaceBeside(dbFile); space && *space < REQUIRED_SPACE) {
    disp_err_pop(SaveMessages::shortOfSpace(*space));
  } else if (!Device::isWindows() && !files::exists(dbMster)) {
    disp_err_pop(SaveMessages::NO_MASTER);
  }
  return !stopped();
}

void OneSQL::_open() {
  if (stopped()) return;
  const OpenError error = recover(openConnections());
  if (error == OpenError::Master) {
    disp_err_pop(SaveMessages::masterFailure(static_cast<int>(error)));
  } else if (error != OpenError::None) {
    offerBackup(error);
  } else if (std::exchange(firstFLg, false)) {
    writeBackup();
  }
}

void OneSQL::offerBackup(OpenError error) {
  const auto backupDate = fileDateToString(dbFileBackup);
  disp_err_pop(SaveMessages::saveFailure(static_cast<int>(error), backupDate),
               backupDate ? SaveMessages::RESTORE_BUTTON : "");
}

OneSQL::OpenError OneSQL::openConnections() {
  OpenError error = OpenError::None;
  const auto open = [&](SqlConnection& connection, const Path& file, Mode mode, OpenError code) {
    if (!connection.connected() && !succeeds([&] { connection.open(file, mode); })) error = code;
  };
  // The writer goes first: only it can roll back what a killed run left half written.
  open(connIns, dbFile, Mode::Create, OpenError::Writer);
  open(conn, dbFile, Mode::Read, OpenError::Reader);
  const bool makeMaster = Device::isWindows() && !files::exists(dbMster);
  open(connMaster, dbMster, makeMaster ? Mode::Create : Mode::Read, OpenError::Master);
  return error;
}

OneSQL::OpenError OneSQL::recover(OpenError error) {
  if (error == OpenError::None) {
    const SaveContents contents = examine(dbFile);
    if (contents == SaveContents::Usable) return error;
    if (contents == SaveContents::Fresh) {
      // A lost or emptied save opens like a new one, and would be copied over the good backup.
      if (examine(dbFileBackup) != SaveContents::Usable) return error;
      return replaceSave(dbFileBackup) ? openConnections() : OpenError::Writer;
    }
    // The file opens, but the game cannot use what it holds.
    error = OpenError::Reader;
  }
  if (error == OpenError::Master || std::exchange(autoRekabari, true)) return error;

  // An older backup would lose progress, so that choice is left to the player.
  const auto saved = files::modificationDate(dbFile);
  const auto backedUp = files::modificationDate(dbFileBackup);
  std::vector<Path> movedAside;
  return saved && backedUp && *saved <= *backedUp && !restoreBackup(movedAside) ? openConnections()
                                                                                : error;
}

void OneSQL::_close() {
  if (!stopped()) closeConnections();
}

void OneSQL::closeConnections() {
  conn.close();
  connIns.close();
  connMaster.close();
}

void OneSQL::copyMasterTables(const std::vector<std::string>& tables) {
  const auto creations = [&](std::string_view type, const std::string& verb) {
    selectActionMaster("SELECT tbl_name, sql FROM sqlite_master WHERE type = ? AND sql NOT NULL",
                       {type});
    std::vector<std::string> statements;
    while (const auto row = fetchRow()) {
      if (std::ranges::count(tables, (*row)["tbl_name"].toString()) == 0) continue;
      statements.push_back(
          Str::replaceAll((*row)["sql"].toString(), verb, verb + " IF NOT EXISTS"));
    }
    return statements;
  };
  for (const std::string& sql : creations("table", "CREATE TABLE")) execute(sql);
  for (const std::string& sql : creations("index", "CREATE INDEX")) {
    succeeds([&] { connIns.run(sql); });  // The tables work without their indexes.
  }
}

void OneSQL::execute_in(SqlConnection& connection, const std::string& sql, const Params& param) {
  result.clear();
  fetchCnt = 0;
  if (stopped() || !connection.connected()) return;
  lastSql = sql;
  try {
    result = connection.run(sql, param);
  } catch (const SqlError& error) {
    fail(error, param, &connection != &connMaster);
  }
}

std::optional<OneSQL::Row> OneSQL::fetchRow() {
  if (stopped() || fetchCnt == result.size()) return std::nullopt;
  return result[fetchCnt++];
}

void OneSQL::insertAction(const std::string& table, const Row& data) {
  std::vector<std::string> columns, values;
  Params params;
  for (const auto& [column, value] : data) {
    columns.push_back(quotedName(column));
    values.push_back(placeholder(value, params));
  }
  change(fmt::format("INSERT INTO {} ({}) VALUES ({})", quotedName(table), fmt::join(columns, ","),
                     fmt::join(values, ",")),
         params);
}

void OneSQL::updateAction(const std::string& table, const Row& data, const std::string& where,
                          const Params& whereParam) {
  std::vector<std::string> settings;
  Params params;
  for (const auto& [column, value] : data) {
    settings.push_back(quotedName(column) + " = " + placeholder(value, params));
  }
  params.insert(params.end(), whereParam.begin(), whereParam.end());
  change(
      fmt::format("UPDATE {} SET {} WHERE {}", quotedName(table), fmt::join(settings, ", "), where),
      params);
}

void OneSQL::deleteAction(const std::string& table, const std::string& where,
                          const Params& whereParam) {
  change(fmt::format("DELETE FROM {} WHERE {}", quotedName(table), where), whereParam);
}

// A lone statement is a transaction of its own.
void OneSQL::change(const std::string& sql, const Params& param) {
  execute(sql, param);
  backUpupdFlg = true;
}

bool OneSQL::flush(SaveRecord& data, SaveRecord& dataLast, const FlushStatements& statements) {
  if (stopped() || !connIns.connected()) return false;

  SaveRecord written;
  try {
    connIns.run(lastSql = "BEGIN");
    for (auto& [key, value] : data) {
      SaveCodec::fillGaps(value);
      if (value.isNull()) {
        connIns.runPrepared(lastSql = statements.flushDelStmt, {{":key", key}});
      } else if (unchanged(value, dataLast[key])) {
        continue;
      } else {
        const auto [text, type] = SaveCodec::encode(value);
        lastSql = dataLast.has(key) ? statements.flushUpdStmt : statements.flushInsStmt;
        connIns.runPrepared(lastSql, {{":key", key}, {":value", text}, {":type", type}});
      }
      written.set(key, value);
    }
    connIns.run(lastSql = "COMMIT");
  } catch (const SqlError& error) {
    fail(error);
    return false;
  }

  for (auto& [key, value] : written) {
    backUpupdFlg = true;
    if (value.isNull()) {
      dataLast.erase(key);
    } else {
      dataLast.set(key, std::move(value));
    }
  }
  return true;
}

bool OneSQL::backupEXE() {
  if (stopped()) return false;
  // Between transactions the file is complete, so the writer can stay open.
  if (backUpupdFlg && !connIns.inTransaction()) {
    if (examine(dbFile) == SaveContents::Damaged) {
      offerBackup(OpenError::Reader);
      return false;
    }
    backUpupdFlg = !writeBackup();
  }
  return !backUpupdFlg;
}

bool OneSQL::writeBackup() {
  return succeeds([this] {
    clearPlace(dbFileBackup);
    files::copy(dbFile, dbFileBackup);
  });
}

std::optional<std::vector<OneSQL::Row>> OneSQL::inspect(const Path& file,
                                                        const std::string& sql) const {
  std::optional<std::vector<Row>> rows;
  succeeds([&] {
    SqlConnection connection;
    connection.open(file, Mode::Read);
    if (holdsTable(connection)) rows = connection.run(sql);
  });
  return rows;
}

bool OneSQL::holdsTable(SqlConnection& connection) const {
  const std::string sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?";
  bool found = false;
  return succeeds([&] { found = !connection.run(sql, {tableName}).empty(); }) && found;
}

bool OneSQL::hasOwnShape(SqlConnection& connection) const {
  // An index or a trigger of its own would change what the flush's statements do, and so would a
  // column or a constraint that the game's statement does not make.
  const auto made = connection.run(
      "SELECT type, sql FROM sqlite_master WHERE lower(tbl_name) = lower(?) AND sql NOT NULL",
      {tableName});
  return made.size() == 1 && made.front()["type"] == "table" &&
         made.front()["sql"] == Str::replaceAll(tableCreation(), " IF NOT EXISTS", "");
}

std::string OneSQL::tableCreation() const {
  return "CREATE TABLE IF NOT EXISTS " + tableName +
         " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))";
}

SaveContents OneSQL::examine(const Path& file) const {
  std::optional<SaveRecord> record;
  bool fresh = false;
  succeeds([&] {
    SqlConnection connection;
    connection.open(file, Mode::Read);
    const auto verdict = connection.run("PRAGMA integrity_check");
    if (verdict.size() != 1 || verdict.front()["integrity_check"] != "ok") return;
    if (!holdsTable(connection)) {
      fresh = true;
      return;
    }
    if (!hasOwnShape(connection)) return;
    SaveRecord& read = record.emplace();
    for (const Row& row : connection.run("SELECT key, value, type FROM " + tableName)) {
      // As at the load, a row that cannot be read stays out of the record.
      if (row["value"].isNull()) continue;
      auto value = SaveCodec::decode(row["value"].toString(), row["type"].toString());
      if (value) read.set(row["key"].toString(), std::move(*value));
    }
  });
  if (fresh) return SaveContents::Fresh;
  if (!record) return SaveContents::Damaged;
  return contentsCheck ? contentsCheck(*record) : SaveContents::Usable;
}

bool OneSQL::replaceSave(const Path& file) {
  std::vector<Path> movedAside;
  return !installCopy(file, movedAside);
}

std::optional<OneSQL::Refusal> OneSQL::installCopy(const Path& file,
                                                   std::vector<Path>& movedAside) {
  using enum SaveMessages::RestoreFailure;
  closeConnections();
  const auto [journal, log, index] = companionsOf(dbFile);
  const Path* moving = nullptr;
  try {
    for (const Path* place : std::initializer_list<const Path*>{&journal, &log, &index, &dbFile}) {
      moving = place;
      if (auto aside = clearPlace(*place)) movedAside.push_back(std::move(*aside));
    }
    moving = nullptr;
    // SQLite would play the old save's journal or log back into the new one.
    for (const Path* companion : {&journal, &log, &index}) files::remove(*companion);
    files::copy(file, dbFile);
    return std::nullopt;
  } catch (const files::FileError& error) {
    const auto cause = SaveMessages::restoreFailure(error.code(), moving != nullptr);
    if (cause == InTheWay) return Refusal{cause, moving->filename().string()};
    return Refusal{cause, error.code() ? error.code().message() : error.what()};
  } catch (const rt::Error& error) {
    return Refusal{Other, error.what()};
  }
}

std::optional<OneSQL::Refusal> OneSQL::restoreBackup(std::vector<Path>& movedAside) {
  using enum SaveMessages::RestoreFailure;
  if (!files::exists(dbFileBackup)) return Refusal{NoBackup, {}};
  if (!files::mayRead(dbFileBackup)) return Refusal{NoPermission, {}};
  const auto unsound = [this](const Path& file) -> std::optional<Refusal> {
    switch (examine(file)) {
      case SaveContents::Usable: return std::nullopt;
      // It would start the player over.
      case SaveContents::Fresh: return Refusal{FreshBackup, {}};
      case SaveContents::Damaged: return Refusal{DamagedBackup, {}};
    }
    return Refusal{DamagedBackup, {}};
  };
  if (auto refusal = unsound(dbFileBackup)) return refusal;
  if (auto refusal = installCopy(dbFileBackup, movedAside)) return refusal;
  // The copy is the backup's file alone, and it is what the next start opens.
  if (auto refusal = unsound(dbFile)) return refusal;
  backUpupdFlg = false;
  return std::nullopt;
}

void OneSQL::_backup() {
  if (std::exchange(backFlg, true)) return;
  std::vector<Path> movedAside;
  const auto refusal = restoreBackup(movedAside);
  std::vector<std::string> names;
  for (const Path& name : movedAside) names.push_back(name.filename().string());
  disp_err_pop(refusal
                   ? SaveMessages::notRestored(refusal->cause, folderName(), refusal->detail, names)
                   : SaveMessages::restored(names, folderName()));
}

void OneSQL::fail(const SqlError& error, const Params& param, bool onSave) {
  connIns.rollback();
  if (error.isWriteFailure()) return disp_err_pop(SaveMessages::writeFailure(getSpaceSIze()));
  if (onSave && error.isDamage()) return offerBackup(OpenError::Reader);
  if (onSave && error.isReadOnly()) return disp_err_pop(SaveMessages::readOnly(folderName()));
  disp_err_pop(SaveMessages::sqlError(error) +
               (isDebug ? SaveMessages::statementDetails(lastSql, param) : ""));
}

void OneSQL::disp_err_pop(std::string_view errMSG, std::string_view btnMsg) {
  openErrFlg = OpenError::Overlay;
  if (!mc) mc = rt::make<SaveOverlay>();
  mc->disp_err_pop(errMSG, btnMsg, lifetime.guard([this] { _backup(); }));
}

std::string OneSQL::folderName() const { return dbFile.parent_path().string(); }

std::uintmax_t OneSQL::getDBSize() const { return files::size(dbFile).value_or(0); }

std::uintmax_t OneSQL::getSpaceSIze() const { return freeSpaceBeside(dbFile).value_or(0); }

std::optional<std::string> OneSQL::fileDateToString(const Path& file) {
  const auto date = files::modificationDate(file);
  if (!date) return std::nullopt;
  const auto time = rt::LocalTime::of(*date);
  return fmt::format("{}年{}月{}日 {}時{}分{}秒", time.year, time.month, time.day, time.hour,
                     time.minute, time.second);
}

std::string OneSQL::escape(std::string_view text) { return Str::replaceAll(text, "'", "''"); }

std::string OneSQL::trim(std::string_view text) {
  return std::string(text.substr(0, text.find_last_not_of(" \r\n") + 1));
}
