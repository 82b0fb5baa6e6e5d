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

 private:
  Mixer mixer_;
  std::uint32_t device_ = 0;
};

}  // namespace rt
