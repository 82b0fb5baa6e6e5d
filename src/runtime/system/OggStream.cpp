/*
 * Decodes Vorbis into floats and passes them through an SDL audio stream, which converts the
 * file's rate and channels to the mixer's. The converter doubles as the buffer: a read takes from
 * it, and decodes more only when it holds too little. Once the decoder is exhausted, reads drain
 * what is left and then come up short.
 */
#include "runtime/system/OggStream.h"

#include <SDL_audio.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/Error.h"

namespace rt {
namespace {

// Asked for one block at a time, the decoder would start each from tables that have left the
// processor's caches. Running this far ahead spares about a quarter of its time.
constexpr int FRAMES_AHEAD = 8192;

}  // namespace

struct OggStream::Decoder {
  explicit Decoder(const std::filesystem::path& path) {
    if (ov_fopen(path.c_str(), &file) != 0) throw Error(path.string() + " is no Ogg Vorbis file");
  }
  ~Decoder() {
    SDL_FreeAudioStream(converter);
    ov_clear(&file);
  }

  // As floats, which the mixer works in: rounding to 16 bits on the way would only lose detail.
  void decodeMore() {
    float** planes = nullptr;
    // Answers with frames per channel, often fewer than asked for: 0 at the end, negative for an
    // error. The planes belong to the decoder, one array for each channel.
    const long frames = ov_read_float(&file, &planes, FRAMES_AHEAD, nullptr);
    if (frames > 0) {
      interleaved.resize(static_cast<std::size_t>(frames) * channels);
      for (std::size_t channel = 0; channel < channels; ++channel) {
        for (long frame = 0; frame < frames; ++frame) {
          // In stereo, frame 3 of channel 1 lands at index 7.
          interleaved[static_cast<std::size_t>(frame) * channels + channel] =
              planes[channel][frame];
        }
      }
      SDL_AudioStreamPut(converter, interleaved.data(),
                         static_cast<int>(interleaved.size() * sizeof(float)));
    } else if (frames != OV_HOLE) {
      // A hole is a gap in the data that decoding can go on from, so it does not come here.
      // Flushing releases the last samples, which the converter holds back while it expects more
      // input.
      SDL_AudioStreamFlush(converter);
      exhausted = true;
    }
  }

  OggVorbis_File file{};
  SDL_AudioStream* converter = nullptr;
  std::size_t channels = 0;
  std::vector<float> interleaved;
  bool exhausted = false;
};

OggStream::OggStream(const std::filesystem::path& file, double startMilliseconds)
    : decoder_(std::make_unique<Decoder>(file)) {
  const vorbis_info& format = *ov_info(&decoder_->file, -1);
  const auto rate = static_cast<int>(format.rate);
  decoder_->channels = static_cast<std::size_t>(format.channels);
  decoder_->converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(format.channels), rate,
                                           AUDIO_F32SYS, CHANNELS, SAMPLE_RATE);
  if (!decoder_->converter) throw Error(file.string() + ": " + SDL_GetError());
  if (startMilliseconds > 0) {
    // The seek counts frames at the file's own rate: 1500 ms at 48000 Hz is frame 72000. If it
    // fails, the stream counts as exhausted and the first read gives nothing.
    decoder_->exhausted =
        ov_pcm_seek(&decoder_->file, std::llround(startMilliseconds * rate / 1000)) != 0;
  }
}

OggStream::~OggStream() = default;

double OggStream::length() const { return ov_time_total(&decoder_->file, -1) * 1000; }

std::size_t OggStream::read(std::span<float> samples) {
  const auto wanted = static_cast<int>(samples.size_bytes());
  const auto available = [this] { return SDL_AudioStreamAvailable(decoder_->converter); };
  if (available() < wanted) {
    // Everything here is in bytes: 8192 frames of 2 floats add 65536 to what was wanted.
    const int ahead = wanted + FRAMES_AHEAD * CHANNELS * static_cast<int>(sizeof(float));
    while (!decoder_->exhausted && available() < ahead) decoder_->decodeMore();
  }
  const int bytes = SDL_AudioStreamGet(decoder_->converter, samples.data(), wanted);
  // An error from SDL is negative and counts as no samples.
  return static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float);
}

}  // namespace rt
