#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class ArtFile;
class BitmapData;
struct Blueprint;

// The clips and bitmaps of the SVG files under some folders, by class name. A file is read when
// something in it is asked for, and let go again when nothing uses it. rt::make, rt::makeClip and
// BitmapData::fromLibrary use the library that was created last.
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

  // For the art loader. Null for a path that is not in the library.
  std::shared_ptr<const ArtFile> fileAt(const std::filesystem::path& path);

 private:
  struct Source {
    std::filesystem::path path;
    std::string name;
    std::vector<std::string> words;
    std::optional<std::vector<Entry>> entries;  // Known once the file has been read.
    std::weak_ptr<const ArtFile> file;
  };

  std::shared_ptr<const ArtFile> load(Source& source);
  std::shared_ptr<const ArtFile> fileDefining(std::string_view name, Entry::Kind kind);

  std::vector<Source> sources_;
  std::deque<std::shared_ptr<const ArtFile>> recentFiles_;
  std::map<std::string, std::weak_ptr<const Blueprint>, std::less<>> clips_;
  std::vector<std::string> clipsBeingRead_;
  Library* outer_;
};

}  // namespace rt
