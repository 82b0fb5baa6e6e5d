/*
 * Passes each request on to the audio of the current Runtime, or to the one Playback that a
 * channel owns.
 */
#include "runtime/system/Sound.h"

#include "runtime/system/Audio.h"
#include "runtime/system/Runtime.h"

namespace rt {

SoundChannel::SoundChannel(std::unique_ptr<Playback> playback) : playback_(std::move(playback)) {}

// Defined here because the header merely declares Playback, and deleting it needs the whole type.
SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return playback_->position(); }

bool SoundChannel::playing() const { return playback_->playing(); }

double SoundChannel::volume() const { return playback_->volume(); }

void SoundChannel::setVolume(double volume) { playback_->setVolume(volume); }

void SoundChannel::stop() { playback_->stop(); }

void SoundChannel::onEnd(std::function<void()> callback) { playback_->onEnd = std::move(callback); }

// The length is looked up by className_, which the class must therefore declare before length_.
Sound::Sound(std::string_view className)
    : className_(className), length_(Runtime::current().audio().lengthOf(className_)) {}

std::unique_ptr<SoundChannel> Sound::play(double startMilliseconds, double volume) const {
  auto playback = Runtime::current().audio().play(className_, startMilliseconds, volume);
  // A refused play gives no channel at all, so the channel's methods can use playback_ without a
  // check.
  return playback ? std::make_unique<SoundChannel>(std::move(playback)) : nullptr;
}

void stopAllSounds() { Runtime::current().audio().stopAll(); }

}  // namespace rt
