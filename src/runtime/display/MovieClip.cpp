/*
 * Builds a clip from its art and moves its playhead. Both a goto and the tick of advanceAll end in
 * arriveAt, which poses the followers, runs the art's commands for the frame and then the script
 * added in code. Those may jump this clip or others, so arrivals nest. A depth counter shared by
 * all clips stops endless chains, and a shared tick counter keeps a clip from being moved on in
 * the tick in which it arrived at its frame.
 */
#include "runtime/display/MovieClip.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/art/Blueprint.h"
#include "runtime/art/ClipBuilder.h"
#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/display/Changes.h"

namespace rt {
namespace {

// Counts arrivals nested across all clips, so two clips that keep sending each other on are caught
// too. The 65th level throws.
constexpr int DEEPEST_SCRIPT_NESTING = 64;

unsigned long currentTick = 0;
int scriptNesting = 0;

// Every clip of more than one frame, oldest first.
std::vector<WeakRef<MovieClip>>& timelines() {
  // The references are weak, so being listed does not keep a clip alive.
  static std::vector<WeakRef<MovieClip>> clips;
  return clips;
}

// Lowers the count when a script throws, too.
class NestedScript {
 public:
  NestedScript() { ++scriptNesting; }
  ~NestedScript() { --scriptNesting; }
};

}  // namespace

MovieClip::MovieClip() : arrivedInTick_(currentTick) {
  ClipBuilder builder(*this);
  // Listed before build(), so clips made during it come later in the list and advance after this
  // one. The blueprint must already be set here, since totalFrames() reads it.
  if (totalFrames() > 1) timelines().emplace_back(this);
  builder.build();
  poseFollowers();
  // Leaves moved_ false unless a command jumps this clip, so addFrameScript can still run a script
  // for frame 1 at once.
  runArtScript(currentFrame_);
}

// The empty blueprint lets the other methods read blueprint_ without a null check. The clip is not
// listed in timelines(), so it never advances.
MovieClip::MovieClip(WithoutArt) : blueprint_(Blueprint::empty()) { ClipBuilder::decline(); }

MovieClip::~MovieClip() = default;

DisplayObject* MovieClip::findChild(std::string_view path) const {
  // Each call resolves one name: "a.b.c" finds "a" here and asks it for "b.c".
  const std::size_t dot = path.find('.');
  const std::string_view name = path.substr(0, dot);
  DisplayObject* found = nullptr;
  // Children named in the art win over those added in code, and are found even when detached.
  if (const auto placed = namedChildren_.find(name); placed != namedChildren_.end()) {
    found = placed->second.get();
  } else if (const auto added = std::ranges::find_if(
                 children(), [name](const auto& child) { return child->name() == name; });
             added != children().end()) {
    found = added->get();
  }
  if (dot == path.npos) return found;
  const auto* inner = dynamic_cast<const MovieClip*>(found);
  return inner ? inner->findChild(path.substr(dot + 1)) : nullptr;
}

void MovieClip::throwMissingChild(std::string_view path, const std::type_info& type) const {
  // Looks again to tell a child of the wrong type from one that is missing.
  throw ArtError(findChild(path) ? fmt::format("{}: child '{}' is no {}", blueprint_->origin, path,
                                               className(type))
                                 : fmt::format("{}: no child '{}'", blueprint_->origin, path));
}

int MovieClip::totalFrames() const { return blueprint_->timeline.frames; }

bool MovieClip::hasLabel(std::string_view label) const {
  return blueprint_->timeline.labels.contains(label);
}

int MovieClip::frameOf(std::string_view label) const {
  if (!hasLabel(label)) throw ArtError(fmt::format("{}: no label '{}'", blueprint_->origin, label));
  return blueprint_->timeline.labels.find(label)->second;
}

const std::string& MovieClip::symbolName() const { return blueprint_->symbol; }

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
  if (frame < 1 || frame > totalFrames()) {
    throw ArtError(fmt::format("{}: no frame {} for a script", blueprint_->origin, frame));
  }
  scripts_[frame] = script;
  // Runs the parameter, not the stored copy, so the script may replace itself.
  if (frame == currentFrame_ && !moved_) script();
}

void MovieClip::jump(int frame, Then then) {
  // Set before the arrival, so a play() or stop() in the frame's scripts has the last word.
  playing_ = then == Then::Play;
  arriveAt(std::clamp(frame, 1, totalFrames()));
}

void MovieClip::arriveAt(int frame) {
  const DispatchScope scope;  // A script may detach this clip from its last owner.
  const NestedScript nested;
  if (scriptNesting > DEEPEST_SCRIPT_NESTING) {
    throw ArtError(fmt::format("{}: the script of frame {} never ends", blueprint_->origin, frame));
  }
  // All state is in place before any script runs, so a script that reads the frame or jumps on
  // finds the clip already arrived.
  currentFrame_ = frame;
  moved_ = true;
  arrivedInTick_ = currentTick;
  poseFollowers();
  runArtScript(frame);
  // Looked up by `frame`, since the art's script may have changed currentFrame_.
  if (const auto found = scripts_.find(frame); found != scripts_.end()) {
    const auto script = found->second;  // It may replace itself.
    script();
  }
}

void MovieClip::poseFollowers() {
  using Property = Keyframes::Property;
  // A clip that cannot be seen, such as a hidden button that glows, changes nothing on the screen
  // until it can be, and becoming seen is counted.
  const std::optional<Changes::Unseen> unseen =
      mayShow() ? std::nullopt : std::optional<Changes::Unseen>(std::in_place);
  for (const auto& [object, placement] : followers_) {
    if (placement->frames)
      Changes::set(object->present_, placement->frames->contains(currentFrame_));
    // Values build on the placed pose, not on the current one, so they do not add up from frame to
    // frame. Properties without a track keep what code has set.
    const Pose& placed = placement->pose;
    for (const Keyframes::Track& track : placement->keys.tracks) {
      const double value = track.valueAt(currentFrame_);
      // Position and rotation are offsets, scale is a factor and alpha is absolute: placed at x
      // 100 with scale 2, values of -20 and 0.5 give 80 and 1.
      switch (track.property) {
        case Property::X: object->setX(placed.x + value); break;
        case Property::Y: object->setY(placed.y + value); break;
        case Property::Rotation: object->setRotation(placed.rotation + value); break;
        case Property::ScaleX: object->setScaleX(placed.scaleX * value); break;
        case Property::ScaleY: object->setScaleY(placed.scaleY * value); break;
        case Property::Alpha: object->setAlpha(std::clamp(value, 0.0, 1.0)); break;
      }
    }
  }
}

void MovieClip::runArtScript(int frame) {
  using Verb = Timeline::Command::Verb;
  const auto [first, last] = blueprint_->timeline.commands.equal_range(frame);
  for (auto entry = first; entry != last; ++entry) {
    const Timeline::Command& command = entry->second;
    // No target means this clip. A parent that is absent or no T gives null and the command is
    // skipped, while a missing named child throws.
    const auto subject = [&]<class T>(T* self) -> T* {
      if (command.target.empty()) return self;
      return command.target == "parent" ? dynamic_cast<T*>(parent()) : &child<T>(command.target);
    };
    if (command.verb == Verb::Show || command.verb == Verb::Hide || command.verb == Verb::Detach) {
      DisplayObject* object = subject(static_cast<DisplayObject*>(this));
      if (!object) continue;
      if (command.verb == Verb::Detach) {
        object->removeFromParent();
      } else {
        object->setVisible(command.verb == Verb::Show);
      }
    } else if (MovieClip* clip = subject(this)) {
      const Then then = command.verb == Verb::Play ? Then::Play : Then::Stop;
      // A label wins over a frame number.
      if (!command.label.empty()) {
        clip->jump(clip->frameOf(command.label), then);
      } else if (command.frame > 0) {
        clip->jump(command.frame, then);
      } else {
        // With neither, only the playing state changes, and the current frame's scripts do not run
        // again.
        clip->playing_ = then == Then::Play;
      }
    }
  }
}

void MovieClip::advanceAll() {
  const DispatchScope scope;
  // Raised first, so that arrivals from the last tick no longer hold a clip back.
  ++currentTick;
  // Done before the walk, since erasing during it would shift the indices.
  std::erase_if(timelines(), [](const auto& clip) { return !clip; });
  // By index, since a script may build clips. One that a script has just built or moved shows
  // that frame first.
  for (std::size_t i = 0; i < timelines().size(); ++i) {
    MovieClip* clip = timelines()[i].get();
    if (clip && clip->playing_ && clip->arrivedInTick_ != currentTick) {
      // Wraps round to the first frame: of 5 frames, 4 leads to 5 and 5 to 1.
      clip->arriveAt(clip->currentFrame_ % clip->totalFrames() + 1);
    }
  }
}

Ref<MovieClip> makeClip(std::string_view symbol) {
  // Must stay alive until construct() returns, since the clip's constructor takes its art from it.
  const ArtOrder order(Library::current().clip(symbol), nullptr, nullptr, nullptr);
  return ClipBuilder::construct(symbol);
}

}  // namespace rt
