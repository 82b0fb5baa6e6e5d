/*
 * Builds live display objects from a Blueprint. The art is not passed to a clip's constructor;
 * instead an ArtOrder on the stack leaves word in pendingOrder, and the ClipBuilder of the next
 * clip takes it, gives that clip its blueprint and place, and then builds the children. A child
 * that is a clip gets an order of its own in makeChild, so the same path repeats down the tree.
 */
#include "runtime/art/ClipBuilder.h"

#include <algorithm>
#include <utility>

#include "runtime/art/Blueprint.h"
#include "runtime/art/Library.h"
#include "runtime/display/Shape.h"

namespace rt {
namespace {

ArtOrder* pendingOrder = nullptr;

}  // namespace

// An order made while another still waits sets that one aside, and the destructor puts it back, so
// orders must end in the reverse order of their making.
ArtOrder::ArtOrder(const std::type_info& clipClass)
    : clipClass_(&clipClass), outer_(std::exchange(pendingOrder, this)) {}

ArtOrder::ArtOrder(std::shared_ptr<const Blueprint> blueprint, const Placement* placement,
                   MovieClip* parent, MovieClip* timeline)
    : blueprint_(std::move(blueprint)),
      placement_(placement),
      parent_(parent),
      timeline_(timeline),
      outer_(std::exchange(pendingOrder, this)) {}

ArtOrder::~ArtOrder() { pendingOrder = outer_; }

ClipClassRegistry::ClipClassRegistry(const std::type_info& type, Constructor constructor) {
  constructors().emplace(className(type), constructor);
}

bool ClipClassRegistry::has(std::string_view name) { return constructors().contains(name); }

std::map<std::string, ClipClassRegistry::Constructor, std::less<>>&
ClipClassRegistry::constructors() {
  // Built on first use, so a registration made during the static initialisation of another file
  // finds it ready.
  static std::map<std::string, Constructor, std::less<>> registered;
  return registered;
}

ClipBuilder::ClipBuilder(MovieClip& clip) : clip_(clip) {
  // Taken at once, so that no other clip made during this one's construction can pick it up.
  const ArtOrder* order = std::exchange(pendingOrder, nullptr);
  if (order && order->blueprint_) {
    clip.blueprint_ = order->blueprint_;
    timeline_ = order->timeline_;
  } else if (order && *order->clipClass_ != typeid(MovieClip)) {
    // Without a blueprint the class itself names the art, so making such a clip directly looks it
    // up in the library; a plain MovieClip gets an empty blueprint.
    clip.blueprint_ = Library::current().clip(className(*order->clipClass_));
  } else {
    clip.blueprint_ = Blueprint::empty();
  }

  const Blueprint& blueprint = *clip.blueprint_;
  // The clip's own timeline replaces the one passed down, so children follow the nearest.
  if (blueprint.hasTimeline) timeline_ = &clip;
  clip.currentFrame_ = blueprint.startFrame;
  clip.clipRegion_ = blueprint.clipRegion;
  clip.declaredBounds_ = blueprint.bounds;
  // The class's constructor sees the clip as placed, and what it changes stays changed.
  if (const Placement* placement = order ? order->placement_ : nullptr) {
    place(clip, *placement, order->parent_);
    clip.partOfParent_ = placement->name.empty() && placement->className.empty();
    if (placement->startFrame > 0) clip.currentFrame_ = placement->startFrame;
  }
}

void ClipBuilder::decline() { pendingOrder = nullptr; }

Ref<MovieClip> ClipBuilder::construct(std::string_view className) {
  const auto& constructors = ClipClassRegistry::constructors();
  const auto found = constructors.find(className);
  return found != constructors.end() ? found->second() : Ref<MovieClip>::adopt(new MovieClip);
}

void ClipBuilder::build() {
  std::vector<std::pair<Ref<DisplayObject>, const Placement*>> masked;
  for (const Placement& placement : clip_.blueprint_->children) {
    // A child joins the list only once it is whole, in case its constructor throws, and not at all
    // if its first frame has detached it.
    const Ref<DisplayObject> child = makeChild(placement);
    if (child->parent_ == &clip_) clip_.addChild(*child);
    if (!placement.name.empty()) clip_.namedChildren_.emplace(placement.name, child);
    // timeline_ is set by now, because the reader refuses data-keys and data-show without
    // data-frames above them.
    if (placement.followsTimeline()) timeline_->followers_.push_back({child, &placement});
    if (!placement.maskName.empty()) masked.emplace_back(child, &placement);
  }
  // Masks wait until the children are all named, since a mask may come later in the list than the
  // child it covers.
  for (const auto& [child, placement] : masked) {
    child->setMask(&clip_.child<DisplayObject>(placement->maskName));
  }
}

void ClipBuilder::place(DisplayObject& object, const Placement& placement, MovieClip* parent) {
  object.parent_ = parent;
  object.setName(placement.name);
  object.setPose(placement.pose);
  object.setAlpha(placement.alpha);
  object.setVisible(placement.visible);
}

Ref<DisplayObject> ClipBuilder::makeChild(const Placement& placement) {
  if (const auto* blueprint = std::get_if<std::shared_ptr<const Blueprint>>(&placement.content)) {
    // The order has the new clip's own ClipBuilder place it. Placing it again after construct, as
    // is done for shapes and texts below, would undo what the class's constructor changed.
    const ArtOrder order(*blueprint, &placement, &clip_, timeline_);
    return construct(placement.className);
  }
  const auto* text = std::get_if<TextBlueprint>(&placement.content);
  const Ref<DisplayObject> child =
      text ? makeText(*text)
           : Ref<DisplayObject>(
                 make<Shape>(std::get<std::shared_ptr<const Picture>>(placement.content)));
  place(*child, placement, &clip_);
  return child;
}

Ref<DisplayObject> ClipBuilder::makeText(const TextBlueprint& text) {
  const auto field = make<TextField>(text.format);
  field->setText(text.text);
  field->setBoxSize(text.width, text.height);
  field->setWordWrap(text.wrap);
  field->setInput(text.inputLimit.has_value());
  field->setMaxChars(text.inputLimit.value_or(0));
  return field;
}

}  // namespace rt
