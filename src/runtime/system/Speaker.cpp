/*
 * Connects an SDL audio device to the mixer: SDL asks for blocks through fill(), and the mixer
 * writes them. attend() closes the device for a rest and reopens it afterwards. When there is no
 * device outside a rest, attend() draws the blocks itself.
 */
#include "runtime/system/Speaker.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "runtime/system/Console.h"
#include "runtime/system/OggStream.h"

namespace rt {
namespace {

constexpr Uint16 BLOCK_FRAMES = 1024;  // 23 ms, about half a frame of the game.

// SDL calls this on its own audio thread and counts in bytes, so 8192 bytes make 2048 floats.
void fill(void* mixer, Uint8* bytes, int count) {
  static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), count / sizeof(float)});
}

}  // namespace

std::unique_ptr<Speaker> Speaker::open() {
  auto speaker = std::make_unique<Speaker>();
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  speaker->openDevice();
  // Returning null destroys the speaker, whose destructor gives the subsystem back.
  return speaker->device_ != 0 ? std::move(speaker) : nullptr;
}

Speaker::~Speaker() {
  // The device closes while mixer_ still exists, because its callback writes from there.
  closeDevice();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::attend(bool appSuspended) {
  const bool rest = appSuspended && mixer_.silent();
  // Acts just when the state changes, so a failed reopening is not tried again in every turn.
  if (rest != std::exchange(resting_, rest)) rest ? closeDevice() : openDevice();
  if (!rest && device_ == 0) {
    // The device went away during a rest. The sounds must still come to their ends.
    std::array<float, BLOCK_FRAMES * OggStream::CHANNELS> unheard;
    mixer_.mix(unheard);
  }
}

void Speaker::openDevice() {
  const SDL_AudioSpec format{.freq = OggStream::SAMPLE_RATE,
                             .format = AUDIO_F32SYS,
                             .channels = OggStream::CHANNELS,
                             .samples = BLOCK_FRAMES,
                             .callback = fill,
                             .userdata = &mixer_};
  if (SDL_WasInit(SDL_INIT_AUDIO)) device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  if (device_ == 0)
    return printLine(std::string("[Speaker] Playing without sound: ") + SDL_GetError());
  // SDL opens a device paused, and asks for no samples until this call.
  SDL_PauseAudioDevice(device_, 0);
}

void Speaker::closeDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
}

}  // namespace rt
