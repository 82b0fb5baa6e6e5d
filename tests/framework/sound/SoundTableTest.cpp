/*
 * Decodes the shipped sound files and measures them against the sound table. Peaks, weighted with
 * the table's volumes, show whether effects are audible and leave room for the music. Other tests
 * compare the folder with the table, check the join of the music loop and find the pitch of tuned
 * sounds. All of them work on the interleaved samples from decode(), so positions are multiplied
 * by the number of channels.
 */
#include "framework/sound/SoundTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <set>
#include <span>

#include "runtime/system/HeadlessHost.h"
#include "runtime/system/OggStream.h"

namespace {

constexpr int RATE = rt::OggStream::SAMPLE_RATE;
constexpr int CHANNELS = rt::OggStream::CHANNELS;
// Counts the samples of all channels together, so that a span cut with it holds whole milliseconds
// of interleaved sound.
constexpr int SAMPLES_PER_MS = RATE * CHANNELS / 1000;

std::filesystem::path soundFolder() { return rt::HeadlessHost().applicationDirectory() / "sound"; }

// Interleaved samples.
std::vector<float> decode(std::string_view soundClass) {
  rt::OggStream stream(soundFolder() / (std::string(soundClass) + ".ogg"));
  // The buffer is sized from the stated length and then cut to what was really read, so no zeros
  // are left at the end to falsify the checks there.
  std::vector<float> samples(std::lround(stream.length() * RATE / 1000) * CHANNELS);
  samples.resize(stream.read(samples));
  return samples;
}

double peak(std::span<const float> samples) {
  float highest = 0;
  for (const float sample : samples) highest = std::max(highest, std::abs(sample));
  return highest;
}

// How much of that frequency the first quarter of a second holds.
double strengthAt(std::span<const float> samples, double hz) {
  std::complex<double> sum;
  for (int i = 0; i < RATE / 4; ++i) {
    // Sums the first channel against a rotating unit vector. A tone at hz adds up in one
    // direction, while others largely cancel out.
    sum += std::polar(1.0, 2 * std::numbers::pi * hz * i / RATE) * double{samples[i * CHANNELS]};
  }
  return std::abs(sum);
}

TEST(SoundTable, EveryEffectStartsAtOnceDiesAwayAndDoesNotClipOverTheMusic) {
  const double musicPeak = peak(decode(MUSIC.soundClass)) * MUSIC.volume;
  EXPECT_GT(musicPeak, 0.1);

  for (const SoundRow& row : SOUND_EFFECTS) {
    SCOPED_TRACE(row.name);
    const std::vector<float> samples = decode(row.soundClass);
    const double highest = peak(samples);
    ASSERT_GT(highest * row.volume, 0.1);
    // Adds the two peaks as if they fell on the same sample, the worst case, and wants the sum
    // below full scale.
    EXPECT_LT(highest * row.volume + musicPeak, 1);
    EXPECT_GT(peak(std::span(samples).first(10 * SAMPLES_PER_MS)), highest / 50);
    EXPECT_LT(peak(std::span(samples).last(SAMPLES_PER_MS)), highest / 50);
  }
}

TEST(SoundTable, EveryShippedFileIsRegistered) {
  std::set<std::string> registered{std::string(MUSIC.soundClass)};
  for (const SoundRow& row : SOUND_EFFECTS) registered.emplace(row.soundClass);
  std::set<std::string> shipped;
  for (const auto& file : std::filesystem::directory_iterator(soundFolder())) {
    shipped.insert(file.path().stem().string());
  }
  // Comparing whole sets finds both a file without a row and a row without a file.
  EXPECT_EQ(shipped, registered);
}

TEST(SoundTable, MusicRunsOnIntoItsOwnBeginning) {
  const std::vector<float> samples = decode(MUSIC.soundClass);
  const std::span<const float> all(samples);
  ASSERT_GE(all.size(), 60U * RATE * CHANNELS);
  EXPECT_GT(peak(all.last(10 * SAMPLES_PER_MS)), 0.001) << "the last chord still rings";
  EXPECT_GT(peak(all.first(10 * SAMPLES_PER_MS)), 0.01) << "the first note comes at once";
  // Compares the last sample of each channel with its first, since these two are neighbours when
  // the music repeats.
  for (int channel = 0; channel < CHANNELS; ++channel) {
    EXPECT_NEAR(all.last(CHANNELS)[channel], all[channel], 0.005) << "the join does not click";
  }
}

TEST(SoundTable, KeysAndHarpStringsAreWithinTenCentsOfTheirNotes) {
  for (const auto& [soundClass, semitonesFromA] : {std::pair{"SE_SCALE_DO", 3},
                                                   {"SE_SCALE_RE", 5},
                                                   {"SE_SCALE_MI", 7},
                                                   {"SE_HARP_1", -9},
                                                   {"SE_HARP_2", -5},
                                                   {"SE_HARP_3", -2},
                                                   {"SE_HARP_4", 3}}) {
    const std::vector<float> samples = decode(soundClass);
    std::pair<double, int> strongest;
    for (int cents = -300; cents <= 300; cents += 5) {
      // Twelve semitones double the frequency, so 3 semitones above 440 Hz give about 523.25 Hz.
      // The scan covers 300 cents either way in steps of 5.
      const double hz = 440 * std::exp2((semitonesFromA + cents / 100.0) / 12);
      // Pairs compare by their first member, so the strongest match wins and brings its offset in
      // cents along.
      strongest = std::max(strongest, {strengthAt(samples, hz), cents});
    }
    EXPECT_NEAR(strongest.second, 0, 10) << soundClass;
  }
}

}  // namespace
