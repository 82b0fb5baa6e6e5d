#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/phone/PhoneLibraries.h"
#include "runtime/system/Clock.h"
#include "runtime/system/DeviceFacts.h"

namespace rt {

class Mixer;
class NativeLibrary;

enum class AudioMode { Media, Ambient };

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The machine under the runtime: a desktop window, or the headless stand-in of tests and tools.
// Game code reaches it through Runtime::current().host().
class Host {
 public:
  virtual ~Host() = default;

  virtual const DeviceFacts& device() const = 0;
  // The whole drawing area, with any black bars.
  virtual PixelSize windowSize() const = 0;

  // The shipped, read-only files.
  virtual std::filesystem::path applicationDirectory() const = 0;
  // The player's files. The folder exists.
  virtual std::filesystem::path storageDirectory() const = 0;
  virtual std::vector<std::filesystem::path> artFolders() const;
  // In bytes; nothing when the system will not say.
  virtual std::optional<std::uintmax_t> freeSpace(const std::filesystem::path& directory) const;

  virtual std::string clipboard() const = 0;
  virtual void setClipboard(std::string_view text) = 0;
  // Hands the address to the system's opener, without a shell; the caller decides which schemes
  // deserve that. An address under `.invalid` leads nowhere, and a window does not open it.
  virtual void openLink(std::string_view url) = 0;

  virtual void setKeepAwake(bool keepAwake) = 0;
  virtual void setAudioMode(AudioMode mode) = 0;

  // Null when the device lacks it, as a desktop always does. See NativeExtension.h.
  virtual std::shared_ptr<NativeLibrary> nativeLibrary(std::string_view id) const = 0;

  // What Clock.h and Sound.h are built on. The mixer is null without an audio device.
  virtual std::chrono::microseconds uptime() const = 0;
  virtual Date date() const = 0;
  virtual double random() = 0;
  virtual Mixer* mixer() = 0;

  // To be replaced only before the app starts.
  PhoneLibraries phone;
};

}  // namespace rt
