#pragma once

#include <string_view>
#include <vector>

#include "runtime/display/MovieClip.h"

// Operations on whole display subtrees.
class McUtil {
 public:
  static constexpr std::string_view VERSION = "1.1.0";

  McUtil() = delete;

  // The container, if it is a clip, and every clip inside it at any depth.
  static void playAllClips(rt::Sprite& container);
  static void stopAllClips(rt::Sprite& container);
  // Enters clips only, not plain containers. `toFirstFrame` rewinds the direct children alone.
  static void stopAllClipsWithChildren(rt::MovieClip* clip, bool toFirstFrame = false);
  // Stops, hides and empties the clip.
  static void removeChildDontRevive(rt::MovieClip& clip);

  // The object's origin in stage coordinates.
  static rt::Point getGlobalPoint(const rt::DisplayObject& object);

  // Null is ignored.
  static void enableTap(rt::Sprite* container, bool withChildren = true);
  static void disableTap(rt::Sprite* container, bool withChildren = true);
  static void enableTapAll(const std::vector<rt::Sprite*>& containers, bool withChildren = true);
  static void disableTapAll(const std::vector<rt::Sprite*>& containers, bool withChildren = true);
};
