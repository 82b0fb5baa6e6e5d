/*
 * Stores byte objects with a length in front of each, and reads back the first one, reporting
 * failure through a bool or an empty optional.
 */
#include "save/MyFile.h"

#include "runtime/system/Files.h"
#include "save/Attempt.h"

namespace {

namespace files = rt::files;

// An object is its length in four bytes, highest first, and then its bytes.
constexpr std::size_t HEADER_SIZE = 4;

std::string serialised(const MyFile::Object& obj) {
  std::string bytes;
  // An object of 258 bytes gets the header 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(obj.size() >> shift);
  return bytes.append(obj.begin(), obj.end());
}

}  // namespace

bool MyFile::write_new(const Object& obj) const {
  return succeeds([&] { files::write(files::inStorage(fileName_), serialised(obj)); });
}

// Rewrites the whole file with the object at its end; a missing file counts as empty.
bool MyFile::write_append(const Object& obj) const {
  const files::Path path = files::inStorage(fileName_);
  return succeeds(
      [&] { files::write(path, (exists() ? files::read(path) : "") + serialised(obj)); });
}

std::optional<MyFile::Object> MyFile::read() const {
  std::string bytes;
  // A failed read leaves bytes empty, and the size test below turns that into nullopt.
  succeeds([&] { bytes = files::read(files::inStorage(fileName_)); });
  if (bytes.size() < HEADER_SIZE) return std::nullopt;

  std::size_t length = 0;
  // As a signed char, a byte above 127 would turn negative and overwrite the higher bits.
  for (const unsigned char byte : bytes.substr(0, HEADER_SIZE)) length = length << 8 | byte;
  if (bytes.size() - HEADER_SIZE < length) return std::nullopt;
  return Object(bytes.begin() + HEADER_SIZE, bytes.begin() + HEADER_SIZE + length);
}

void MyFile::_delete() const {
  succeeds([this] { files::remove(files::inStorage(fileName_)); });
}

bool MyFile::exists() const { return files::exists(files::inStorage(fileName_)); }
