/*
 * Turns the short texts that describe an animation into key tracks, frame sets, labels and
 * commands, and works out a track's value at a frame. Most texts are statements parted by
 * semicolons, split into words by `statements`; faulty ones throw an Error. A timeline's `frames`
 * must be set before its texts are added, as it limits the frame numbers, and its labels must come
 * before the scripts that jump to them.
 */
#include "runtime/art/Timeline.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/art/Words.h"
#include "runtime/core/Error.h"

namespace rt {
namespace {

using Property = Keyframes::Property;
using Verb = Timeline::Command::Verb;

// The limit for frames whose timeline is not known here.
constexpr int ANY_FRAME = std::numeric_limits<int>::max();

double linear(double t) { return t; }

// Runs backwards before it sets off: at 0.5 it is about -0.09, and at 1 exactly 1.
double backIn(double t) { return t * t * (2.70158 * t - 1.70158); }

// A fall and three ever smaller hops, each a parabola of the same gravity.
double bounce(double t) {
  // Each parabola is lowest at `peak`, at 1 - `height`, and neighbours meet at 1, the floor. The
  // minimum therefore changes hops at each landing, the first at t = 1 / 2.75.
  const auto hop = [t](double peak, double height) {
    return std::pow(2.75 * t - peak, 2) + 1 - height;
  };
  return std::min({hop(0, 1), hop(1.5, 0.25), hop(2.25, 0.0625), hop(2.625, 0.015625)});
}

// Each takes the progress from 0 to 1 between two keys. "step" stays at 0, so the old value holds
// until the next key's own frame.
const std::map<std::string_view, Keyframes::Easing> EASINGS{
    {"linear", linear},
    {"ease-in", [](double t) { return t * t; }},
    {"ease-out", [](double t) { return t * (2 - t); }},
    {"ease-in-out", [](double t) { return (1 - std::cos(t * std::numbers::pi)) / 2; }},
    {"back-in", backIn},
    {"back-out", [](double t) { return 1 - backIn(1 - t); }},
    {"bounce", bounce},
    {"elastic",
     [](double t) { return 1 - std::exp2(-8 * t) * std::cos(t * 5.5 * std::numbers::pi); }},
    {"step", [](double) { return 0.0; }},
};

// A multimap, because "scale" sets two tracks at once.
const std::multimap<std::string_view, Property> PROPERTIES{
    {"x", Property::X},           {"y", Property::Y},          {"rotate", Property::Rotation},
    {"scale", Property::ScaleX},  {"scale", Property::ScaleY}, {"scaleX", Property::ScaleX},
    {"scaleY", Property::ScaleY}, {"alpha", Property::Alpha},
};

const std::map<std::string_view, Verb> VERBS{
    {"play", Verb::Play}, {"stop", Verb::Stop}, {"goto", Verb::Play},     {"hold", Verb::Stop},
    {"show", Verb::Show}, {"hide", Verb::Hide}, {"detach", Verb::Detach},
};

// The words of each part between semicolons.
std::vector<std::vector<std::string_view>> statements(std::string_view text) {
  std::vector<std::vector<std::string_view>> result;
  for (const std::string_view part : splitWords(text, ";")) {
    // Blank parts are dropped, so a closing semicolon does no harm and each statement has a first
    // word. The words are views into `text`, which must outlive them.
    if (auto words = splitWords(part); !words.empty()) result.push_back(std::move(words));
  }
  return result;
}

void addKey(std::vector<Keyframes::Track>& tracks, Property property, const Keyframes::Key& key) {
  auto track = std::ranges::find(tracks, property, &Keyframes::Track::property);
  if (track == tracks.end()) track = tracks.insert(track, {property});
  // Frames must rise strictly within a track, though not across tracks. `valueAt` bisects the keys
  // and divides by the distance between two of them.
  if (!track->keys.empty() && track->keys.back().frame >= key.frame) {
    throw Error(fmt::format("the key at frame {} is out of order", key.frame));
  }
  track->keys.push_back(key);
}

}  // namespace

// Needs at least one key, which `addKey` sees to. Before the first key and after the last, the
// value of that key holds.
double Keyframes::Track::valueAt(int frame) const {
  const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
  if (next == keys.begin()) return next->value;
  const Key& from = *std::prev(next);
  if (next == keys.end() || from.frame == frame) return from.value;
  // The easing is that of the key being approached. From 0 at frame 10 to 100 at frame 20, frame
  // 15 gives 50 if the later key is linear and 25 if it is "ease-in".
  const double progress = static_cast<double>(frame - from.frame) / (next->frame - from.frame);
  return from.value + (next->value - from.value) * next->easing(progress);
}

Keyframes Keyframes::parse(std::string_view text, int totalFrames) {
  Keyframes result;
  for (const auto& words : statements(text)) {
    const int frame = parseFrame(words.front(), totalFrames + 1);
    // An easing counts for the properties after it in the same statement: "5 x 10 ease-in y 20"
    // eases y and leaves x linear.
    Easing easing = linear;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (const auto named = EASINGS.find(words[i]); named != EASINGS.end()) {
        easing = named->second;
        continue;
      }
      const auto [first, last] = PROPERTIES.equal_range(words[i]);
      if (first == last) throw Error(fmt::format("'{}' is no property or easing", words[i]));
      if (++i == words.size()) throw Error(fmt::format("'{}' lacks its value", words.back()));
      for (auto entry = first; entry != last; ++entry) {
        addKey(result.tracks, entry->second, {frame, parseNumber(words[i]), easing});
      }
    }
  }
  return result;
}

FrameSet FrameSet::parse(std::string_view text) {
  FrameSet set;
  for (const std::string_view word : splitWords(text)) {
    const std::size_t dash = word.find('-');
    const int first = parseFrame(word.substr(0, dash), ANY_FRAME);
    // "7" is one frame, "5-8" includes both ends, and "12-" has no end.
    const int last = dash == word.npos     ? first
                     : word.ends_with('-') ? ANY_FRAME
                                           : parseFrame(word.substr(dash + 1), ANY_FRAME);
    set.ranges.emplace_back(first, last);
  }
  return set;
}

bool FrameSet::contains(int frame) const {
  return std::ranges::any_of(
      ranges, [frame](const auto& range) { return frame >= range.first && frame <= range.second; });
}

void Timeline::addLabels(std::string_view text) {
  for (const auto& words : statements(text)) {
    if (words.size() != 2) throw Error("a label is a name and a frame, and ';' parts the labels");
    labels.emplace(words[0], parseFrame(words[1], frames));
  }
}

void Timeline::addStops(std::string_view text) {
  for (const std::string_view word : splitWords(text)) {
    commands.emplace(parseFrame(word, frames), Command{Verb::Stop});
  }
}

void Timeline::addScript(std::string_view text) {
  for (const auto& words : statements(text)) {
    const auto verb = words.size() > 1 ? VERBS.find(words[1]) : VERBS.end();
    if (verb == VERBS.end()) throw Error(fmt::format("frame {} has no known command", words[0]));
    const bool jumps = words[1] == "goto" || words[1] == "hold";
    // "goto" and "hold" name their destination before the optional target: "12 goto 5 door"
    // against "12 play door".
    const std::size_t targetAt = jumps ? 3 : 2;
    if (words.size() < targetAt || words.size() > targetAt + 1) {
      throw Error(
          fmt::format("'{}' on frame {} has the wrong number of words", words[1], words[0]));
    }

    Command command{verb->second};
    if (words.size() > targetAt) command.target = words[targetAt];
    if (jumps && std::isdigit(static_cast<unsigned char>(words[2].front()))) {
      // The target must be known by now. With one, the frame lies in another timeline, so this
      // one's length is no limit; a label there cannot be checked either.
      command.frame = parseFrame(words[2], command.target.empty() ? frames : ANY_FRAME);
    } else if (jumps) {
      command.label = words[2];
      if (command.target.empty() && !labels.contains(command.label)) {
        throw Error(fmt::format("no label '{}'", command.label));
      }
    }
    commands.emplace(parseFrame(words[0], frames), std::move(command));
  }
}

}  // namespace rt
