#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/system/Mixer.h"
#include "runtime/system/Timer.h"

namespace rt {

class Host;
class Playback;

// What stands behind Sound.h: the sound library and the list of what is playing.
class Audio {
 public:
  explicit Audio(Host& host) : host_(host) {}
  ~Audio() { stopAll(); }

  double lengthOf(const std::string& className);
  std::unique_ptr<Playback> play(const std::string& className, double start, double volume);
  void stopAll();

  // Carries the class name of every sound that starts.
  Signal<const std::string&> started;

 private:
  friend class Playback;

  // The voice whose end callback is running.
  struct Ending {
    std::string className;
    std::optional<Mixer::VoiceId> voice;
  };

  std::filesystem::path fileOf(const std::string& className) const;

  Host& host_;
  std::map<std::string, double> lengths_;
  std::vector<Playback*> playing_;
  Ending ending_;
};

// One play. It keeps time by its voice in the mixer, or by the host's clock when there is none.
class Playback {
 public:
  Playback(Audio& audio, std::string className, double start, double volume);
  ~Playback() { stop(); }

  bool playing() const { return audio_ != nullptr; }
  double position() const;
  double volume() const { return volume_; }
  void setVolume(double volume);
  void stop();

  std::function<void()> onEnd;

 private:
  double gain() const;
  double timeToEnd() const;
  void checkForEnd();
  void leave(double finalPosition);

  Audio* audio_;  // Null once stopped or ended.
  Mixer* mixer_;
  std::string className_;
  double length_;
  double position_;  // At the start while playing, and afterwards the last.
  double volume_;
  std::chrono::microseconds startedAt_;
  std::optional<Mixer::VoiceId> voice_;
  Timer endTimer_;
};

}  // namespace rt
