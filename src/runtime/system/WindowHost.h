#pragma once

#include <random>

#include "runtime/system/Host.h"

namespace rt {

class Runtime;
class Speaker;
class Window;

// The desktop: a window, a loudspeaker and the real clocks.
class WindowHost final : public Host {
 public:
  struct Options {
    std::string title;
    std::string iconBitmap;                  // A library bitmap; the system's own icon when empty.
    std::filesystem::path storageDirectory;  // The user's data folder when empty.
  };

  // Throws Error when the assets, the storage folder or a display cannot be had.
  explicit WindowHost(Options options);
  ~WindowHost() override;

  // Shows the window and runs the loop until the app exits. Answers with its exit code.
  int run(Runtime& runtime);

  const DeviceFacts& device() const override { return device_; }
  PixelSize windowSize() const override;
  std::filesystem::path applicationDirectory() const override { return applicationDirectory_; }
  std::filesystem::path storageDirectory() const override { return options_.storageDirectory; }
  std::string clipboard() const override;
  void setClipboard(std::string_view text) override;
  void openLink(std::string_view url) override;
  void setKeepAwake(bool keepAwake) override;
  // A desktop has no silent switch, which is all that the mode decides about.
  void setAudioMode(AudioMode) override {}
  std::shared_ptr<NativeLibrary> nativeLibrary(std::string_view) const override { return nullptr; }
  std::chrono::microseconds uptime() const override;
  Date date() const override { return std::chrono::system_clock::now(); }
  double random() override { return static_cast<double>(dice_()) / 0x1p32; }
  Mixer* mixer() override;

 private:
  std::chrono::milliseconds idleTime(const Runtime& runtime) const;

  Options options_;
  std::filesystem::path applicationDirectory_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Speaker> speaker_;
  DeviceFacts device_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::mt19937 dice_{std::random_device{}()};
};

}  // namespace rt
