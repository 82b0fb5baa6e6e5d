/*
 * Drives a runtime on virtual time. stepFrames and advance both repeat runNext, which first lets
 * the network and the worker settle, then moves the uptime to the runtime's next deadline and has
 * the runtime update. The date is a start date plus that uptime, so both move together unless
 * setDate shifts the date alone. Both loops need a current runtime and stop once it has an exit
 * code.
 */
#include "runtime/system/HeadlessHost.h"

#include <algorithm>

#include "runtime/system/Network.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Worker.h"

namespace rt {

using std::chrono::microseconds;

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : options_(std::move(options)), dice_(options_.seed) {
  if (options_.applicationDirectory.empty()) {
    options_.applicationDirectory = files::shippedAssets();
  }
  // The host owns this folder, so the player's files in it are gone when the host is.
  if (options_.storageDirectory.empty()) {
    options_.storageDirectory = temporaryStorage_.emplace().path();
  }
  files::makeDirectory(options_.storageDirectory);
}

void HeadlessHost::stepFrames(int frames) {
  const Runtime& runtime = Runtime::current();
  const auto ordinaryFrame =
      std::chrono::ceil<microseconds>(std::chrono::duration<double>(1 / Runtime::FRAME_RATE));
  for (int i = 0; i < frames; ++i) {
    const long frame = runtime.frameCount();
    const microseconds end = uptime_ + ordinaryFrame;
    // One frame can take several updates, since timers may come due before it, so the loop watches
    // the frame count.
    while (!runtime.exitCode() && runtime.frameCount() == frame) {
      // Asked again in each round, because an update may suspend or resume the runtime. While
      // suspended no frame comes to end the loop, so the time of one ordinary frame does.
      const bool suspended = runtime.frameRate() == 0;
      if (suspended && uptime_ >= end) break;
      runNext(suspended ? end : microseconds::max());
    }
  }
}

void HeadlessHost::advance(double milliseconds) {
  const Runtime& runtime = Runtime::current();
  const microseconds end = uptime_ + std::chrono::round<microseconds>(
                                         std::chrono::duration<double, std::milli>(milliseconds));
  while (!runtime.exitCode() && uptime_ < end) runNext(end);
}

void HeadlessHost::runNext(microseconds limit) {
  Runtime& runtime = Runtime::current();
  // Virtual time is so fast that every real request, and every job of the worker's, would time out
  // if the clock did not wait.
  runtime.network().settle(options_.networkPatience);
  if (runtime.hasWorker()) runtime.worker().settle(options_.networkPatience);
  // Keeps the clock from running backwards or past the limit. At uptime 100 with limit 300, a
  // deadline of 50 gives 100, one of 200 gives 200, and one of 500 or none gives 300.
  uptime_ = std::clamp(runtime.nextDeadline().value_or(limit), uptime_, limit);
  runtime.update();
}

// date() adds the uptime again, so it is taken off here: after ten seconds, the start lies ten
// seconds before the new date.
void HeadlessHost::setDate(Date date) { options_.startDate = date - uptime_; }

void HeadlessHost::installNativeLibrary(std::string id, std::shared_ptr<NativeLibrary> library) {
  nativeLibraries_[std::move(id)] = std::move(library);
}

std::shared_ptr<NativeLibrary> HeadlessHost::nativeLibrary(std::string_view id) const {
  const auto found = nativeLibraries_.find(id);
  return found == nativeLibraries_.end() ? nullptr : found->second;
}

std::filesystem::path HeadlessHost::applicationDirectory() const {
  return options_.applicationDirectory;
}

std::filesystem::path HeadlessHost::storageDirectory() const { return options_.storageDirectory; }

std::vector<std::filesystem::path> HeadlessHost::artFolders() const {
  auto folders = Host::artFolders();
  folders.insert(folders.end(), options_.extraArtFolders.begin(), options_.extraArtFolders.end());
  return folders;
}

std::optional<std::uintmax_t> HeadlessHost::freeSpace(
    const std::filesystem::path& directory) const {
  // Asks whether a value is set, not whether it is zero, so a pretended 0 stands for a full disk.
  return pretendedFreeSpace ? pretendedFreeSpace : Host::freeSpace(directory);
}

// The standard distributions differ between libraries, and a seed must mean the same everywhere.
double HeadlessHost::random() { return static_cast<double>(dice_()) / 0x1p32; }

}  // namespace rt
