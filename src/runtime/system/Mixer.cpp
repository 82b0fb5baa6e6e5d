/*
 * Keeps a list of voices, each with its own decoder and gain, and adds them together block by
 * block. Calls from the main thread add voices or set targets and flags under the mutex, and the
 * next mix acts on them: it moves the gains and drops the voices that ended or were stopped. A
 * voice queued behind another stays silent until its leader has ended or left the list.
 */
#include "runtime/system/Mixer.h"

#include <algorithm>

#include "runtime/system/OggStream.h"

namespace rt {

struct Mixer::Voice {
  Voice(const std::filesystem::path& file, double startMilliseconds)
      : stream(file, startMilliseconds), position(startMilliseconds) {}

  OggStream stream;
  double position;
  VoiceId id = 0;
  std::optional<VoiceId> after;
  float gain = 0;
  float targetGain = 0;
  bool stopping = false;
  std::optional<std::size_t> endedAt;  // The sample of the present block.
};

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

Mixer::VoiceId Mixer::play(const std::filesystem::path& file, double startMilliseconds, double gain,
                           std::optional<VoiceId> after) {
  // Opened before the lock is taken, so that the audio thread does not wait on the file.
  auto voice = std::make_unique<Voice>(file, startMilliseconds);
  voice->gain = voice->targetGain = static_cast<float>(gain);
  voice->after = after;
  const std::scoped_lock lock(mutex_);
  voice->id = ++lastId_;
  voices_.push_back(std::move(voice));
  return lastId_;
}

// A voice that has not begun yet answers for the tail that it is waiting on.
void Mixer::setGain(VoiceId id, double gain) {
  const std::scoped_lock lock(mutex_);
  for (Voice* voice = find(id); voice; voice = find(voice->after)) {
    voice->targetGain = static_cast<float>(gain);
  }
}

void Mixer::stop(VoiceId id) {
  const std::scoped_lock lock(mutex_);
  for (Voice* voice = find(id); voice; voice = find(voice->after)) voice->stopping = true;
}

void Mixer::stopAll() {
  const std::scoped_lock lock(mutex_);
  for (const auto& voice : voices_) voice->stopping = true;
}

bool Mixer::silent() const {
  const std::scoped_lock lock(mutex_);
  return voices_.empty();
}

std::optional<double> Mixer::position(VoiceId id) const {
  const std::scoped_lock lock(mutex_);
  const Voice* voice = find(id);
  if (!voice) return std::nullopt;
  return voice->position;
}

void Mixer::mix(std::span<float> block) {
  std::ranges::fill(block, 0.0f);
  const std::scoped_lock lock(mutex_);
  if (voices_.empty()) return;
  for (const auto& voice : voices_) add(*voice, block);
  // Erased only after the loop, since a follower reads its leader's endedAt within the same block.
  std::erase_if(voices_, [](const auto& voice) { return voice->endedAt || voice->stopping; });
  for (float& sample : block) sample = std::clamp(sample, -1.0f, 1.0f);
}

Mixer::Voice* Mixer::find(std::optional<VoiceId> id) const {
  // An empty id equals no voice's, which ends the walks along `after`.
  const auto found = std::ranges::find_if(voices_, [&](const auto& v) { return v->id == id; });
  return found == voices_.end() ? nullptr : found->get();
}

void Mixer::add(Voice& voice, std::span<float> block) {
  std::size_t first = 0;
  // A leader that ends at sample 300 of 1024 leaves its follower 724 to fill. One that ends
  // exactly with the block is noticed in the next, with endedAt 0, so no gap opens.
  if (const Voice* leader = find(voice.after)) {
    if (!leader->endedAt) return;
    first = *leader->endedAt;
  }
  scratch_.resize(block.size() - first);
  const std::size_t count = voice.stream.read(scratch_);

  const float target = voice.stopping ? 0 : voice.targetGain;
  // From gain 1 to 0 over 1000 samples, each step is 0.001.
  const float slope = (target - voice.gain) / static_cast<float>(scratch_.size());
  for (std::size_t i = 0; i < count; ++i) {
    block[first + i] += scratch_[i] * (voice.gain + slope * static_cast<float>(i));
  }
  voice.gain = target;
  voice.position +=
      1000.0 * static_cast<double>(count) / (OggStream::SAMPLE_RATE * OggStream::CHANNELS);
  if (count < scratch_.size()) voice.endedAt = first + count;
}

}  // namespace rt
