#include "runtime/system/OggStream.h"

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "runtime/core/Error.h"

namespace rt {

struct OggStream::Decoder {
  explicit Decoder(const std::filesystem::path& path) {
    if (ov_fopen(path.c_str(), &file) != 0) throw Error(path.string() + " is no Ogg Vorbis file");
  }
  ~Decoder() {
    SDL_FreeAudioStream(converter);
    ov_clear(&file);
  }

  void decodeMore() {
    std::array<char, 4096> bytes;
    const long count = ov_read(&file, bytes.data(), bytes.size(),
                               std::endian::native == std::endian::big, 2, 1, nullptr);
    if (count > 0) {
      SDL_AudioStreamPut(converter, bytes.data(), static_cast<int>(count));
    } else if (count != OV_HOLE) {
      SDL_AudioStreamFlush(converter);
      exhausted = true;
    }
  }

  OggVorbis_File file{};
  SDL_AudioStream* converter = nullptr;
  bool exhausted = false;
};

OggStream::OggStream(const std::filesystem::path& file, double startMilliseconds)
    : decoder_(std::make_unique<Decoder>(file)) {
  const vorbis_info& format = *ov_info(&decoder_->file, -1);
  const auto rate = static_cast<int>(format.rate);
  decoder_->converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(format.channels), rate,
                                           AUDIO_F32SYS, CHANNELS, SAMPLE_RATE);
  if (!decoder_->converter) throw Error(file.string() + ": " + SDL_GetError());
  if (startMilliseconds > 0) {
    decoder_->exhausted =
        ov_pcm_seek(&decoder_->file, std::llround(startMilliseconds * rate / 1000)) != 0;
  }
}

OggStream::~OggStream() = default;

double OggStream::length() const { return ov_time_total(&decoder_->file, -1) * 1000; }

std::size_t OggStream::read(std::span<float> samples) {
  const auto wanted = static_cast<int>(samples.size_bytes());
  while (!decoder_->exhausted && SDL_AudioStreamAvailable(decoder_->converter) < wanted) {
    decoder_->decodeMore();
  }
  const int bytes = SDL_AudioStreamGet(decoder_->converter, samples.data(), wanted);
  return static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float);
}

}  // namespace rt
