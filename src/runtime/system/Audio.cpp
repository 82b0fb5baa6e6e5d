/*
 * Plays the library's Ogg files through the host's mixer, or just keeps time when there is no
 * voice. Each playback enters itself in the list of its `Audio` and leaves it when stopped or
 * ended. A timer watches for the end, and a repeat started from the end callback takes over the
 * old voice.
 */
#include "runtime/system/Audio.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Error.h"
#include "runtime/system/Files.h"
#include "runtime/system/Host.h"
#include "runtime/system/OggStream.h"
#include "runtime/system/Sound.h"

namespace rt {
namespace {

constexpr std::size_t MOST_CHANNELS = 32;
// The game repeats its music by playing it again from the end callback. With a loudspeaker that
// callback comes this much early, so that the repeat is queued before the mixer runs dry.
constexpr double END_NOTICE_MS = 200;
constexpr double CLOCK_GRAIN_MS = 0.001;

}  // namespace

std::filesystem::path Audio::fileOf(const std::string& className) const {
  return host_.applicationDirectory() / "sound" / (className + ".ogg");
}

double Audio::lengthOf(const std::string& className) {
  if (const auto known = lengths_.find(className); known != lengths_.end()) return known->second;
  if (className.find('/') != std::string::npos || !files::exists(fileOf(className))) {
    throw UnknownAsset("the library has no sound " + className);
  }
  // The right side is evaluated first, so a stream that throws leaves no entry behind.
  return lengths_[className] = OggStream(fileOf(className)).length();
}

std::unique_ptr<Playback> Audio::play(const std::string& className, double start, double volume) {
  // With every channel taken, this returns null before the name is looked up, so even an unknown
  // sound throws nothing then.
  if (playing_.size() >= MOST_CHANNELS) return nullptr;
  auto playback = std::make_unique<Playback>(*this, className, start, volume);
  started.emit(className);
  return playback;
}

void Audio::stopAll() {
  while (!playing_.empty()) playing_.back()->stop();
  // Catches voices that no playback lists any more, such as one still sounding its last moments
  // after its end was announced.
  if (Mixer* mixer = host_.mixer()) mixer->stopAll();
}

// A start past the end becomes the length, and a negative one becomes 0. An unknown sound throws
// before there is a voice, a timer or an entry in the list.
Playback::Playback(Audio& audio, std::string className, double start, double volume)
    : audio_(&audio),
      mixer_(audio.host_.mixer()),
      className_(std::move(className)),
      length_(audio.lengthOf(className_)),
      position_(start > 0 ? std::min(start, length_) : 0),
      volume_(volume),
      startedAt_(audio.host_.uptime()) {
  if (mixer_) {
    // Set only while an end callback runs. The exchange hands the ending voice to the first repeat
    // alone; a second one gets none.
    const bool isRepeat = audio.ending_.className == className_;
    voice_ = mixer_->play(audio.fileOf(className_), position_, gain(),
                          isRepeat ? std::exchange(audio.ending_.voice, {}) : std::nullopt);
  }
  endTimer_.start(timeToEnd(), [this] { checkForEnd(); });
  audio.playing_.push_back(this);
}

double Playback::position() const {
  if (!playing()) return position_;
  // A voice that the mixer has no position for counts as played to the end.
  if (voice_) return mixer_->position(*voice_).value_or(length_);
  const std::chrono::duration<double, std::milli> played = audio_->host_.uptime() - startedAt_;
  return std::min(position_ + played.count(), length_);
}

void Playback::setVolume(double volume) {
  volume_ = volume;
  if (playing() && voice_) mixer_->setGain(*voice_, gain());
}

void Playback::stop() {
  if (!playing()) return;
  // The position has to be read first, since `leave` cuts the tie to `Audio` that it depends on.
  leave(position());
  if (voice_) mixer_->stop(*voice_);
}

double Playback::gain() const {
  return volume_ > 0 ? std::min(volume_, SoundChannel::MAX_VOLUME) : 0;
}

double Playback::timeToEnd() const {
  // A sound of 1000 ms gives notice 100 ms early, one of 60000 ms 200 ms early. Without a voice
  // there is no queue to fill, and so no notice.
  const double notice = voice_ ? std::min(END_NOTICE_MS, length_ / 10) : 0;
  return length_ - notice - position();
}

void Playback::checkForEnd() {
  // The audio device has a clock of its own, which may be behind ours.
  if (const double left = timeToEnd(); left > CLOCK_GRAIN_MS) {
    endTimer_.start(left, [this] { checkForEnd(); });
    return;
  }
  // `leave` clears the member, so the reference is taken beforehand.
  Audio& audio = *audio_;
  leave(length_);
  audio.ending_ = {className_, voice_};
  // The callback is moved out before it runs, so it may set a new one; afterwards only locals are
  // used, not this playback.
  if (const auto callback = std::exchange(onEnd, nullptr)) callback();
  audio.ending_ = {};
}

// Must run once at most, while `audio_` is still set. Storing the position first lets `position`
// answer from it from then on.
void Playback::leave(double finalPosition) {
  position_ = finalPosition;
  endTimer_.stop();
  std::erase(std::exchange(audio_, nullptr)->playing_, this);
}

}  // namespace rt
