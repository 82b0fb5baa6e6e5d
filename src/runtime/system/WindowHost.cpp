#include "runtime/system/WindowHost.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/core/Error.h"
#include "runtime/display/Bitmap.h"
#include "runtime/system/Console.h"
#include "runtime/system/Files.h"
#include "runtime/system/Network.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Speaker.h"
#include "runtime/system/Url.h"
#include "runtime/system/Window.h"
#include "runtime/system/Worker.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

std::filesystem::path userDataDirectory() {
  const SdlText path(SDL_GetPrefPath("", "tavilune"), SDL_free);
  if (!path) throw Error(std::string("cannot make a folder for the save data: ") + SDL_GetError());
  return path.get();
}

}  // namespace

WindowHost::WindowHost(Options options)
    : options_(std::move(options)),
      applicationDirectory_(files::shippedAssets()),
      window_(std::make_unique<Window>(options_.title)),
      speaker_(Speaker::open()) {
  if (options_.storageDirectory.empty()) options_.storageDirectory = userDataDirectory();
  files::makeDirectory(options_.storageDirectory);
  const PixelSize screen = window_->screenSize();
  device_ = DeviceFacts::typical(Platform::Desktop, screen.width, screen.height);
  device_.dpi = window_->dpi().value_or(device_.dpi);
}

WindowHost::~WindowHost() = default;

int WindowHost::run(Runtime& runtime) {
  if (!options_.iconBitmap.empty()) window_->setIcon(*BitmapData::fromLibrary(options_.iconBitmap));
  window_->show();
  while (!runtime.exitCode()) {
    const long frame = runtime.frameCount();
    const bool arrived = window_->deliverEvents(runtime, idleTime(runtime));
    const bool delivered = runtime.update();
    if (speaker_) speaker_->attend(runtime.frameRate() == 0);
    // While frames run, only they are drawn: a mouse can send a thousand events a second. Without
    // them, the picture changes only by what an event, a timer or a completion did.
    const bool suspended = runtime.frameRate() == 0;
    if (runtime.frameCount() != frame || (suspended && (arrived || delivered))) {
      window_->draw(runtime);
    }
  }
  return *runtime.exitCode();
}

std::chrono::milliseconds WindowHost::idleTime(const Runtime& runtime) const {
  // Neither a socket nor, on every system, a signal can wake the wait for events.
  const bool waiting = runtime.network().busy() || (runtime.hasWorker() && runtime.worker().busy());
  const std::chrono::milliseconds longest = waiting ? 5ms : 250ms;
  const auto deadline = runtime.nextDeadline();
  if (!deadline) return longest;
  return std::clamp(std::chrono::ceil<std::chrono::milliseconds>(*deadline - uptime()), 0ms,
                    longest);
}

PixelSize WindowHost::windowSize() const { return window_->pixelSize(); }

std::string WindowHost::clipboard() const { return Window::clipboard(); }

void WindowHost::setClipboard(std::string_view text) {
  SDL_SetClipboardText(std::string(text).c_str());
}

void WindowHost::openLink(std::string_view url) {
  // An address that parses begins with a scheme, so the opener cannot take it for an option.
  const auto parts = Url::parse(url);
  if (!parts || parts->leadsNowhere()) return;
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    printLine(std::string("[WindowHost] <WARNING> The link was not opened: ") + SDL_GetError());
  }
}

void WindowHost::setKeepAwake(bool keepAwake) {
  keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::chrono::microseconds WindowHost::uptime() const {
  return std::chrono::floor<std::chrono::microseconds>(std::chrono::steady_clock::now() - started_);
}

Mixer* WindowHost::mixer() { return speaker_ ? &speaker_->mixer() : nullptr; }

}  // namespace rt
