#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <memory>
#include <string>

#include "runtime/system/Files.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "save/MySqlLite.h"
#include "save/SqlConnection.h"

inline const std::string SAVE_NAME = "boxDB.db";
inline const std::string BACKUP_NAME = "boxDB_BACKUP.db";

inline void PrintTo(const SaveValue& value, std::ostream* out) {
  *out << '"' << value.toString() << "\" of kind " << static_cast<int>(value.kind());
}

// The rows of a save file as they are stored: each key's "type:value".
using StoredRows = std::map<std::string, std::string>;

inline StoredRows storedRows(const rt::files::Path& file) {
  SqlConnection connection;
  connection.open(file, SqlConnection::Mode::Read);
  StoredRows rows;
  for (const SaveRecord& row : connection.run("SELECT * FROM etc_data_box")) {
    rows[row["key"].toString()] = row["type"].toString() + ':' + row["value"].toString();
  }
  return rows;
}

// Changes a database behind the store's back.
inline void tamper(const rt::files::Path& file, const std::string& sql) {
  SqlConnection connection;
  connection.open(file, SqlConnection::Mode::Create);
  connection.run(sql);
}

// While this lives, no file can be written beyond that many bytes.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limit{bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
  }

 private:
  rlimit before{};
  void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

// The store by itself, without the game that would write keys of its own.
class StoreTest : public testing::Test {
 protected:
  MySqlLite& restart() {
    store.reset();
    store = MySqlLite::getLocal("box");
    return *store;
  }

  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings::shipped()};
  const rt::files::Path save = rt::files::inStorage(SAVE_NAME);
  const rt::files::Path backup = rt::files::inStorage(BACKUP_NAME);
  std::shared_ptr<MySqlLite> store;
};
