#pragma once

#include <string_view>

#include "runtime/display/MovieClip.h"

namespace rt {

struct TextBlueprint;

// Fills a MovieClip that is being constructed with the art that the current ArtOrder names.
class ClipBuilder {
 public:
  // Takes the order, and gives the clip its blueprint and its place in its parent.
  explicit ClipBuilder(MovieClip& clip);
  // Builds the children.
  void build();

  // Takes the order without using it, so that it cannot reach a later clip.
  static void decline();
  // A new clip of the class registered under that name, or else a plain one.
  static Ref<MovieClip> construct(std::string_view className);

 private:
  static void place(DisplayObject& object, const Placement& placement, MovieClip* parent);

  Ref<DisplayObject> makeChild(const Placement& placement);
  static Ref<DisplayObject> makeText(const TextBlueprint& text);

  MovieClip& clip_;
  MovieClip* timeline_ = nullptr;  // The clip whose playhead the children's keys follow.
};

}  // namespace rt
