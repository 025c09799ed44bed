/*
 * Checks that the sound bank's keys load, that numbers pick the expected clips, and that an absent
 * clip plays nothing. The fixture resets the asset loader around each test, because Sound objects
 * register their clips in that shared loader as they are built. The loading tests therefore build
 * their sounds before they call LoadAll, while the number test only records the asset ids that
 * reach Play.
 */
#include "puzzle_engine/sounds/sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/test_world.h"
#include "engine/sound_synth/generated_sounds.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/assets/resources_loader_feature.h"

namespace {

class RecordingSounds : public Sounds {
 public:
  std::vector<std::string> played;

 protected:
  void Play(const Sound& sound) override {
    // Recorded before the base call, so the id is noted although this test loads no clip.
    played.push_back(sound.audioClip->assetId());
    Sounds::Play(sound);
  }
};

struct SoundsTest : ::testing::Test {
  engine::TestWorld world;
  // The world member is constructed before this body and destroyed after the destructor's body, so
  // both resets run while it exists.
  SoundsTest() { AssetLoader::ResetForTests(); }
  ~SoundsTest() override { AssetLoader::ResetForTests(); }

  void LoadAll() {
    auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    auto handle = host->StartCoroutine(AssetLoader::LoadAllAsync());
    ASSERT_TRUE(world.StepUntil([&] { return handle->IsDone(); }, 100));
  }
};

TEST_F(SoundsTest, every_bank_key_resolves_to_a_generated_clip_without_its_extension) {
  engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  Sounds sounds;
  EXPECT_EQ(sounds.connect.size(), 15u);
  EXPECT_EQ(sounds.splash.size(), 9u);
  EXPECT_EQ(sounds.tap.size(), 8u);
  EXPECT_EQ(sounds.tap[0].audioClip->assetId(), "Audio/Tapper/explosion (1)");
  EXPECT_EQ(sounds.splash[8].audioClip->assetId(), "Audio/Linker/removing_creatures_9");
  EXPECT_EQ(sounds.explosion.audioClip->extension(), ".wav");
  EXPECT_EQ(sounds.matches[0].audioClip->assetId(), "Audio/match1");
  LoadAll();
  for (const auto& [key, proxy] : AssetLoader::assets()) {
    EXPECT_TRUE(proxy->finishedLoading()) << key;
    EXPECT_TRUE(proxy->HasAsset()) << key;
  }
  // The 15 connect, 9 splash, 8 tap and 5 match sounds plus the 11 single ones make 48.
  EXPECT_GE(AssetLoader::assets().Count(), 48u);
  EXPECT_TRUE(sounds.win.Play());
  EXPECT_EQ(engine::AudioEngine::Current().mixer().activeVoices(), 1u);
}

TEST_F(SoundsTest, numbers_pick_their_sounds_and_wrap_round_including_negative_ones) {
  RecordingSounds sounds;
  struct Case {
    void (Sounds::*play)(std::int32_t);
    std::int32_t number;
    const char* key;
  };
  // Connect numbers clamp, so 40 becomes index 14. The others wrap: 7 among 5 match sounds gives
  // index 2, and 9 among 8 tap sounds gives index 1.
  const Case cases[] = {
      {&Sounds::PlayConnectSound, 40, "Audio/Linker/connect_15"},
      {&Sounds::PlayConnectSound, 0, "Audio/Linker/connect_1"},
      {&Sounds::PlayConnectSound, -3, "Audio/Linker/connect_1"},
      {&Sounds::PlayMatchSound, 0, "Audio/match1"},  // a board's first match
      {&Sounds::PlayMatchSound, 7, "Audio/match3"},
      {&Sounds::PlayMatchSound, -1, "Audio/match5"},
      {&Sounds::PlayTapSound, 9, "Audio/Tapper/explosion (2)"},
      {&Sounds::PlayTapSound, -1, "Audio/Tapper/explosion (8)"},
  };
  for (const Case& c : cases) {
    sounds.played.clear();
    (sounds.*c.play)(c.number);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0], c.key) << c.number;
  }
}

TEST_F(SoundsTest, a_missing_clip_stays_silent) {
  auto loader = std::make_shared<ResourcesLoaderFeature>();
  Sound sound("Audio/NotThere", ".wav");
  EXPECT_FALSE(sound.Play()) << "not loaded yet";
  LoadAll();
  EXPECT_TRUE(sound.audioClip->finishedLoading());
  // Loading is over but left no asset, so Play now stops at its last check rather than at the
  // loading one.
  EXPECT_FALSE(sound.Play());
  EXPECT_EQ(Sound("Audio/NotThere", ".wav"), sound) << "one proxy per key";
}

}  // namespace
