#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace rt {

// Sums the sounds that are playing. mix() runs on the audio device's thread and the rest on the
// main one; this is the only place in the program where two threads meet.
class Mixer {
 public:
  using VoiceId = unsigned long;

  Mixer();
  ~Mixer();

  // With `after`, the voice starts on the sample that follows that voice's last.
  VoiceId play(const std::filesystem::path& file, double startMilliseconds, double gain,
               std::optional<VoiceId> after = {});
  // Changes and stops are spread over one block, so that they do not click.
  void setGain(VoiceId id, double gain);
  void stop(VoiceId id);
  void stopAll();
  bool silent() const;
  // Milliseconds from the beginning of the sound; nothing once the voice has ended.
  std::optional<double> position(VoiceId id) const;

  // Overwrites the block with interleaved samples in OggStream's format, clamped to -1..1.
  void mix(std::span<float> block);

 private:
  struct Voice;

  Voice* find(std::optional<VoiceId> id) const;
  void add(Voice& voice, std::span<float> block);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Voice>> voices_;  // Oldest first.
  std::vector<float> scratch_;
  VoiceId lastId_ = 0;
};

}  // namespace rt
