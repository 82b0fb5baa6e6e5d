#include "runtime/system/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <glib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/core/Error.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"

namespace rt::files {
namespace {

[[noreturn]] void fail(std::string_view action, const Path& path, std::string_view reason) {
  throw Error(fmt::format("cannot {} {}: {}", action, path.string(), reason));
}

// GLib's message names the file already.
[[noreturn]] void fail(GError* error) {
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
  throw Error(owned->message);
}

}  // namespace

Path inApplication(std::string_view relativePath) {
  return Runtime::current().host().applicationDirectory() / relativePath;
}

Path inStorage(std::string_view relativePath) {
  return Runtime::current().host().storageDirectory() / relativePath;
}

Path executableDirectory() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

Path shippedAssets() {
  const Path assets = executableDirectory() / "assets";
  if (!files::exists(assets)) throw Error("the assets are missing: there is no " + assets.string());
  return assets;
}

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
  return std::chrono::file_clock::to_sys(time);
}

std::string read(const Path& path) {
  char* bytes = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &bytes, &length, &error)) fail(error);
  const std::unique_ptr<char, decltype(&g_free)> owned(bytes, g_free);
  return {bytes, length};
}

void write(const Path& path, std::string_view bytes) {
  GError* error = nullptr;
  // Left to itself GLib syncs only a file that replaces one with something in it.
  const auto flags =
      GFileSetContentsFlags(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the size goes with it.
  if (!g_file_set_contents_full(path.c_str(), bytes.data(), std::ssize(bytes), flags, 0666,
                                &error)) {
    fail(error);
  }
}

void copy(const Path& from, const Path& to) { files::write(to, files::read(from)); }

void remove(const Path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) fail("delete", path, error.message());
}

// A write goes to "NAME.XXXXXX" beside its target first, six letters or digits.
void removeUnfinishedWrites(const Path& path) {
  const std::string prefix = path.filename().string() + '.';
  const auto isUnfinished = [&](const std::string& name) {
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::ranges::all_of(std::string_view(name).substr(prefix.size()),
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  };
  std::error_code error;
  std::filesystem::directory_iterator entry(path.parent_path(), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_regular_file(ignored) && isUnfinished(entry->path().filename().string()))
      std::filesystem::remove(entry->path(), ignored);
  }
}

void makeDirectory(const Path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) fail("make the folder", path, error.message());
}

FolderLock::FolderLock(const Path& folder)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0 || flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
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
  if (!mkdtemp(name.data())) fail("make the folder", name, std::strerror(errno));
  path_ = name;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rt::files
