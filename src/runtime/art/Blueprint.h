#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/art/Timeline.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/TextField.h"

namespace rt {

class Picture;
struct Blueprint;

struct TextBlueprint {
  TextFormat format;
  std::string text;
  double width = 0;
  double height = 0;
  bool wrap = false;
  std::optional<int> inputLimit;
};

// One child as the art places it.
struct Placement {
  std::variant<std::shared_ptr<const Picture>, std::shared_ptr<const Blueprint>, TextBlueprint>
      content;
  std::string name;
  std::string className;
  std::string maskName;
  Pose pose;
  double alpha = 1;
  bool visible = true;
  int startFrame = 0;  // 0 leaves it to the clip.
  Keyframes keys;
  std::optional<FrameSet> frames;

  bool followsTimeline() const { return frames || !keys.tracks.empty(); }
};

// A clip as read from its file: what every instance of it is built from, and shares.
struct Blueprint {
  static std::shared_ptr<const Blueprint> empty() {
    return std::make_shared<Blueprint>(Blueprint{.origin = "a clip without art"});
  }

  std::string symbol;
  std::string origin;  // File, line and name, for messages.
  bool hasTimeline = false;
  Timeline timeline;
  int startFrame = 1;
  std::vector<Placement> children;
  std::shared_ptr<const Picture> clipRegion;
  std::optional<Rect> bounds;
};

}  // namespace rt
