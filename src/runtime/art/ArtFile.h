#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/core/Geometry.h"

namespace rt {

// An element together with the file that holds it and gives its references their meaning.
struct Element {
  std::shared_ptr<const ArtFile> file;
  pugi::xml_node node;

  bool is(std::string_view tag) const { return node.name() == tag; }
  bool has(const char* attribute) const { return !node.attribute(attribute).empty(); }
  std::string_view text(const char* attribute) const { return node.attribute(attribute).value(); }
  double number(const char* attribute, double otherwise = 0) const;
  std::vector<Element> children() const;

  // The `transform` attribute, and after it a <use>'s x and y.
  Matrix placement() const;
  // A <symbol>'s declared size.
  Rect symbolArea() const;
  // What a <use> shows.
  Element target() const;
  // What "#id" or "other.svg#id" names, seen from here.
  Element resolve(std::string_view reference) const;

  // "stages/star/push.svg:12"
  std::string where() const;
  [[noreturn]] void fail(std::string_view message) const;

  // Runs a reader of attribute values, and says where the art is wrong if it fails.
  template <class Read>
  auto reading(std::string_view attribute, Read read) const {
    try {
      return read();
    } catch (const Error& error) {
      fail(std::string(attribute) + ": " + error.what());
    }
  }
};

// The reference inside "url(...)", if the value has one.
std::optional<std::string_view> urlIn(std::string_view value);

// One parsed SVG file. The constructor throws ArtError if it is malformed.
class ArtFile : public std::enable_shared_from_this<ArtFile> {
 public:
  ArtFile(std::filesystem::path path, std::string name, std::string_view text);

  const std::filesystem::path& path() const { return path_; }
  const std::string& name() const { return name_; }
  std::vector<Library::Entry> entries() const;

  // Both give an empty node for a name that the file lacks.
  pugi::xml_node byId(std::string_view id) const;
  pugi::xml_node clip(std::string_view symbol) const;

  // Throws ArtError for the first reference that leads nowhere. This reads the files referred to.
  void checkReferences() const;
  std::string where(std::ptrdiff_t offset) const;

 private:
  using Index = std::unordered_map<std::string_view, pugi::xml_node>;

  void index(pugi::xml_node node);

  std::filesystem::path path_;
  std::string name_;
  pugi::xml_document document_;
  std::vector<std::ptrdiff_t> lineEnds_;
  Index ids_;
  Index clips_;
  mutable bool referencesChecked_ = false;
};

}  // namespace rt
