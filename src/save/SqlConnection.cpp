/*
 * Wraps one SQLite connection and turns failing result codes into SqlError through check().
 * Opening a file closes the previous one, tests the new one and, in create mode, sets the journal
 * rules. After that, run() compiles a statement for a single use and collects its rows, while
 * runPrepared() keeps compiled statements in prepared_ and discards any rows. Those statements
 * belong to the open database, so close() drops them first.
 */
#include "save/SqlConnection.h"

#include <sqlite3.h>

namespace {

// Long enough for another copy of the game to finish a flush.
constexpr int BUSY_TIMEOUT_MS = 2000;

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLite takes a null pointer for NULL, and an empty view may hold one.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                             SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Arrays are stored as their joined text and Booleans as 0 or 1.
int bindValue(sqlite3_stmt* statement, int index, const SaveValue& value) {
  if (value.isNull()) return sqlite3_bind_null(statement, index);
  if (value.kind() == SaveValue::Kind::Text || value.isArray()) {
    return bindText(statement, index, value.toString());
  }
  // 2.0 is bound as the integer 2, and 2.5 as a double. For 1e300 toInt64() gives 0, which differs
  // from the number, so it stays a double.
  const bool whole = static_cast<double>(value.toInt64()) == value.toNumber();
  return whole ? sqlite3_bind_int64(statement, index, value.toInt64())
               : sqlite3_bind_double(statement, index, value.toNumber());
}

SaveValue columnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return nullptr;
    case SQLITE_INTEGER:
    // Integers pass through a double as well, so they are exact only up to 2^53.
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default: break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length comes from SQLite, so text with a zero byte inside is not cut off there.
  return std::string_view(text, sqlite3_column_bytes(statement, column));
}

}  // namespace

std::string SqlError::message() const { return sqlite3_errstr(number_); }

bool SqlError::isWriteFailure() const { return number_ == SQLITE_FULL || number_ == SQLITE_IOERR; }

bool SqlError::isDamage() const { return number_ == SQLITE_CORRUPT || number_ == SQLITE_NOTADB; }

bool SqlError::isReadOnly() const { return number_ == SQLITE_READONLY; }

SqlConnection::SqlConnection() = default;
SqlConnection::~SqlConnection() = default;

void SqlConnection::Closer::operator()(sqlite3* database) const { sqlite3_close_v2(database); }
void SqlConnection::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SqlConnection::open(const std::filesystem::path& file, Mode mode) {
  close();
  // A pipe would never answer, and a device such as /dev/zero would never end.
  if (std::error_code error; !std::filesystem::is_regular_file(file, error) &&
                             (mode == Mode::Read || std::filesystem::exists(file, error))) {
    throw SqlError(SQLITE_CANTOPEN, "not a file: " + file.string());
  }
  const int flags =
      mode == Mode::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* database = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &database, flags, nullptr);
  // SQLite usually hands out a handle even when opening fails. It is taken over before the result
  // is checked, so that check() can read its message and close() can release it.
  database_.reset(database);
  try {
    check(result);
    // Set before checkFile(), whose reads can already meet another connection's lock.
    sqlite3_busy_timeout(database, BUSY_TIMEOUT_MS);
    checkFile(file);
    if (mode == Mode::Create) {
      // Backups and transfers copy the one file, so no commit may linger in a write-ahead log.
      run("PRAGMA journal_mode = DELETE");
      run("PRAGMA synchronous = FULL");
    }
  } catch (const SqlError&) {
    close();
    throw;
  }
}

void SqlConnection::checkFile(const std::filesystem::path& file) {
  const auto pragma = [this](const std::string& name) {
    const auto rows = run("PRAGMA " + name);
    return rows.empty() ? SaveValue() : rows.front()[name];
  };
  // A sound file answers with the single row "ok". Anything else, including no row, counts as
  // damage, and the verdict becomes the error's description.
  if (const SaveValue verdict = pragma("quick_check"); verdict != "ok") {
    throw SqlError(SQLITE_CORRUPT, verdict.toString());
  }
  // SQLite pads a last page that is cut short with zeros, which the check can miss.
  const std::uintmax_t size = pragma("page_count").toInt64() * pragma("page_size").toInt64();
  // With 4 pages of 4096 bytes the file must hold at least 16384 bytes; one of 10000 is rejected.
  if (std::error_code error; std::filesystem::file_size(file, error) < size) {
    throw SqlError(SQLITE_CORRUPT, "the file is cut short");
  }
}

void SqlConnection::close() {
  // Statements go before the database, because an unfinalized statement would keep
  // sqlite3_close_v2 from really closing it.
  prepared_.clear();
  database_.reset();
}

std::size_t SqlConnection::longestPath() {
  const sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
  return system ? static_cast<std::size_t>(system->mxPathname) : 0;
}

bool SqlConnection::inTransaction() const {
  // SQLite turns autocommit off at BEGIN and on again when the transaction ends.
  return connected() && !sqlite3_get_autocommit(database_.get());
}

// The statement is finalized on return and on a throw alike. A failure midway loses the rows read
// so far.
std::vector<SaveRecord> SqlConnection::run(const std::string& sql, const SaveValue::Array& params) {
  const Statement statement = prepare(sql);
  for (int index = 0; const SaveValue& param : params) {
    // SQLite numbers parameters from 1, hence the increment before use.
    check(bindValue(statement.get(), ++index, param));
  }
  std::vector<SaveRecord> rows;
  while (check(sqlite3_step(statement.get())) == SQLITE_ROW) {
    SaveRecord& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
      // Rows are keyed by column name, so if two columns share a name the later one wins.
      row.set(sqlite3_column_name(statement.get(), column), columnValue(statement.get(), column));
    }
  }
  return rows;
}

void SqlConnection::runPrepared(const std::string& sql, std::initializer_list<NamedText> params) {
  Statement& kept = prepared_[sql];
  // If preparing throws, the empty entry stays in the map and the next call tries again.
  if (!kept) kept = prepare(sql);
  for (const auto& [name, text] : params) {
    // A name that the statement lacks has index 0, which SQLite refuses, so this throws. A
    // parameter left out of params keeps its text from the previous call, since a reset does not
    // clear bindings.
    check(bindText(kept.get(), sqlite3_bind_parameter_index(kept.get(), name), text));
  }
  sqlite3_step(kept.get());
  // The reset also makes the statement ready for new bindings, which SQLite rejects on one that
  // has been stepped and not reset.
  check(sqlite3_reset(kept.get()));  // The reset repeats the step's failure.
}

void SqlConnection::rollback() {
  // SQLite ends the transaction by itself after some errors, such as a full disk, and a ROLLBACK
  // would then fail.
  if (inTransaction()) sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

SqlConnection::Statement SqlConnection::prepare(const std::string& sql) {
  if (!connected()) throw SqlError(SQLITE_MISUSE, "the database is not open");
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(database_.get(), sql.c_str(), -1, &statement, nullptr));
  // Empty text or a lone comment compiles without an error but yields no statement.
  if (!statement) throw SqlError(SQLITE_MISUSE, "the statement is empty");
  return Statement(statement);
}

int SqlConnection::check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  // The message describes the connection's latest call, so a result has to be checked before
  // another call is made.
  throw SqlError(result, sqlite3_errmsg(database_.get()));
}
