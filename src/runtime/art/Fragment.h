#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/ArtFile.h"

namespace rt {

// The presentation attributes that an element takes over from its ancestors.
class Inheritance {
 public:
  // What the ancestors in the element's own file hand down to it.
  static Inheritance above(const Element& element);

  Inheritance with(const Element& element) const;
  // The element that sets the attribute, or null.
  const Element* source(std::string_view attribute) const;
  std::string_view text(const char* attribute) const;
  const std::map<std::string_view, Element>& sources() const { return sources_; }

 private:
  std::map<std::string_view, Element> sources_;
};

// Some neighbouring elements, cut out of their file to be drawn on their own.
struct Fragment {
  enum class Role {
    Art,
    Content,  // One element whose placement, opacity and clipping belong to its display object.
    Region,   // The children of a <clipPath>, of which only the geometry counts.
  };
  // What a document made from the fragment is for.
  enum class Purpose {
    Paint,
    Silhouette,  // Opaque, and without glows.
    Bounds,      // Like Silhouette, with a clipped element standing for its clipping path.
    Ink,         // Like Bounds, with the glows.
  };

  // A whole SVG document of that size in pixels, with every part that the elements refer to.
  std::string document(Purpose purpose, const Matrix& toPixels, int width, int height) const;

  std::vector<Element> elements;
  Inheritance inherited;
  Matrix matrix;
  Role role = Role::Art;
  bool glow = false;  // All of it lies inside a `data-glow`.
};

}  // namespace rt
