#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/ClassName.h"
#include "runtime/display/Sprite.h"

namespace rt {

struct Blueprint;
struct Placement;

// A container built from art, with a timeline of frames numbered from 1.
//
// A subclass is bound to its art by its name: `rt::make<TitleScene>()` builds the library's
// `data-symbol="TitleScene"`. The named children exist before the subclass's members are
// initialised and live as long as the clip does, in or out of the tree, so plain references hold
// them:
//
//     rt::MovieClip& startBtn = child("_startBtn");
//     rt::TextField& noTxt = child<rt::TextField>("_dialogMC._noTxt");
class MovieClip : public Sprite {
 public:
  // For a subclass that has no art and fills itself in code.
  struct WithoutArt {};

  MovieClip();
  explicit MovieClip(WithoutArt);

  // A direct child by instance name, or a descendant by names joined with dots. Throws ArtError,
  // naming the file, when the art lacks it or it is no T.
  template <class T = MovieClip>
  T& child(std::string_view path) const {
    if (auto* found = dynamic_cast<T*>(findChild(path))) return *found;
    throwMissingChild(path, typeid(T));
  }
  DisplayObject* findChild(std::string_view path) const;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  // A clip of one frame never counts as playing.
  bool isPlaying() const { return playing_ && totalFrames() > 1; }
  // Throws ArtError for a label that the art lacks.
  int frameOf(std::string_view label) const;
  bool hasLabel(std::string_view label) const;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // The frame's scripts run before these return. A frame number is clamped to the timeline.
  void gotoAndPlay(int frame) { jump(frame, Then::Play); }
  void gotoAndStop(int frame) { jump(frame, Then::Stop); }
  void gotoAndPlay(std::string_view label) { gotoAndPlay(frameOf(label)); }
  void gotoAndStop(std::string_view label) { gotoAndStop(frameOf(label)); }

  // Sets the code that runs on every arrival at a frame, after the art's own script. A script for
  // frame 1 runs at once if the clip has not moved since it was built.
  void addFrameScript(int frame, std::function<void()> script);

  // The `data-symbol` or `data-class` that the clip was built from; empty for other clips.
  const std::string& symbolName() const;

  // Moves every playing clip, in or out of the tree, on by one frame. The loop calls this.
  static void advanceAll();

 protected:
  ~MovieClip() override;

 private:
  friend class ClipBuilder;
  enum class Then { Play, Stop };

  // A descendant whose keyframes or presence follow this clip's playhead.
  struct Follower {
    Ref<DisplayObject> object;
    const Placement* placement;
  };

  void jump(int frame, Then then);
  void arriveAt(int frame);
  void poseFollowers();
  void runArtScript(int frame);
  [[noreturn]] void throwMissingChild(std::string_view path, const std::type_info& type) const;

  std::shared_ptr<const Blueprint> blueprint_;
  std::map<std::string, Ref<DisplayObject>, std::less<>> namedChildren_;
  std::vector<Follower> followers_;
  std::map<int, std::function<void()>> scripts_;
  int currentFrame_ = 1;
  bool playing_ = true;
  bool moved_ = false;
  unsigned long arrivedInTick_ = 0;
};

// Tells the next MovieClip constructor which art to build, which lets a subclass keep a
// constructor that says nothing of art. Only rt::make and the art loader use it.
class ArtOrder {
 public:
  explicit ArtOrder(const std::type_info& clipClass);
  ArtOrder(std::shared_ptr<const Blueprint> blueprint, const Placement* placement,
           MovieClip* parent, MovieClip* timeline);
  ~ArtOrder();
  ArtOrder(const ArtOrder&) = delete;
  ArtOrder& operator=(const ArtOrder&) = delete;

 private:
  friend class ClipBuilder;

  const std::type_info* clipClass_ = nullptr;
  std::shared_ptr<const Blueprint> blueprint_;
  const Placement* placement_ = nullptr;
  MovieClip* parent_ = nullptr;
  MovieClip* timeline_ = nullptr;
  ArtOrder* outer_;
};

// Makes any display object. A subclass of MovieClip gets the art that bears its class name.
template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
  const ArtOrder order(typeid(T));
  return Ref<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

// Makes the library clip of that name, as its registered class if it has one. Throws UnknownAsset.
Ref<MovieClip> makeClip(std::string_view symbol);

// Lets art (`data-class`) and makeClip build a class by its name. Define one beside the class:
//
//     const rt::ClipClass<BOX_STAR_PUSH> boxClass;
class ClipClassRegistry {
 public:
  static bool has(std::string_view name);

 protected:
  using Constructor = Ref<MovieClip> (*)();
  ClipClassRegistry(const std::type_info& type, Constructor constructor);

 private:
  friend class ClipBuilder;
  static std::map<std::string, Constructor, std::less<>>& constructors();
};

template <class T>
class ClipClass : ClipClassRegistry {
 public:
  ClipClass() : ClipClassRegistry(typeid(T), [] { return Ref<MovieClip>::adopt(new T); }) {}
};

}  // namespace rt
