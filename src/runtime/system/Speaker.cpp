#include "runtime/system/Speaker.h"

#include <SDL.h>

#include "runtime/system/Console.h"
#include "runtime/system/OggStream.h"

namespace rt {
namespace {

constexpr Uint16 BLOCK_FRAMES = 1024;  // 23 ms, about half a frame of the game.

void fill(void* mixer, Uint8* bytes, int count) {
  static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), count / sizeof(float)});
}

}  // namespace

std::unique_ptr<Speaker> Speaker::open() {
  auto speaker = std::make_unique<Speaker>();
  const SDL_AudioSpec format{.freq = OggStream::SAMPLE_RATE,
                             .format = AUDIO_F32SYS,
                             .channels = OggStream::CHANNELS,
                             .samples = BLOCK_FRAMES,
                             .callback = fill,
                             .userdata = &speaker->mixer_};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    speaker->device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  }
  if (speaker->device_ == 0) {
    printLine(std::string("[Speaker] Playing without sound: ") + SDL_GetError());
    return nullptr;
  }
  SDL_PauseAudioDevice(speaker->device_, 0);
  return speaker;
}

Speaker::~Speaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace rt
