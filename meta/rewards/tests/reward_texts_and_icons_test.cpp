/*
 * Checks how rewards are worded and drawn: plurals and durations, which kinds hide their amount,
 * and where an icon is taken from. Each test gets a fresh fixture with the English texts loaded,
 * which the expected strings rely on. The test world's log counts as a result too: a warning fails
 * the subheader test, and a missing icon must log exactly one error.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "meta/rewards/reward_icons.h"
#include "meta/rewards/reward_sprites.h"
#include "meta/rewards/reward_type_localizer.h"
#include "meta/rewards/tests/rewards_fixture.h"
#include "shell/helpers/sprite_database.h"

namespace {

struct RewardTextsTest : ::testing::Test, RewardsFixture {};

TEST_F(RewardTextsTest, subheaders_pick_the_kind_key_with_its_plural_and_time_texts) {
  struct Case {
    RewardType type;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {RewardType::Bomb, 1, "You got 1 bomb"},
      {RewardType::Bomb, 2, "You got 2 bombs"},
      {RewardType::EnhancedColor, 1, "You got 1 colour splash"},
      {RewardType::EnhancedColor, 3, "You got 3 colour splashes"},
      {RewardType::EnhancedSort, 2, "You got 2 super cubes"},
      {RewardType::Coins, 12500, "You got 12500 coins"},
      {RewardType::WoodSpin, 1, "You got 1 wooden wheel spin"},
      {RewardType::WoodSpin, 3, "You got 3 wooden wheel spins"},
      {RewardType::Lives, 5, "You got 5 lives"},
      {RewardType::UnlimitedLife, 1800, "30 minutes of unlimited lives"},
      {RewardType::UnlimitedSort, 7200, "2 hours of unlimited super cubes"},
      {RewardType::DoubleXp, 5400, "1 hour of double XP"},
  };
  for (const auto& c : cases) EXPECT_EQ(RewardTypeLocalizer::GetSubheaderText(c.type, c.value), c.text);
  // Gold has no unlimited phrase, so just the time part is left, with its trailing blank. This
  // call comes before the log check below, so it must not warn either.
  EXPECT_EQ(RewardTypeLocalizer::GetUnlimitedSubHeaderText(RewardType::Gold, 120), "2 minutes of ");
  for (const auto& w : world.log().Messages(engine::LogType::Warning)) ADD_FAILURE() << w;
}

TEST_F(RewardTextsTest, time_texts_floor_in_single_precision_and_drop_the_minutes_beside_hours) {
  // 3599 / 60 is 59.98 and floors to 59. -30 / 60 is -0.5 and floors to -1, where integer division
  // would give 0.
  const std::pair<int, const char*> cases[] = {
      {5400, "1 hour of x"}, {7200, "2 hours of x"}, {3599, "59 minutes of x"}, {59, "0 minutes of x"}, {-30, "-1 minutes of x"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(RewardTypeLocalizer::GetTimeText("x", seconds), text) << seconds;
  // 16777217 s is not a float: it rounds to 16777216 before dividing (4660 h, not 4660.3).
  EXPECT_EQ(RewardTypeLocalizer::GetTimeText("x", 16777217), "4660 hours of x");
}

TEST_F(RewardTextsTest, only_the_durations_hide_their_amount) {
  for (int i = 0; i <= static_cast<int>(RewardType::LivesMult); ++i) {
    const auto type = static_cast<RewardType>(i);
    // The timed kinds are given by number, so a kind inserted into the enum before them shifts
    // these ranges.
    const bool timed = (i >= 12 && i <= 17) || i == 20;
    EXPECT_EQ(RewardTypeLocalizer::ShowRewardAmountText(type), !timed) << i;
  }
}

TEST_F(RewardTextsTest, icons_come_from_the_mappings_then_the_boost_database_else_empty_with_an_error) {
  auto holder = engine::GameObject::Create("Sprites");
  // The database is not handed to the sprites below; the component on a created object is enough
  // for the fallback to find it.
  auto database = holder->AddComponent<SpriteDatabase>();
  database->BoostEnhancedColorSplash = engine::Sprite::Create(engine::Texture(4, 4));
  database->BoostCube = engine::Sprite::Create(engine::Texture(4, 4));

  RewardSprites sprites;
  auto coins = engine::Sprite::Create(engine::Texture(2, 2));
  // Two mappings for one kind: the first must win, or the lookup would give the null picture.
  sprites.RewardSpriteMappings = {{RewardType::Coins, coins}, {RewardType::Coins, nullptr}};
  EXPECT_EQ(sprites.GetRewardSpriteMapping(RewardType::Coins).RewardImage, coins);
  EXPECT_EQ(sprites.GetRewardSpriteMapping(RewardType::EnhancedColor).RewardImage, database->BoostEnhancedColorSplash);
  EXPECT_EQ(sprites.GetRewardSpriteMapping(RewardType::Sort).RewardImage, database->BoostCube);
  EXPECT_EQ(sprites.RewardSpriteMappings.size(), 2u);  // fallbacks are not stored

  // Neither a mapping nor a database picture was set for this kind. The result still carries the
  // kind asked for, and the logged error is just its name.
  const auto missing = sprites.GetRewardSpriteMapping(RewardType::DiamondSpin);
  EXPECT_EQ(missing.RewardType, RewardType::DiamondSpin);
  EXPECT_EQ(missing.RewardImage, nullptr);
  EXPECT_EQ(world.log().Messages(engine::LogType::Error), std::vector<std::string>{"DiamondSpin"});
}

TEST_F(RewardTextsTest, every_kind_has_a_drawn_icon_of_its_own) {
  auto generated = RewardSprites::Generated();
  std::vector<engine::Texture> seen;
  for (int i = 1; i <= static_cast<int>(RewardType::LivesMult); ++i) {
    const auto type = static_cast<RewardType>(i);
    auto sprite = generated->GetRewardSpriteMapping(type).RewardImage;
    ASSERT_NE(sprite, nullptr) << i;
    const auto icon = RewardIcon(type, 32);
    int opaque = 0;
    for (const auto& p : icon.pixels()) opaque += p.a > 128;
    EXPECT_GT(opaque, 200) << i;  // something is drawn
    // Each icon is compared with those drawn before it, so each pair is checked once. Indexing
    // both by the same k relies on equal pixel counts, which the shared size of 32 gives.
    for (const auto& other : seen) {
      bool same = true;
      for (std::size_t k = 0; k < icon.pixels().size() && same; ++k) same = icon.pixels()[k] == other.pixels()[k];
      EXPECT_FALSE(same) << i;
    }
    seen.push_back(icon);
  }
  // No error in the log means that no kind ended in the missing-icon case.
  EXPECT_TRUE(world.log().Messages(engine::LogType::Error).empty());
}

}  // namespace
