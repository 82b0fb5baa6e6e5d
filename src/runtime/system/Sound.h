#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Playback;

// One play of a sound. Destroying the channel stops it, and its end callback may do that.
class SoundChannel {
 public:
  static constexpr double MAX_VOLUME = 2.5;

  explicit SoundChannel(std::unique_ptr<Playback> playback);
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Milliseconds from the beginning of the sound. It stands still after a stop or the end.
  double position() const;
  bool playing() const;
  // A factor on the recorded level. It reads back as set, and is heard within 0..MAX_VOLUME.
  double volume() const;
  void setVolume(double volume);
  void stop();

  // Called between frames when the sound has played to its end, and never after a stop. Playing
  // the same sound again from inside the callback follows on without a gap.
  void onEnd(std::function<void()> callback);

 private:
  std::unique_ptr<Playback> playback_;
};

// The library sound `sound/<className>.ogg`. It is streamed, so this is only a light handle, and
// its channels may outlive it. Without an audio device the channels keep time silently.
class Sound {
 public:
  // Throws UnknownAsset, or Error for a file that is no Ogg Vorbis.
  explicit Sound(std::string_view className);

  const std::string& className() const { return className_; }
  // In milliseconds.
  double length() const { return length_; }
  // Plays once. Null when all 32 channels are in use.
  [[nodiscard]] std::unique_ptr<SoundChannel> play(double startMilliseconds = 0,
                                                   double volume = 1) const;

 private:
  std::string className_;
  double length_;
};

// Stops every channel, as SoundChannel::stop does.
void stopAllSounds();

}  // namespace rt
