/*
 * Tests sound at two levels. SilentSound plays without a speaker, so channels keep time by the
 * host's clock alone. Mixing compares the samples that a Mixer puts out with those decoded
 * straight from the same file, and in one test lets a Sound play through that mixer as the host's
 * speaker.
 */
#include "runtime/system/Sound.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "runtime/core/Error.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Mixer.h"
#include "runtime/system/OggStream.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"

namespace {

constexpr char CHIME[] = "SE_HARP_1";

class SilentSound : public testing::Test {
 protected:
  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings{}};
  rt::Sound sound{CHIME};
  int ends = 0;
};

TEST_F(SilentSound, KeepsTimeFromItsStartPositionAndEndsOnce) {
  auto channel = sound.play(sound.length() - 300);
  channel->onEnd([&] {
    EXPECT_EQ(channel->position(), sound.length());
    // The channel is destroyed by its own end callback, which then still counts the end.
    channel.reset();
    ++ends;
  });
  host.advance(299);
  ASSERT_EQ(ends, 0);
  EXPECT_NEAR(channel->position(), sound.length() - 1, 0.01);
  host.advance(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(SilentSound, NeverEndsAfterAnyKindOfStop) {
  std::unique_ptr<rt::SoundChannel> channels[] = {sound.play(), sound.play(), sound.play()};
  for (const auto& channel : channels) channel->onEnd([&] { ++ends; });
  host.advance(100);
  channels[0]->stop();
  channels[1].reset();
  host.advance(100);
  rt::stopAllSounds();
  host.advance(sound.length());
  EXPECT_EQ(ends, 0);
  // A stopped channel keeps the position it had reached, whichever way it was stopped.
  EXPECT_EQ(channels[0]->position(), 100);
  EXPECT_EQ(channels[2]->position(), 200);
}

TEST_F(SilentSound, RefusesUnknownNamesAndAThirtyThirdChannel) {
  EXPECT_THROW(rt::Sound("SE_NONE"), rt::UnknownAsset);
  std::vector<std::unique_ptr<rt::SoundChannel>> channels(32);
  // The assignment is intended: play() returns null, and does not throw, when all 32 channels are
  // taken.
  for (auto& channel : channels) ASSERT_TRUE(channel = sound.play());
  EXPECT_EQ(sound.play(), nullptr);
  channels[5]->stop();
  EXPECT_NE(sound.play(), nullptr);
}

class Mixing : public testing::Test {
 protected:
  static constexpr std::size_t BLOCK = 2048;

  // recorded starts as a buffer of four million samples and shrinks to the number that read()
  // filled.
  Mixing() { recorded.resize(rt::OggStream(file).read(recorded)); }

  std::vector<float> mix(std::size_t samples) {
    // The extra block gives room for the last one to run past samples, and 9 lies outside the
    // range of sound, so a sample the mixer failed to write would show.
    std::vector<float> output(samples + BLOCK, 9);
    for (std::size_t at = 0; at < samples; at += BLOCK) mixer.mix({&output[at], BLOCK});
    output.resize(samples);
    return output;
  }

  const std::filesystem::path file =
      rt::files::shippedAssets() / "sound" / (std::string(CHIME) + ".ogg");
  std::vector<float> recorded = std::vector<float>(4'000'000);
  rt::Mixer mixer;
};

TEST_F(Mixing, SumsAmplifiedVoicesAndClampsTheMix) {
  // Four voices at 2.5 make ten times the recording, enough to reach the limit of 1.
  for (int i = 0; i < 4; ++i) mixer.play(file, 0, 2.5);
  const auto output = mix(recorded.size());
  EXPECT_EQ(std::ranges::max(output), 1);
  for (std::size_t i = 0; i < output.size(); ++i) {
    ASSERT_NEAR(output[i], std::clamp(recorded[i] * 10, -1.0f, 1.0f), 1e-5) << i;
  }
}

TEST_F(Mixing, ASoundPlayedAgainFromItsEndFollowsWithoutAGap) {
  rt::HeadlessHost host;
  host.pretendedSpeaker = &mixer;
  const rt::Runtime runtime(host, rt::Settings{});
  const rt::Sound sound(CHIME);
  auto channel = sound.play(100);
  // The assignment destroys the channel that has just ended. The new one has no end callback, so
  // the sound repeats once.
  channel->onEnd([&] { channel = sound.play(); });

  // 100 ms at 44100 Hz are 4410 frames, each with a left and a right sample.
  std::vector<float> expected(recorded.begin() + 4410 * 2, recorded.end());
  expected.insert(expected.end(), recorded.begin(), recorded.end());
  // Rounds up to whole blocks with more than one block of silence at the end, so that the stop is
  // heard as well.
  expected.resize((expected.size() / BLOCK + 2) * BLOCK);
  std::vector<float> heard;
  while (heard.size() < expected.size()) {
    std::ranges::copy(mix(BLOCK), std::back_inserter(heard));
    host.advance(30);  // A block lasts 23 ms, so this device lags ever further behind the clock.
  }
  EXPECT_TRUE(heard == expected);
  EXPECT_FALSE(channel->playing());
}

TEST_F(Mixing, StoppingAQueuedRepeatSilencesTheTailBeforeIt) {
  const auto first = mixer.play(file, 0, 1);
  mix(4 * BLOCK);
  EXPECT_NEAR(mixer.position(first).value(), 4 * 1024 / 44.1, 0.01);
  // The new voice is queued behind first, and stopping it must end first too, which is still
  // sounding.
  mixer.stop(mixer.play(file, 0, 1, first));
  // This block is not checked; silence is demanded from the next one on.
  mix(BLOCK);
  EXPECT_THAT(mix(BLOCK), testing::Each(0));
}

}  // namespace
