#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveRecord.h"

struct sqlite3;
struct sqlite3_stmt;

// A failure of SQLite. `what()` is its full description.
class SqlError : public std::runtime_error {
 public:
  SqlError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}

  int number() const { return number_; }
  // What the number means in general.
  std::string message() const;
  // The storage is full or refused the write.
  bool isWriteFailure() const;
  // The file is not a database, or a damaged one.
  bool isDamage() const;
  // The file or its folder may not be written.
  bool isReadOnly() const;

 private:
  int number_;
};

// A connection to one database file. Whatever fails throws SqlError.
class SqlConnection {
 public:
  enum class Mode { Read, Create };
  struct NamedText {
    const char* name;
    std::string_view text;
  };

  SqlConnection();
  ~SqlConnection();

  // SQLite itself opens any file and complains later, so this checks the whole file first. Only a
  // regular file is opened, or in create mode a missing one. The connection stays closed on
  // failure.
  void open(const std::filesystem::path& file, Mode mode);
  void close();
  bool connected() const { return database_ != nullptr; }
  bool inTransaction() const;
  // The longest name of a file that SQLite can open. A database's journal must fit too.
  static std::size_t longestPath();

  // Runs one statement with positional parameters and gives its rows.
  std::vector<SaveRecord> run(const std::string& sql, const SaveValue::Array& params = {});
  // Runs a statement that is prepared at its first use and kept until the connection closes.
  void runPrepared(const std::string& sql, std::initializer_list<NamedText> params);
  // Ends a transaction, if one is open, without its changes. Never throws.
  void rollback();

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  void checkFile(const std::filesystem::path& file);
  Statement prepare(const std::string& sql);
  int check(int result) const;

  std::unique_ptr<sqlite3, Closer> database_;
  std::map<std::string, Statement> prepared_;
};
