#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace rt {

// An Ogg Vorbis file, decoded a little at a time into the mixer's format.
class OggStream {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int CHANNELS = 2;

  // Throws Error for a file that cannot be played.
  explicit OggStream(const std::filesystem::path& file, double startMilliseconds = 0);
  ~OggStream();

  // In milliseconds.
  double length() const;
  // Fills the buffer with interleaved samples and answers with their number, which falls short
  // only at the end of the sound.
  std::size_t read(std::span<float> samples);

 private:
  struct Decoder;
  std::unique_ptr<Decoder> decoder_;
};

}  // namespace rt
