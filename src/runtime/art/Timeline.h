#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// The parsers in this file throw rt::Error for text that they cannot read; the art loader adds
// the file and the line.

// `data-keys`: how one object's properties run over its timeline.
struct Keyframes {
  enum class Property { X, Y, Rotation, ScaleX, ScaleY, Alpha };
  using Easing = double (*)(double progress);

  struct Key {
    int frame;
    double value;
    Easing easing;
  };
  struct Track {
    Property property;
    std::vector<Key> keys;

    double valueAt(int frame) const;
  };

  static Keyframes parse(std::string_view text, int totalFrames);

  std::vector<Track> tracks;
};

// `data-show`: the frames on which an object exists.
struct FrameSet {
  static FrameSet parse(std::string_view text);
  bool contains(int frame) const;

  std::vector<std::pair<int, int>> ranges;
};

// `data-frames` and the attributes that go with it.
struct Timeline {
  struct Command {
    // Play and Stop first go to `label` or `frame`, if there is one.
    enum class Verb { Play, Stop, Show, Hide, Detach } verb;
    std::string label;
    int frame = 0;
    std::string target;  // A path of names, "parent", or empty for the clip itself.
  };

  void addLabels(std::string_view text);
  void addStops(std::string_view text);
  void addScript(std::string_view text);

  int frames = 1;
  std::map<std::string, int, std::less<>> labels;
  std::multimap<int, Command> commands;
};

}  // namespace rt
