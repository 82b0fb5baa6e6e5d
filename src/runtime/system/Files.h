#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "runtime/core/Error.h"
#include "runtime/system/Clock.h"

// Whole-file operations. Those that can fail throw FileError, naming the file and the reason.
namespace rt::files {

using Path = std::filesystem::path;

// A step on a file that the system refused, with the system's own reason.
class FileError : public Error {
 public:
  FileError(const std::string& what, std::error_code code) : Error(what), code_(code) {}
  const std::error_code& code() const { return code_; }

 private:
  std::error_code code_;
};

// A file in the current host's application directory or storage directory.
Path inApplication(std::string_view relativePath);
Path inStorage(std::string_view relativePath);
// The folder of the running program, and the `assets` folder in it, which must exist.
Path executableDirectory();
Path shippedAssets();

bool exists(const Path& path);
// True for a regular file, or a link to one: not for a folder, a device or a pipe.
bool isFile(const Path& path);
// Whether this process may read, or write, the file or folder. A folder must be searchable too.
bool mayRead(const Path& path);
bool mayWrite(const Path& path);
// Nothing for a missing file.
std::optional<std::uintmax_t> size(const Path& path);
std::optional<Date> modificationDate(const Path& path);

std::string read(const Path& path);
// Both replace the target in one step, so a failure or a crash leaves the old file whole.
void write(const Path& path, std::string_view bytes);
void copy(const Path& from, const Path& to);
// A missing file is no error.
void remove(const Path& path);
// Whether something other than a regular file is at the path: a folder, a pipe, a device, or a
// link of any kind, which is not followed.
bool standsInTheWay(const Path& path);
// Renames whatever is at the path to a name beside it that nothing has, "NAME.yyyymmdd-hhmmss" by
// the host's clock and then "-2", "-3" and on, and answers that name. Nothing is deleted.
Path moveAside(const Path& path);
// Deletes what a write of that file left beside it when the process died before the new file
// took its place. Nothing else is touched, and a file that cannot be deleted stays.
void removeUnfinishedWrites(const Path& path);
// With its parents. One that exists is no error.
void makeDirectory(const Path& path);

// A lock on a folder, held for as long as this lives, that refuses every other process that asks
// for the same folder. A folder that cannot be opened is not locked, and refuses nobody.
class FolderLock {
 public:
  explicit FolderLock(const Path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another process holds the folder.
  bool refused() const { return refused_; }

 private:
  int descriptor_ = -1;
  bool refused_ = false;
};

// A fresh folder that is deleted with all that it holds.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const Path& path() const { return path_; }

 private:
  Path path_;
};

}  // namespace rt::files
