#pragma once

#include <map>
#include <random>

#include "runtime/system/Files.h"
#include "runtime/system/Host.h"

namespace rt {

// A host without a window or a loudspeaker, whose clock moves only when it is told to:
//
//     rt::HeadlessHost host;
//     rt::Runtime runtime(host, rt::Settings::shipped());
//     host.stepFrames(24);
class HeadlessHost final : public Host {
 public:
  struct Options {
    DeviceFacts device = DeviceFacts::typical(Platform::Desktop, 640, 1120);
    std::filesystem::path applicationDirectory;  // The shipped assets when empty.
    std::filesystem::path storageDirectory;      // A temporary folder when empty.
    std::vector<std::filesystem::path> extraArtFolders;
    std::uint32_t seed = 1;
    Date startDate = Date(std::chrono::seconds(1'750'042'800));  // 2025-06-16 12:00 in Japan.
    // How long, in real time, the virtual clock stands still for a request on the real network.
    std::chrono::milliseconds networkPatience{5000};
  };

  HeadlessHost();
  explicit HeadlessHost(Options options);

  // Runs the current runtime through that many frames, with the timers and completions between
  // them. At frame rate 0 the time of that many ordinary frames passes.
  void stepFrames(int frames = 1);
  // Runs it for that long.
  void advance(double milliseconds);
  // Moves the date alone, as a player who sets the device's clock does.
  void setDate(Date date);

  void installNativeLibrary(std::string id, std::shared_ptr<NativeLibrary> library);

  // What the app has asked of the device, and what the device is to answer.
  std::vector<std::string> openedLinks;
  bool keepAwake = false;
  AudioMode audioMode = AudioMode::Media;
  std::optional<std::uintmax_t> pretendedFreeSpace;
  Mixer* pretendedSpeaker = nullptr;  // Whoever sets this pulls the samples.

  const DeviceFacts& device() const override { return options_.device; }
  PixelSize windowSize() const override { return {device().screenWidth, device().screenHeight}; }
  std::filesystem::path applicationDirectory() const override;
  std::filesystem::path storageDirectory() const override;
  std::vector<std::filesystem::path> artFolders() const override;
  std::optional<std::uintmax_t> freeSpace(const std::filesystem::path& directory) const override;
  std::string clipboard() const override { return clipboard_; }
  void setClipboard(std::string_view text) override { clipboard_ = text; }
  void openLink(std::string_view url) override { openedLinks.emplace_back(url); }
  void setKeepAwake(bool awake) override { keepAwake = awake; }
  void setAudioMode(AudioMode mode) override { audioMode = mode; }
  std::shared_ptr<NativeLibrary> nativeLibrary(std::string_view id) const override;
  std::chrono::microseconds uptime() const override { return uptime_; }
  Date date() const override { return options_.startDate + uptime_; }
  double random() override;
  Mixer* mixer() override { return pretendedSpeaker; }

 private:
  // Delivers what comes next, but does not move the clock beyond `limit`.
  void runNext(std::chrono::microseconds limit);

  Options options_;
  std::optional<files::TemporaryDirectory> temporaryStorage_;
  std::map<std::string, std::shared_ptr<NativeLibrary>, std::less<>> nativeLibraries_;
  std::string clipboard_;
  std::chrono::microseconds uptime_{0};
  std::mt19937 dice_;
};

}  // namespace rt
