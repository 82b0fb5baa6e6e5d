/*
 * Reads, writes and moves whole files, and answers questions about paths. The questions swallow a
 * system error and answer false or nothing, while reading, writing, removing and moving turn it
 * into a FileError through the fail helpers. A write builds the complete file under a temporary
 * name beside its target, and removeUnfinishedWrites knows such leftovers by the same name
 * pattern. The two classes at the end tie a folder's lock and a temporary folder to the lifetime
 * of an object.
 */
#include "runtime/system/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/core/Error.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"

namespace rt::files {
namespace {

[[noreturn]] void fail(std::string_view action, const Path& path, std::error_code error) {
  throw FileError(fmt::format("cannot {} {}: {}", action, path.string(), error.message()), error);
}

// Has to run before any other call can change errno.
[[noreturn]] void failWithErrno(std::string_view action, const Path& path) {
  fail(action, path, std::error_code(errno, std::generic_category()));
}

// GLib's codes are its names for the system's; its message names the file already.
[[noreturn]] void fail(GError* error) {
  // Takes over the GError and frees it as the exception leaves.
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
  static constexpr std::pair<GFileError, int> errnos[] = {
      {G_FILE_ERROR_EXIST, EEXIST}, {G_FILE_ERROR_ISDIR, EISDIR},
      {G_FILE_ERROR_ACCES, EACCES}, {G_FILE_ERROR_NAMETOOLONG, ENAMETOOLONG},
      {G_FILE_ERROR_NOENT, ENOENT}, {G_FILE_ERROR_NOTDIR, ENOTDIR},
      {G_FILE_ERROR_NXIO, ENXIO},   {G_FILE_ERROR_NODEV, ENODEV},
      {G_FILE_ERROR_ROFS, EROFS},   {G_FILE_ERROR_TXTBSY, ETXTBSY},
      {G_FILE_ERROR_LOOP, ELOOP},   {G_FILE_ERROR_NOSPC, ENOSPC},
      {G_FILE_ERROR_NOMEM, ENOMEM}, {G_FILE_ERROR_MFILE, EMFILE},
      {G_FILE_ERROR_NFILE, ENFILE}, {G_FILE_ERROR_BADF, EBADF},
      {G_FILE_ERROR_INVAL, EINVAL}, {G_FILE_ERROR_PIPE, EPIPE},
      {G_FILE_ERROR_AGAIN, EAGAIN}, {G_FILE_ERROR_INTR, EINTR},
      {G_FILE_ERROR_IO, EIO},       {G_FILE_ERROR_PERM, EPERM},
  };
  // Stays empty for an error of another domain or one without an entry above; the message still
  // gives the reason. With an entry, G_FILE_ERROR_NOENT becomes ENOENT, which a caller can compare
  // with std::errc.
  std::error_code code;
  for (const auto& [glib, number] : errnos) {
    if (owned->domain == G_FILE_ERROR && owned->code == glib) {
      code = std::error_code(number, std::generic_category());
    }
  }
  throw FileError(owned->message, code);
}

}  // namespace

// The argument must be relative: joined to an absolute path, the directory would be dropped.
Path inApplication(std::string_view relativePath) {
  return Runtime::current().host().applicationDirectory() / relativePath;
}

Path inStorage(std::string_view relativePath) {
  return Runtime::current().host().storageDirectory() / relativePath;
}

// Linux keeps a link to the running program here, so the working directory does not matter.
Path executableDirectory() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

Path shippedAssets() {
  const Path assets = executableDirectory() / "assets";
  if (!files::exists(assets)) throw Error("the assets are missing: there is no " + assets.string());
  return assets;
}

// With an error code to fill, the library does not throw for a refused path, so one that cannot be
// examined counts as missing.
bool exists(const Path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool isFile(const Path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

namespace {

bool mayUse(const Path& path, int mode) {
  std::error_code error;
  // A folder's files can be reached only with search permission, so R_OK becomes R_OK | X_OK for a
  // folder.
  if (std::filesystem::is_directory(path, error)) mode |= X_OK;
  return access(path.c_str(), mode) == 0;
}

}  // namespace

bool mayRead(const Path& path) { return mayUse(path, R_OK); }
bool mayWrite(const Path& path) { return mayUse(path, W_OK); }

std::optional<std::uintmax_t> size(const Path& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return bytes;
}

std::optional<Date> modificationDate(const Path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  // The file clock may count from another epoch than the system clock, on which Date is built.
  return std::chrono::file_clock::to_sys(time);
}

std::string read(const Path& path) {
  char* bytes = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &bytes, &length, &error)) fail(error);
  const std::unique_ptr<char, decltype(&g_free)> owned(bytes, g_free);
  // The explicit length keeps zero bytes, at which a plain C string would end.
  return {bytes, length};
}

// The new file goes to "NAME.XXXXXX" beside its target, six letters or digits, and is synced
// before it is renamed over the target. A link in the target's place is replaced, not followed.
void write(const Path& path, std::string_view bytes) {
  static constexpr std::string_view LETTERS =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string unfinished;
  int descriptor = -1;
  // Draws another name while the last one was taken, a hundred times at most. Any other error ends
  // the loop at once.
  for (int tries = 1; descriptor < 0; ++tries) {
    unfinished = path.string() + '.';
    for (int letter = 0; letter < 6; ++letter) {
      unfinished += LETTERS[g_random_int_range(0, static_cast<int>(LETTERS.size()))];
    }
    // O_EXCL refuses a name that exists, so two writers never share an unfinished file. The
    // process's umask narrows the 0666.
    descriptor = open(unfinished.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno != EEXIST || tries == 100)) failWithErrno("create", unfinished);
  }
  // Keeps the reason of the failure aside, since close and unlink may overwrite errno, and leaves
  // no unfinished file behind.
  const auto abandon = [&](std::string_view action) {
    const int reason = errno;
    if (descriptor >= 0) close(descriptor);
    unlink(unfinished.c_str());
    errno = reason;
    failWithErrno(action, path);
  };
  // The system may take only part of the bytes: if it takes 4 of 10, the next round offers the
  // other 6. EINTR means that a signal came before any were taken, so the same piece is offered
  // again.
  for (std::string_view left = bytes; !left.empty();) {
    const ssize_t written = ::write(descriptor, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) abandon("write");
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  // Without the sync, a crash soon after the rename could leave the target's name on a file whose
  // contents never reached the disk.
  if (fsync(descriptor) != 0) abandon("write");
  const int closed = close(descriptor);
  // Cleared before the result is checked, so that abandon does not close the same number a second
  // time.
  descriptor = -1;
  if (closed != 0) abandon("write");
  if (rename(unfinished.c_str(), path.c_str()) != 0) abandon("replace");
}

// The source is read in full first, so a failure to read it leaves the target untouched.
void copy(const Path& from, const Path& to) { files::write(to, files::read(from)); }

void remove(const Path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) fail("delete", path, error);
}

bool standsInTheWay(const Path& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  // A path that cannot be examined answers false, like a missing one.
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

Path moveAside(const Path& path) {
  const LocalTime time = LocalTime::of(now());
  const std::string dated =
      fmt::format("{}.{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(), time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
  for (int number = 1;; ++number) {
    const Path aside = number == 1 ? dated : fmt::format("{}-{}", dated, number);
    // A name that is taken, even by a dangling link, is never renamed over.
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    // EINVAL is the answer of a file system that does not support RENAME_NOREPLACE. Other errors
    // are final.
    if (errno != EINVAL) failWithErrno("move aside", path);
    // The file system cannot refuse a taken name by itself.
    struct stat taken {};
    // lstat looks at a link itself, so a dangling one counts as taken. Only ENOENT shows that the
    // name is free.
    if (lstat(aside.c_str(), &taken) == 0) continue;
    if (errno != ENOENT) failWithErrno("move aside", path);
    if (rename(path.c_str(), aside.c_str()) != 0) failWithErrno("move aside", path);
    return aside;
  }
}

// A write goes to "NAME.XXXXXX" beside its target first, six letters or digits.
void removeUnfinishedWrites(const Path& path) {
  // For "save.json", "save.json.a1B2c3" matches. "save.json.bak" is too short, and the dated names
  // of moveAside are too long.
  const std::string prefix = path.filename().string() + '.';
  const auto isUnfinished = [&](const std::string& name) {
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::ranges::all_of(std::string_view(name).substr(prefix.size()),
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  };
  std::error_code error;
  std::filesystem::directory_iterator entry(path.parent_path(), error);
  // A folder that cannot be listed ends the loop quietly, and trouble with one file, noted in its
  // own error code, does not keep the others from being looked at.
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored) && isUnfinished(entry->path().filename().string()))
      std::filesystem::remove(entry->path(), ignored);
  }
}

void makeDirectory(const Path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) fail("make the folder", path, error);
}

// LOCK_NB answers at once instead of waiting for the holder. The lock belongs to this opening of
// the folder, so a second FolderLock on it is refused within the same process too.
FolderLock::FolderLock(const Path& folder)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0 || flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  // Read before close can change errno. Only EWOULDBLOCK means that the lock is held; after any
  // other error the folder is simply not locked.
  refused_ = errno == EWOULDBLOCK;
  close(descriptor_);
  descriptor_ = -1;
}

// Closing the folder lets the lock go.
FolderLock::~FolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

TemporaryDirectory::TemporaryDirectory() {
  std::string name = std::filesystem::temp_directory_path() / "tavilune-XXXXXX";
  // mkdtemp writes the letters it chose over the X's, so the name is the real one only after this
  // call.
  if (!mkdtemp(name.data())) failWithErrno("make the folder", name);
  path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
  // A destructor must not throw, so what cannot be deleted stays behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rt::files
