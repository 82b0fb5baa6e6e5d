#pragma once

#include <cstdint>
#include <memory>

#include "runtime/system/Mixer.h"

namespace rt {

// The audio device, which pulls its samples from a mixer.
class Speaker {
 public:
  // Null when the machine has none.
  static std::unique_ptr<Speaker> open();
  ~Speaker();

  Mixer& mixer() { return mixer_; }
  // An open device wakes the machine forty times a second even to play silence, so it is closed
  // while the app is suspended and has fallen silent. Call this in every turn of the loop.
  void attend(bool appSuspended);

 private:
  void openDevice();
  void closeDevice();

  Mixer mixer_;
  std::uint32_t device_ = 0;
  bool resting_ = false;
};

}  // namespace rt
