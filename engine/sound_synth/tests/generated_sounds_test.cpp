/*
 * Checks the generated clips for what playback needs of them: audible yet with headroom, different
 * from one another, rising, ticking or looping where that matters, and repeatable. The Bank tests
 * share one static bank that AddAll fills before the first of them runs, and look clips up by id.
 * The last test calls Make directly and needs no bank.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio_clip_bank.h"
#include "engine/audio/audio_format.h"
#include "engine/sound_synth/generated_sounds.h"

namespace engine {
namespace {

// Zero crossings a second of the left channel: a rough pitch.
double CrossingsPerSecond(const AudioClip& clip, double seconds) {
  const auto frames = std::min<std::int64_t>(clip.frames(), static_cast<std::int64_t>(seconds * kAudioSampleRate));
  int crossings = 0;
  // Zero counts as positive, so a crossing is a change of sign between neighbouring frames. A pure
  // tone crosses twice a cycle: 440 Hz gives about 880 a second.
  for (std::int64_t i = 1; i < frames; ++i) crossings += (clip.At(i - 1, 0) < 0.f) != (clip.At(i, 0) < 0.f);
  return crossings / seconds;
}

struct Bank : ::testing::Test {
  static void SetUpTestSuite() { GeneratedSounds::AddAll(bank()); }
  static AudioClipBank& bank() {
    static AudioClipBank b;  // made once for the suite: synthesis takes a moment
    return b;
  }
};

TEST_F(Bank, EveryGameSoundAndBoardKeyHasAnAudibleCleanDistinctClip) {
  const auto ids = GeneratedSounds::AllIds();
  EXPECT_EQ(bank().size(), ids.size());
  // Holds whole sample vectors, so two ids with identical audio collapse into one entry and the
  // final count falls short of the ids.
  std::set<std::vector<float>> distinct;
  for (const auto& id : ids) {
    auto clip = bank().Find(id);
    ASSERT_TRUE(clip) << id;
    EXPECT_GT(clip->length(), 0.02f) << id;
    EXPECT_LT(clip->length(), 10.5f) << id;
    const float peak = clip->Peak();
    EXPECT_GT(peak, 0.2f) << id;
    EXPECT_LE(peak, 0.75f) << id;  // headroom for overlapping one-shots
    for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s)) << id;
    distinct.insert(clip->samples());
  }
  EXPECT_EQ(distinct.size(), ids.size());
}

TEST_F(Bank, TheSoundListAndBoardBankAreCoveredByTheirExactKeys) {
  EXPECT_TRUE(bank().Has("Sounds/Click"));
  EXPECT_TRUE(bank().Has("Sounds/FriendPassed"));
  EXPECT_TRUE(bank().Has("Audio/Linker/connect_15"));
  EXPECT_TRUE(bank().Has("Audio/Linker/removing_creatures_9"));
  EXPECT_TRUE(bank().Has("Audio/Tapper/explosion (8)"));
  EXPECT_TRUE(bank().Has("Audio/bomb"));
  EXPECT_TRUE(bank().Has("Audio/match5"));
  EXPECT_EQ(GeneratedSounds::BoardSoundKeys().size(), 15u + 9u + 8u + 7u + 5u + 4u);
  EXPECT_EQ(GeneratedSounds::Make("Sounds/Nope"), nullptr);
  EXPECT_EQ(GeneratedSounds::Make("Sounds/GemClickInARow/12"), nullptr);
  EXPECT_EQ(GeneratedSounds::Make("elsewhere"), nullptr);
}

TEST_F(Bank, TheGemClickSequenceRisesWithEveryClip) {
  double last = 0;
  for (int i = 0; i < GeneratedSounds::kGemClickInARowCount; ++i) {
    auto clip = bank().Find(GeneratedSounds::GemClickInARowId(i));
    ASSERT_TRUE(clip);
    // Over 0.05 s one crossing is worth 20 a second, so neighbouring clips must differ by at least
    // one whole crossing to pass.
    const double pitch = CrossingsPerSecond(*clip, 0.05);
    EXPECT_GT(pitch, last) << i;
    last = pitch;
  }
}

TEST_F(Bank, TheCountdownTicksOnEveryWholeSecondSoASeekLandsOnATick) {
  auto clip = bank().Find(GeneratedSounds::kCountdown);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 10.f, 1e-4f);
  auto loudness = [&](double from, double to) {
    float peak = 0;
    for (auto f = static_cast<std::size_t>(from * kAudioSampleRate); f < static_cast<std::size_t>(to * kAudioSampleRate); ++f)
      peak = std::max(peak, std::fabs(clip->At(static_cast<std::int64_t>(f), 0)));
    return peak;
  };
  // For s = 3 the tick must sound within 3.0 to 3.05 s and be gone from 3.3 to 3.9 s; the time
  // between is left for its decay.
  for (int s = 0; s < 10; ++s) {
    EXPECT_GT(loudness(s, s + 0.05), 0.1f) << s;
    EXPECT_LT(loudness(s + 0.3, s + 0.9), 0.01f) << s;
  }
}

TEST_F(Bank, AmbiencesLoopWithoutAJump) {
  for (auto id : {GeneratedSounds::kFireAmbience, GeneratedSounds::kLuckyGlimmerAmbience}) {
    auto clip = bank().Find(id);
    ASSERT_TRUE(clip);
    // Playback goes from the last frame straight to the first when looping, so their difference is
    // the step a listener would hear.
    const float jump = std::fabs(clip->At(clip->frames() - 1, 0) - clip->At(0, 0));
    EXPECT_LT(jump, 0.15f) << id;
    EXPECT_GT(clip->length(), 2.5f);
  }
}

TEST(GeneratedSounds, AreTheSameOnEveryRun) {
  EXPECT_EQ(GeneratedSounds::Make("Sounds/FireballSpawn")->samples(),
            GeneratedSounds::Make("Sounds/FireballSpawn")->samples());
}

}  // namespace
}  // namespace engine
