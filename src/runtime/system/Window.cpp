/*
 * Runs the SDL window: events go through deliver() to the stage or the runtime, and draw() puts
 * the rendered stage on the window's surface. Both directions use fitStage() with black margins,
 * so that a click lands on what is seen there. Two flags follow the pointer, one for a press that
 * began on the stage and one for a stage that still has to be told of a leave. Text input is
 * switched on and off to match the stage's focus.
 */
#include "runtime/system/Window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/StageView.h"

namespace rt {
namespace {

constexpr double SHARE_OF_SCREEN = 0.9;  // Leaves room for the title bar.

[[noreturn]] void fail(const std::string& what) { throw Error(what + ": " + SDL_GetError()); }

// As large as the screen has room for: most laptops are lower than the stage.
PixelSize openingSize() {
  // The stage's own size stands in when SDL cannot tell the usable bounds.
  SDL_Rect room{0, 0, Runtime::STAGE_WIDTH, Runtime::STAGE_HEIGHT};
  SDL_GetDisplayUsableBounds(0, &room);
  const double scale = SHARE_OF_SCREEN * std::min(1.0 * room.w / Runtime::STAGE_WIDTH,
                                                  1.0 * room.h / Runtime::STAGE_HEIGHT);
  // The stage is 4 by 7, so a multiple of that leaves no sliver of black.
  const int unit = std::max(1, static_cast<int>(Runtime::STAGE_WIDTH * scale / 4));
  // A scaled width of 403 gives a unit of 100, and so a window of 400 by 700.
  return {4 * unit, 7 * unit};
}

bool onStage(const Stage& stage, Point point) {
  return Rect{0, 0, 1.0 * stage.stageWidth(), 1.0 * stage.stageHeight()}.contains(point);
}

// Characters arrive separately as SDL_TEXTINPUT, so a letter key is just Other here.
Key keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return Key::Other;
  }
}

SDL_Rect toSdl(const Rect& rect) {
  return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
          static_cast<int>(rect.height)};
}

// Cairo's pixels are premultiplied, and SDL's are not.
Argb straightened(Argb pixel) {
  const Argb alpha = pixel >> 24;
  // A clear pixel has no colour to restore, and would divide by zero below.
  if (alpha == 0) return 0;
  // Half-clear red 0x80400000 has alpha 128 and red 64, and 64 * 255 / 128 gives 127, hence
  // 0x807F0000. A premultiplied channel is at most its alpha, so the result stays within 255 and
  // does not spill into its neighbour.
  const auto channel = [&](int shift) { return (pixel >> shift & 0xFF) * 255 / alpha << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

Window::Video::Video() {
  // SDL would otherwise fall back on a driver that shows nothing, and the game would seem to hang.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  SDL_SetHint(SDL_HINT_APP_NAME, "Tavilune");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL asks X11 compositors to step aside by default, and "0" withdraws that request.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("there is no display to open a window on");
  // X11 takes pixels as they are. Going through OpenGL would triple the memory and the start time.
  if (SDL_GetCurrentVideoDriver() == std::string_view("x11")) {
    // This hint depends on the driver that SDL_Init chose, so it cannot join those above. It still
    // has to come before the first SDL_GetWindowSurface().
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // SDL may start with text input on. followFocus() turns it on once a field has the focus.
  SDL_StopTextInput();
}

Window::Video::~Video() { SDL_Quit(); }

// video_ is declared ahead of window_, so SDL is already running here.
Window::Window(const std::string& title) : window_(nullptr, SDL_DestroyWindow) {
  const PixelSize size = openingSize();
  window_.reset(SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
      SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_.get(), Runtime::STAGE_WIDTH / 4, Runtime::STAGE_HEIGHT / 4);
}

Window::~Window() = default;

void Window::setIcon(const BitmapData& icon) {
  std::vector<Argb> pixels = icon.pixels();
  std::ranges::transform(pixels, pixels.begin(), straightened);
  // The surface borrows the pixels instead of copying them, so they must outlive it. Being
  // declared first, they are destroyed last. SDL copies the surface for the icon, so both may go
  // at the end.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width(), icon.height(), 32,
                                         icon.width() * 4, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  SDL_SetWindowIcon(window_.get(), surface.get());
}

void Window::show() { SDL_ShowWindow(window_.get()); }

PixelSize Window::pixelSize() const {
  PixelSize size;
  SDL_GetWindowSizeInPixels(window_.get(), &size.width, &size.height);
  return size;
}

PixelSize Window::screenSize() const {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return pixelSize();
  return {mode.w, mode.h};
}

std::optional<double> Window::dpi() const {
  float dots = 0;
  if (SDL_GetDisplayDPI(0, &dots, nullptr, nullptr) != 0) return std::nullopt;
  return dots;
}

std::string Window::clipboard() {
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

bool Window::deliverEvents(Runtime& runtime, std::chrono::milliseconds patience) {
  SDL_Event event;
  // Only the first event is waited for. The loop then takes those already queued without blocking.
  bool arrived = SDL_WaitEventTimeout(&event, static_cast<int>(patience.count()));
  const bool any = arrived;
  // An event may end the app, and nothing is delivered after that.
  for (; arrived && !runtime.exitCode(); arrived = SDL_PollEvent(&event)) {
    const DispatchScope scope;
    deliver(runtime, event);
  }
  // Runs even when no event came, since the focus can also change between two calls.
  followFocus(runtime.stage());
  return any;
}

// SDL reports the first finger on a touch screen as the mouse, and SIGINT and SIGTERM as quitting.
void Window::deliver(Runtime& runtime, const SDL_Event& event) {
  Stage& stage = runtime.stage();
  switch (event.type) {
    case SDL_QUIT: runtime.close(); break;
    case SDL_WINDOWEVENT: deliverWindowEvent(runtime, event.window); break;
    case SDL_KEYDOWN: deliverKey(stage, event.key); break;
    case SDL_TEXTINPUT: stage.textInput(event.text.text); break;
    case SDL_MOUSEMOTION: move(stage, toStage(stage, event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const Point at = toStage(stage, event.button.x, event.button.y);
        event.type == SDL_MOUSEBUTTONDOWN ? press(stage, at) : release(stage, at);
      }
      break;
    default: break;
  }
}

void Window::deliverWindowEvent(Runtime& runtime, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.setActive(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.setActive(false); break;
    case SDL_WINDOWEVENT_LEAVE:
      // A drag may cross the window's edge and come back. If it ends off the stage, release()
      // sends the leave.
      if (!pressed_) leave(runtime.stage());
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    // The renderer reports just what changed since its last picture. After the window lost or
    // resized its contents, that picture no longer counts.
    case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_.invalidate(); break;
    default: break;
  }
}

void Window::deliverKey(Stage& stage, const SDL_KeyboardEvent& event) {
  // Pasting enters as typed text and sends no key. Of the repeats that a held key produces,
  // Backspace alone gets through to keyDown().
  const Key key = keyOf(event.keysym.sym);
  if (event.keysym.sym == SDLK_v && (event.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
    stage.textInput(clipboard());
  } else if (!event.repeat || key == Key::Backspace) {
    stage.keyDown(key);
  }
}

Point Window::toStage(const Stage& stage, int x, int y) const {
  // Events come in the window's own units, which a high-density screen makes larger than pixels.
  int width = 0;
  SDL_GetWindowSize(window_.get(), &width, nullptr);
  const PixelSize pixels = pixelSize();
  // The half aims at the middle of the unit. In a window 400 units and 800 pixels wide, x = 10
  // becomes 10.5 * 2 = 21. The max() avoids a division by zero.
  const Point pixel = Point{x + 0.5, y + 0.5} * (1.0 * pixels.width / std::max(width, 1));
  // A window without any area gives a scale of zero, which has no inverse, so the point then
  // passes unchanged.
  return fitStage(stage, pixels, Margins::Black).matrix.inverted().value_or(Matrix{}).map(pixel);
}

// The black bars count as outside the window, since they hide whatever lies under them.
void Window::press(Stage& stage, Point at) {
  if (!onStage(stage, at)) return;
  // From here until the release, moves reach the stage even from outside it.
  pressed_ = pointerOnStage_ = true;
  stage.pointerDown(at);
}

void Window::move(Stage& stage, Point to) {
  // Without a press, moving onto a black bar is the same as leaving the window.
  if (!pressed_ && !onStage(stage, to)) return leave(stage);
  pointerOnStage_ = true;
  stage.pointerMove(to);
}

void Window::release(Stage& stage, Point at) {
  // Drops a release whose press fell on a black bar, so that the stage gets no pointerUp without a
  // pointerDown.
  if (!std::exchange(pressed_, false)) return;
  stage.pointerUp(at);
  // The leave was held back during the drag, and is due now that the pointer is up.
  if (!onStage(stage, at)) leave(stage);
}

void Window::leave(Stage& stage) {
  // Clearing the flag first means one pointerLeave for each visit, though both the bars and the
  // window's edge lead here.
  if (std::exchange(pointerOnStage_, false)) stage.pointerLeave();
}

// An input method would otherwise take keys, Escape among them, while nothing can be typed into.
void Window::followFocus(const Stage& stage) {
  const TextField* field = stage.focus();
  // Does nothing while SDL already agrees with the stage, which is the usual case in a turn of the
  // loop.
  if ((field != nullptr) == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (!field) return SDL_StopTextInput();

  PixelSize size;
  // SDL wants this area in window units, unlike draw(), so the stage is fitted to the window's
  // size instead of its pixels. It tells an input method where to put its list of candidates.
  SDL_GetWindowSize(window_.get(), &size.width, &size.height);
  SDL_Rect area = toSdl(fitStage(stage, size, Margins::Black).matrix.map(field->stageBounds()));
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

void Window::draw(const Runtime& runtime) {
  // Fetched anew for each drawing, because a resize makes the earlier surface invalid.
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) fail("cannot draw in the window");
  const Uint32 format = surface->format->format;
  // Both formats hold red, green and blue in the same bits of a 32-bit pixel, so the renderer can
  // write straight into the surface. For another format it draws into ownPixels_, which is
  // converted afterwards.
  const bool direct = format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
  Canvas canvas{surface->pixels, surface->w, surface->h, surface->pitch};
  if (!direct) {
    ownPixels_.resize(static_cast<std::size_t>(surface->w) * surface->h);
    // The stride counts bytes, four to a pixel, with no padding between rows.
    canvas = {ownPixels_.data(), surface->w, surface->h, surface->w * 4};
  }

  const Stage& stage = runtime.stage();
  const std::vector<Rect> changed = renderer_.render(
      stage, canvas, fitStage(stage, {canvas.width, canvas.height}, Margins::Black),
      runtime.frameRate() > 0 ? Renderer::Quality::Live : Renderer::Quality::Settled);
  // An unchanged stage costs neither a conversion nor an update of the screen.
  if (changed.empty()) return;

  if (!direct) {
    // Converts the whole canvas, though only the changed areas are sent on below.
    SDL_ConvertPixels(canvas.width, canvas.height, SDL_PIXELFORMAT_ARGB8888, canvas.pixels,
                      canvas.stride, format, surface->pixels, surface->pitch);
  }
  std::vector<SDL_Rect> areas(changed.size());
  std::ranges::transform(changed, areas.begin(), toSdl);
  SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), static_cast<int>(areas.size()));
}

}  // namespace rt
