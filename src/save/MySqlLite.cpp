/*
 * Keeps a key-value table in memory and writes the changes back on demand. getLocal finds or makes
 * a store, whose constructor creates the table and loads it into two records: data, which the game
 * changes, and dataLast, which mirrors the table. flush gives both to the OneSQL engine, which
 * compares them key by key. The other calls pass straight to the engine or to the SaveTransfer.
 */
#include "save/MySqlLite.h"

#include "save/OneSQL.h"
#include "save/SaveCodec.h"
#include "save/SaveTransfer.h"

namespace {

// The stores that are still open, oldest first.
std::vector<std::weak_ptr<MySqlLite>>& instance_all() {
  // Weak pointers let the list find a store without keeping it open.
  static std::vector<std::weak_ptr<MySqlLite>> stores;
  std::erase_if(stores, [](const auto& store) { return store.expired(); });
  return stores;
}

}  // namespace

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& appPrefix,
                                               const std::vector<std::string>& copyTables,
                                               const std::string& SD_PATH,
                                               SaveContentsCheck contentsCheck) {
  for (const auto& known : instance_all()) {
    // For a known prefix the other arguments are ignored.
    if (auto store = known.lock(); store->appPrefix == appPrefix) return store;
  }
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<MySqlLite> store(new MySqlLite(
      appPrefix, OneSQL::getInstance(appPrefix, copyTables, SD_PATH, std::move(contentsCheck))));
  instance_all().push_back(store);
  return store;
}

MySqlLite* MySqlLite::getInstance() {
  const auto& stores = instance_all();
  // The raw pointer owns nothing and is valid only while somebody else holds the store.
  return stores.empty() ? nullptr : stores.front().lock().get();
}

MySqlLite::MySqlLite(std::string appPrefix, std::shared_ptr<OneSQL> engine)
    : appPrefix(std::move(appPrefix)),
      oneSQL(std::move(engine)),
      transfer(std::make_unique<SaveTransfer>(*this, *oneSQL)) {
  // The table must exist before load selects from it.
  execute(oneSQL->tableCreation());
  load();
}

// Defined here because the unique_ptr needs the complete SaveTransfer, which the header only
// declares.
MySqlLite::~MySqlLite() = default;

void MySqlLite::load() {
  selectAction("select * from " + tableName());
  while (const auto fetched = fetchRow()) {
    const Row& row = *fetched;
    const std::string key = row["key"].toString();
    std::optional<SaveValue> value;
    if (!row["value"].isNull()) {
      // For a row that cannot be decoded, dataLast gets the key with a null and data gets nothing.
      // If the game later sets that key, flush finds it in dataLast and updates the row, where an
      // insert would break the primary key.
      value = SaveCodec::decode(row["value"].toString(), row["type"].toString());
    }
    // An unreadable row stays out of the record, but its key must not be inserted a second time.
    dataLast.set(key, value.value_or(SaveValue()));
    if (value) data.set(key, std::move(*value));
  }
}

bool MySqlLite::flush() {
  if (torikomiSaikidou) return false;
  const std::string table = tableName();
  // A null in data deletes its row, and an unchanged value is skipped. The engine alters dataLast
  // only after the commit, so a failed flush leaves the changes to be found again by the next one.
  // The names :key, :value and :type must match those the engine binds.
  return oneSQL->flush(
      data, dataLast,
      {.flushInsStmt = "INSERT INTO " + table + " (key,value,type) VALUES (:key,:value,:type)",
       .flushUpdStmt = "UPDATE " + table + " SET value = :value, type = :type WHERE key = :key",
       .flushDelStmt = "DELETE FROM " + table + " WHERE key = :key"});
}

// Also true when nothing has changed since the last copy.
bool MySqlLite::backupEXE() { return oneSQL->backupEXE(); }

void MySqlLite::sendSaveCan(const std::string& savekey, const std::string& rand_id,
                            ResultFunc res_func) {
  transfer->cancel({savekey, rand_id}, std::move(res_func));
}

void MySqlLite::sendSaveData(SendResultFunc res_func) { transfer->send(std::move(res_func)); }

void MySqlLite::getSaveData(const std::string& savekey, const std::string& rand_id,
                            ResultFunc res_func) {
  transfer->receive({savekey, rand_id}, std::move(res_func));
}

void MySqlLite::tmoFileDelete() { transfer->deleteDownload(); }

void MySqlLite::selectActionMaster(const std::string& sql, const Params& param) {
  oneSQL->selectActionMaster(sql, param);
}

void MySqlLite::selectAction(const std::string& sql, const Params& param) {
  oneSQL->selectAction(sql, param);
}

void MySqlLite::execute(const std::string& sql, const Params& param) {
  oneSQL->execute(sql, param);
}

void MySqlLite::deleteAction(const std::string& table, const std::string& where,
                             const Params& param) {
  oneSQL->deleteAction(table, where, param);
}

// The text of where enters the statement as it stands; its question marks take param, after the
// values of data.
void MySqlLite::updateAction(const std::string& table, const Row& data, const std::string& where,
                             const Params& param) {
  oneSQL->updateAction(table, data, where, param);
}

void MySqlLite::insertAction(const std::string& table, const Row& data) {
  oneSQL->insertAction(table, data);
}

void MySqlLite::traceFlush(bool on) { oneSQL->traceFlush = on; }
int MySqlLite::getResultLength() const { return oneSQL->getResultLength(); }
// The engine has one result set and one cursor, so read a select's rows before running the next
// statement.
std::optional<MySqlLite::Row> MySqlLite::fetchRow() { return oneSQL->fetchRow(); }
// getNow and getTime give markers that insertAction and updateAction write into the statement as
// SQL instead of binding them.
SaveValue MySqlLite::getNow() const { return OneSQL::getNow(); }
SaveValue MySqlLite::getTime() const { return OneSQL::getTime(); }
void MySqlLite::_open() { oneSQL->_open(); }
// Until _open succeeds again, flush returns false.
void MySqlLite::_close() { oneSQL->_close(); }

// Either size is 0 when it cannot be determined.
std::uintmax_t MySqlLite::getDBSize() const { return oneSQL->getDBSize(); }
std::uintmax_t MySqlLite::getSpaceSIze() const { return oneSQL->getSpaceSIze(); }
std::string MySqlLite::getUserDB_PATH() const { return oneSQL->getUserDB_PATH().string(); }
std::string MySqlLite::getbackupDB_PATH() const { return oneSQL->getbackupDB_PATH().string(); }
std::string MySqlLite::getMsterDB_PATH() const { return oneSQL->getMsterDB_PATH().string(); }
