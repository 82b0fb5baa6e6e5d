/*
 * Lists the .svg files of some folders by path, and reads one when a name or path in it is asked
 * for. `clip` and `bitmap` find their file through `fileDefining`, which parses the likeliest
 * files first. Parsing goes through `load`, which also notes what each file defines, so later
 * searches can skip the reading. Blueprints and parsed files are cached by weak pointer, with a
 * short queue that holds the latest files. Libraries nest: a new one becomes the current one and
 * its destructor brings back the one before, so they must end in reverse order of creation.
 */
#include "runtime/art/Library.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

#include "runtime/art/ArtFile.h"
#include "runtime/art/BlueprintReader.h"
#include "runtime/art/SvgPicture.h"
#include "runtime/art/Words.h"
#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"

namespace rt {
namespace {

// Files that nothing uses are kept a little, for a screen that makes and drops the objects of one
// file in turn. Few, for a parsed file takes some three times its size and is read again in
// tens of microseconds; sixteen kept all the files of a theme's boxes, read for its select
// screen, long after it.
constexpr std::size_t RECENT_FILES = 4;

Library* currentLibrary = nullptr;

std::string lowered(std::string_view text) {
  std::string result(text);
  // `std::tolower` is undefined for negative values, hence the unsigned parameter.
  std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
  return result;
}

std::string readText(const std::filesystem::path& path, std::string_view name) {
  std::ostringstream text;
  // Inserting a buffer that yields no characters sets the failbit, so this one test catches an
  // unopened file and an empty one alike.
  if (!(text << std::ifstream(path, std::ios::binary).rdbuf())) {
    throw ArtError(fmt::format("{}: cannot be read, or is empty", name));
  }
  return std::move(text).str();
}

}  // namespace

Library::Library(std::vector<std::filesystem::path> folders) : outer_(currentLibrary) {
  namespace fs = std::filesystem;
  for (const fs::path& folder : folders) {
    std::error_code error;
    const fs::recursive_directory_iterator files(folder, error);
    if (error) throw Error(fmt::format("cannot read {}: {}", folder.string(), error.message()));
    for (const fs::directory_entry& file : files) {
      if (file.path().extension() != ".svg") continue;
      Source source{file.path().lexically_normal(),
                    file.path().lexically_relative(folder).generic_string()};
      const std::string stem = lowered(fs::path(source.name).replace_extension().string());
      // "ui/main-menu.svg" gives "ui", "main" and "menu", which `fileDefining` compares with the
      // name it seeks.
      for (const std::string_view word : splitWords(stem, "/-_")) source.words.emplace_back(word);
      sources_.push_back(std::move(source));
    }
  }
  // `fileAt` searches by bisection and needs this order. It also settles which of two equally
  // likely files is tried first.
  std::ranges::sort(sources_, {}, &Source::path);
  currentLibrary = this;
}

Library::~Library() { currentLibrary = outer_; }

Library& Library::current() {
  if (!currentLibrary) throw Error("there is no art library");
  return *currentLibrary;
}

std::shared_ptr<const Blueprint> Library::clip(std::string_view name) {
  if (const auto known = clips_.find(name); known != clips_.end()) {
    // The pointer has expired if nobody holds the blueprint any more; then it is read afresh and
    // the entry overwritten.
    if (auto blueprint = known->second.lock()) return blueprint;
  }
  const auto file = fileDefining(name, Entry::Kind::Clip);
  // Reading a blueprint can ask for the clips inside it. If A holds B and B holds A, the second
  // request for A finds it still in this list and stops the endless descent.
  if (std::ranges::count(clipsBeingRead_, name) > 0) {
    throw ArtError(fmt::format("{}: the clip '{}' contains itself", file->name(), name));
  }
  clipsBeingRead_.emplace_back(name);
  try {
    const auto blueprint = readBlueprint({file, file->clip(name)});
    clipsBeingRead_.pop_back();
    clips_[std::string(name)] = blueprint;
    return blueprint;
  } catch (...) {
    clipsBeingRead_.pop_back();
    throw;
  }
}

std::shared_ptr<const BitmapData> Library::bitmap(std::string_view name) {
  const auto file = fileDefining(name, Entry::Kind::Bitmap);
  return std::make_shared<BitmapData>(
      std::make_shared<SymbolPicture>(Element{file, file->byId(name)}));
}

std::vector<Library::Entry> Library::entries() {
  std::vector<Entry> all;
  for (Source& source : sources_) {
    load(source)->checkReferences();
    all.insert(all.end(), source.entries->begin(), source.entries->end());
  }
  // Being stable, the sort leaves equal names in path order. A clip and a bitmap of one name count
  // as twins too.
  std::ranges::stable_sort(all, {}, &Entry::name);
  if (const auto twin = std::ranges::adjacent_find(all, {}, &Entry::name); twin != all.end()) {
    throw ArtError(fmt::format("'{}' is defined in both {} and {}", twin->name, twin->file,
                               std::next(twin)->file));
  }
  return all;
}

std::shared_ptr<const ArtFile> Library::fileAt(const std::filesystem::path& path) {
  const std::filesystem::path wanted = path.lexically_normal();
  const auto source = std::ranges::lower_bound(sources_, wanted, {}, &Source::path);
  return source != sources_.end() && source->path == wanted ? load(*source) : nullptr;
}

std::shared_ptr<const ArtFile> Library::load(Source& source) {
  auto file = source.file.lock();
  if (!file) {
    file = std::make_shared<ArtFile>(source.path, source.name, readText(source.path, source.name));
    source.file = file;
    // These outlive the parsed file, so a name once seen is found again without searching texts.
    source.entries = file->entries();
  }
  // Moves the file to the young end. After A, B, C, D, A, a fifth file E pushes out B, not A.
  std::erase(recentFiles_, file);
  recentFiles_.push_back(file);
  if (recentFiles_.size() > RECENT_FILES) recentFiles_.pop_front();
  return file;
}

std::shared_ptr<const ArtFile> Library::fileDefining(std::string_view name, Entry::Kind kind) {
  const auto defines = [&](const Source& source) {
    return source.entries && std::ranges::any_of(*source.entries, [&](const Entry& entry) {
             return entry.name == name && entry.kind == kind;
           });
  };
  if (const auto known = std::ranges::find_if(sources_, defines); known != sources_.end()) {
    return load(*known);
  }

  const std::string wanted = lowered(name);
  // Best match first: for "MainMenuButton", "main-menu.svg" scores 4 + 4 = 8 and "shop.svg" 0.
  std::multimap<std::size_t, Source*, std::greater<>> byLikeness;
  for (Source& source : sources_) {
    std::size_t likeness = 0;
    for (const std::string& word : source.words) {
      if (wanted.find(word) != wanted.npos) likeness += word.size();
    }
    if (!source.entries) byLikeness.emplace(likeness, &source);
  }
  const std::string quoted = fmt::format("\"{}\"", name);
  for (const auto& [likeness, source] : byLikeness) {
    // A file that never mentions the name is not parsed, so its faults stay its own.
    if (readText(source->path, source->name).find(quoted) == std::string::npos) continue;
    // `load` must come first, for it fills the entries that `defines` looks at. The quoted name
    // may have been a mere reference.
    if (auto file = load(*source); defines(*source)) return file;
  }
  throw UnknownAsset(fmt::format("the art library has no {} '{}'",
                                 kind == Entry::Kind::Clip ? "clip" : "bitmap", name));
}

}  // namespace rt
