/*
 * Supplies the art folder and the free space for hosts that do not override them.
 */
#include "runtime/system/Host.h"

namespace rt {

std::vector<std::filesystem::path> Host::artFolders() const {
  return {applicationDirectory() / "art"};
}

std::optional<std::uintmax_t> Host::freeSpace(const std::filesystem::path& directory) const {
  std::error_code error;
  const auto space = std::filesystem::space(directory, error);
  if (error) return std::nullopt;
  // What an unprivileged process may use, which can be less than all that is free.
  return space.available;
}

}  // namespace rt
