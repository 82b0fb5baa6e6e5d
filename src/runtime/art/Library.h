#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ArtFile;
class BitmapData;
class SvgPicture;
struct Blueprint;

// The clips and bitmaps of the SVG files under one folder, by class name. A file is read when
// something in it is first asked for. rt::make, rt::makeClip and BitmapData::fromLibrary use the
// library that was created last.
class Library {
 public:
  struct Entry {
    enum class Kind { Clip, Bitmap };

    std::string name;
    Kind kind;
    std::string file;  // Relative to the library's folder.
  };

  // Later folders add to the first; tests keep their own art in one.
  explicit Library(std::vector<std::filesystem::path> folders);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  static Library& current();

  // Both throw UnknownAsset for an unknown name and ArtError for a malformed file.
  std::shared_ptr<const Blueprint> clip(std::string_view name);
  std::shared_ptr<const BitmapData> bitmap(std::string_view name);

  // Reads every file, for tools and checks. Throws ArtError when two files define one name.
  std::vector<Entry> entries();

 private:
  friend class ArtFile;
  friend class BlueprintReader;

  struct Source {
    std::filesystem::path path;
    std::string name;
    std::vector<std::string> words;
    std::unique_ptr<ArtFile> file;
  };

  ArtFile& load(Source& source);
  ArtFile* fileAt(const std::filesystem::path& path);
  ArtFile& fileDefining(std::string_view name, Entry::Kind kind);

  std::vector<Source> sources_;
  std::map<std::string, std::weak_ptr<const Blueprint>, std::less<>> clips_;
  Library* outer_;
};

}  // namespace rt
