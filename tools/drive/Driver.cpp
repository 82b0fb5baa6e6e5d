/*
 * Drives an app on a headless host: it finds display objects by name, turns them into stage
 * points, and sends pointer, key and text events with frames in between so that the app can react.
 * start() has to come first, since runtime() and stage() throw without a run. The gestures share
 * fingerDown_, which putDown() sets and lift() clears. Frames asked for through wait() pass
 * through the virtual runFrame(), while back() and away() work on the host directly. Log lines,
 * errors and sounds gather here across runs.
 */
#include "drive/Driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "drive/Lookup.h"
#include "drive/Script.h"
#include "runtime/art/Library.h"
#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Audio.h"
#include "runtime/system/StageView.h"

namespace drive {
namespace {

constexpr int REST = 2;  // The frames for which a finger stays put.

rt::PixelSize usualScreen(rt::Platform platform) {
  if (platform == rt::Platform::Ios) return {1170, 2532};
  if (platform == rt::Platform::Android) return {1080, 1920};
  return {rt::Runtime::STAGE_WIDTH, rt::Runtime::STAGE_HEIGHT};
}

// The typical device is built from the chosen screen first, and its density stays unless the
// options give one.
rt::HeadlessHost::Options hostOptions(const Options& options) {
  const rt::PixelSize screen = options.screen.value_or(usualScreen(options.platform));
  rt::DeviceFacts device = rt::DeviceFacts::typical(options.platform, screen.width, screen.height);
  device.dpi = options.dpi.value_or(device.dpi);
  return {.device = std::move(device),
          .applicationDirectory = options.applicationDirectory,
          .storageDirectory = options.dataDirectory,
          .extraArtFolders = options.extraArtFolders,
          .seed = options.seed,
          .networkPatience = options.networkPatience};
}

// The press check in putDown() and both ways of drawing use this one mapping, so they agree on
// where a stage point falls on the screen.
rt::View viewOf(const rt::Runtime& runtime, rt::Platform platform) {
  return rt::fitStage(runtime.stage(), runtime.host().windowSize(),
                      platform == rt::Platform::Desktop ? rt::Margins::Black : rt::Margins::Shown);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// A popup that has never been opened is known only to the library.
bool namesLibraryArt(std::string_view name) {
  // Only an unknown asset counts as a no. Any other exception passes through.
  try {
    return rt::Library::current().clip(name) != nullptr;
  } catch (const rt::UnknownAsset&) {
    return false;
  }
}

}  // namespace

// Members are built in the order the class declares them. options_, log_ and errors_ come before
// capture_, so record() can use them for as long as lines are captured, and host_ comes later, so
// it reads options_ once that is filled.
Driver::Driver(rt::Runtime::RootFactory makeRoot, Options options)
    : makeRoot_(std::move(makeRoot)),
      options_(std::move(options)),
      capture_([this](std::string_view line) { record(line); }),
      settings_(rt::Settings::shipped()),
      host_(hostOptions(options_)) {}

Driver::~Driver() = default;

void Driver::start() {
  quit();
  runtime_ = std::make_unique<rt::Runtime>(host_, settings_);
  // Connected before the root object is built, so that a sound started during the build is noted
  // too.
  soundListener_ = runtime_->audio().started.connect(
      [this](const std::string& name) { sounds_.push_back(name); });
  runtime_->start(makeRoot_);
}

void Driver::quit() {
  if (running()) runtime_->close();
  kill();
}

// Clearing the finger matters when a run ends in the middle of a press: otherwise the first press
// of the next run would be refused.
void Driver::kill() {
  runtime_.reset();
  fingerDown_ = false;
}

rt::Runtime& Driver::runtime() const {
  if (!running()) throw Failure("expected a running game, found that none has been launched");
  return *runtime_;
}

void Driver::wait(int frames) {
  const rt::Runtime& app = runtime();
  for (int frame = 0; frame < frames; ++frame) runFrame();
  // The exit is checked once, after all the frames have run. wait(0) skips this check, but still
  // needs a run.
  if (frames > 0 && app.exitCode()) throw Failure("expected a running game, found it has exited");
}

// The condition is tested before the first frame and after the last. With 2 frames it is tested up
// to three times, and with 0 just once, with no frame run.
bool Driver::waitFor(const std::function<bool()>& condition, int frames) {
  for (; !condition(); wait()) {
    if (frames-- <= 0) return false;
  }
  return true;
}

void Driver::until(std::string_view expectation, const std::function<bool()>& condition,
                   int frames) {
  if (!waitFor(condition, frames)) {
    throw Failure(fmt::format("expected {} within {} frames", expectation, frames));
  }
}

void Driver::untilVisible(std::string_view name, int frames) {
  // lookUp() comes first because visible() throws for a name not met so far, and here the object
  // may still be on its way.
  if (!waitFor([&] { return lookUp(name) && visible(name); }, frames)) {
    throw Failure(fmt::format("expected {} visible within {} frames, found {}", name, frames,
                              lookUp(name) ? "it hidden" : "no such object"));
  }
}

void Driver::untilHidden(std::string_view name, int frames) {
  if (!waitFor([&] { return !visible(name); }, frames)) {
    throw Failure(
        fmt::format("expected {} hidden within {} frames, found it visible", name, frames));
  }
}

rt::DisplayObject* Driver::lookUp(std::string_view name) {
  rt::Sprite* const everything = &stage();
  rt::Sprite* const box = currentBox();
  rt::Sprite* const scene = currentScene();
  // A box's own hidden parts come before the rest, but a scene's closed popups come last.
  const std::pair<rt::Sprite*, Among> searches[] = {
      {box, Among::Shown},        {box, Among::All},   {scene, Among::Shown},
      {everything, Among::Shown}, {scene, Among::All}, {everything, Among::All}};
  // The first match wins. A null box or scene is passed over, so a driver without either searches
  // the whole stage.
  for (const auto& [root, among] : searches) {
    if (rt::DisplayObject* found = root ? findByName(*root, name, among) : nullptr) {
      // Remembered for visible(), which can then call the object hidden once it has left the
      // stage.
      namesSeen_.emplace(name);
      return found;
    }
  }
  return nullptr;
}

// Looks the name up again to tell an object of the wrong type from no object at all.
void Driver::throwNotFound(std::string_view name, const std::type_info& type) {
  if (const rt::DisplayObject* other = lookUp(name)) {
    throw Failure(fmt::format("expected {} to be a {}, found a {}", name, rt::className(type),
                              rt::className(typeid(*other))));
  }
  throw Failure(fmt::format("expected an object named {}, found none", name));
}

// With no object of that name, the answer is no if one was seen before, even in an earlier run, or
// if the library has such a clip. Otherwise find() throws, so a misspelt name does not pass for a
// hidden object.
bool Driver::visible(std::string_view name) {
  if (!lookUp(name) && (namesSeen_.contains(name) || namesLibraryArt(name))) return false;
  return find(name).shown();
}

std::string Driver::text(std::string_view name) { return find<rt::TextField>(name).text(); }

rt::Point Driver::point(std::string_view where) {
  if (where.starts_with('=')) return parsePair(where.substr(1));
  if (where.starts_with('@')) {
    const rt::Point local = parsePair(where.substr(1));
    const rt::Sprite* box = currentBox();
    // Without a box, the pair is taken as stage coordinates.
    return box ? box->localToStage(local) : local;
  }
  const auto plus = where.find('+');
  const rt::DisplayObject& object = find(where.substr(0, plus));
  if (plus != where.npos) {
    const rt::Rect bounds = object.stageBounds();
    // The offset counts from the centre of the bounds: with the centre at 100,200, "NAME+10,-40"
    // gives 110,160. An object with empty bounds has no useful centre, so its own origin is used.
    return (bounds.empty() ? object.localToStage({}) : bounds.centre()) +
           parsePair(where.substr(plus + 1));
  }
  if (const auto aim = aimAt(object)) return *aim;
  throw Failure(fmt::format("expected something to touch, found {} empty", where));
}

void Driver::putDown(rt::Point at) {
  if (fingerDown_) throw Failure("expected a release before the next press");
  const rt::View view = viewOf(runtime(), options_.platform);
  const rt::PixelSize size = host_.windowSize();
  const rt::Rect screen{0, 0, 1.0 * size.width, 1.0 * size.height};
  // The point is mapped from the stage to the window before the test. An empty viewport means that
  // the whole window counts.
  if (!(view.viewport.empty() ? screen : view.viewport).contains(view.matrix.map(at))) {
    throw Failure(fmt::format("expected a point on the screen, found {:.0f},{:.0f}", at.x, at.y));
  }
  // Set only after the checks, so a refused press leaves no finger down.
  fingerDown_ = true;
  const rt::DispatchScope scope;
  stage().pointerDown(at);
}

// Moves in equal steps from where the pointer is, a frame after each. From 0,0 to 80,0 in 4 moves
// it passes 20, 40, 60 and 80. The last move uses the target itself, so no rounding shifts the
// end.
void Driver::slide(rt::Point to, int moves) {
  const rt::Point from = stage().pointer();
  for (int i = 1; i <= moves; ++i) {
    {
      const rt::DispatchScope scope;
      stage().pointerMove(i == moves ? to : from + (to - from) * (1.0 * i / moves));
    }
    wait();
  }
}

void Driver::lift() {
  if (!std::exchange(fingerDown_, false)) throw Failure("expected a press before the release");
  const rt::DispatchScope scope;
  stage().pointerUp(stage().pointer());
}

void Driver::press(rt::Point at) {
  putDown(at);
  wait(REST);
}

void Driver::move(rt::Point to) {
  slide(to, 1);
  // slide() has already run one frame, which leaves one of the two.
  wait(REST - 1);
}

void Driver::release() {
  lift();
  wait(REST);
}

void Driver::tap(rt::Point at) { drag({at}); }

// An empty path throws std::out_of_range. With the default gap, a path of two points takes 10
// frames: 2 after the press, 4 moves, 2 at rest and 2 after the lift.
void Driver::drag(const std::vector<rt::Point>& path) {
  press(path.at(0));
  for (std::size_t i = 1; i < path.size(); ++i) {
    slide(path[i], 4);
    wait(REST);
  }
  lift();
  wait(gap_);
}

// Faster than a drag: the offset is covered in 2 moves, and the finger rests for a single frame
// before and after them.
void Driver::flick(rt::Point from, rt::Point offset) {
  putDown(from);
  wait();
  slide(from + offset, 2);
  wait();
  lift();
  wait(gap_);
}

void Driver::back() {
  {
    const rt::DispatchScope scope;
    stage().keyDown(rt::Key::Back);
  }
  // The back key may end the app, and wait() would report that as a failure, so frames are stepped
  // on the host and only if there is no exit code.
  if (!runtime().exitCode()) host_.stepFrames(REST);
}

void Driver::type(std::string_view text) {
  if (!stage().focus()) throw Failure("expected an input field with the focus, found none");
  {
    const rt::DispatchScope scope;
    stage().textInput(text);
  }
  wait(REST);
}

void Driver::away(double seconds) {
  runtime().setActive(false);
  host_.advance(seconds * 1000);
  runtime().setActive(true);
}

void Driver::runFrame() {
  host_.stepFrames(1);
  if (options_.drawEachFrame && running()) drawFrame();
}

void Driver::drawFrame() {
  const auto [width, height] = host_.windowSize();
  // The buffer is kept between frames, so its memory is reused while the window keeps its size.
  framePixels_.resize(static_cast<std::size_t>(width) * height);
  frameRenderer_.render(
      stage(), {framePixels_.data(), width, height, width * 4},
      viewOf(runtime(), options_.platform),
      runtime().frameRate() > 0 ? rt::Renderer::Quality::Live : rt::Renderer::Quality::Settled);
}

std::vector<rt::Argb> Driver::pixels() {
  const auto [width, height] = host_.windowSize();
  std::vector<rt::Argb> pixels(static_cast<std::size_t>(width) * height);
  // A renderer of its own leaves the state of frameRenderer_ untouched by a look at the screen.
  rt::Renderer().render(stage(), {pixels.data(), width, height, width * 4},
                        viewOf(runtime(), options_.platform), rt::Renderer::Quality::Settled);
  return pixels;
}

void Driver::shot(const std::filesystem::path& file) {
  const auto [width, height] = host_.windowSize();
  const auto png = rt::BitmapData::fromPixels(width, height, pixels())->encodePng();
  // An absolute file path replaces the out folder instead of being joined to it.
  const auto path = std::filesystem::absolute(options_.outDirectory / file);
  rt::files::makeDirectory(path.parent_path());
  rt::files::write(path, {reinterpret_cast<const char*>(png.data()), png.size()});
}

std::string Driver::tree(std::string_view name) {
  return describeTree(name.empty() ? stage() : find(name));
}

std::vector<std::string> Driver::takeSounds() { return std::exchange(sounds_, {}); }

bool Driver::logged(std::string_view text) const {
  // An unkept log is empty and would answer no to any text, so asking is a failure.
  if (!options_.keepLog) throw Failure("expected a log to look in, found that none is kept");
  return std::ranges::any_of(log_, [&](const std::string& line) { return contains(line, text); });
}

std::vector<std::string> Driver::takeErrors() {
  // Allowed texts are applied here and not in record(), so allowing one also covers errors logged
  // earlier but not yet taken.
  for (const std::string& allowed : allowedErrors_) {
    std::erase_if(errors_, [&](const std::string& line) { return contains(line, allowed); });
  }
  return std::exchange(errors_, {});
}

void Driver::record(std::string_view line) {
  if (options_.keepLog) log_.emplace_back(line);
  // Errors are kept even when the log is not, so takeErrors() still works in long runs.
  if (contains(line, "<ERROR>")) errors_.emplace_back(line);
  if (options_.echoLog) std::cout << line << '\n' << std::flush;
}

}  // namespace drive
