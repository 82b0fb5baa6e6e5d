#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A file in the storage folder that holds a series of binary objects.
class MyFile {
 public:
  using Object = std::vector<std::uint8_t>;

  explicit MyFile(std::string fileName) : fileName_(std::move(fileName)) {}

  // Both answer whether the object was written; if not, the file is as it was.
  bool write_new(const Object& obj) const;
  bool write_append(const Object& obj) const;
  // The first object. Nothing when the file is missing or cut short.
  std::optional<Object> read() const;
  void _delete() const;
  bool exists() const;

 private:
  std::string fileName_;
};
