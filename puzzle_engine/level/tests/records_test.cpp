/*
 * Pins down the rules of the level's small records: how colours, objectives, power-up charges and
 * gravity areas compare, copy, print and look things up, and how cell text is trimmed and
 * measured. Most tests build a record by hand through a small helper and check one rule after
 * another on that same object, so later expectations rest on the changes made above them. The icon
 * test also goes through shared state, namely the injector's bindings and the static fields of its
 * sprite source, and therefore resets the injector at both ends. The walk test collects visited
 * cells through a recording callback.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "puzzle_engine/grid/array2d.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/grid/grid_walks.h"
#include "puzzle_engine/level/cell_text.h"
#include "puzzle_engine/level/color_replacer_config.h"
#include "puzzle_engine/level/entity_color.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level/objective_sprite_source.h"
#include "puzzle_engine/level/power_up_config.h"
#include "puzzle_engine/level/trickling_area.h"

namespace {

TEST(EntityColor, actual_colours_and_their_cell_numbers) {
  EXPECT_EQ(EntityColorExtensions::GetActualColors(),
            (std::vector<EntityColor>{EntityColor::Red, EntityColor::Green, EntityColor::Blue, EntityColor::Yellow,
                                      EntityColor::Purple}));
  EXPECT_FALSE(EntityColorExtensions::IsActualColor(EntityColor::Random));
  EXPECT_TRUE(EntityColorExtensions::IsActualColor(static_cast<EntityColor>(6)));
  // A colour's cell number is the digit a gem cell carries, so blue is the 3 of "o3".
  EXPECT_EQ(EntityColorExtensions::IntToString(EntityColor::Blue), "3");
  EXPECT_EQ(std::string(EntityType::LaserDiamond), "LaserDiamond");
  EXPECT_EQ(EntityType::Placeholder, "Placeholder");
  // The length is taken in code points, not bytes, so a definition outside ASCII still counts as
  // one character.
  EXPECT_EQ(CellText::CodePointCount(EntityType::Definitions::StrongTricklingBlocker), 1u);
}

TEST(Objective, text_equality_and_copies) {
  Objective gem;
  gem.type = "Gem";
  // A colour of None is left out of the text together with its separator.
  EXPECT_EQ(gem.ToString(), "Gem");
  gem.color = EntityColor::Blue;
  EXPECT_EQ(gem.ToString(), "Blue Gem");
  EXPECT_EQ(gem.ToString("_"), "Blue_Gem");
  Objective other = gem;
  // The amounts differ on purpose: equality and hash go by what is wanted, not by progress. Equal
  // objectives must also hash alike, or hashed lookups would miss them.
  other.currentAmount = 7;
  other.targetAmount = 3;
  EXPECT_TRUE(gem.Equals(other));
  EXPECT_EQ(gem.GetHashCode(), other.GetHashCode());
  other.color = EntityColor::Red;
  EXPECT_FALSE(gem.Equals(other));
  other.currentAmount = 2;
  // Only currentAmount was changed, so the actual need falls to 3 - 2 = 1 while the visual need
  // stays at the full 3.
  EXPECT_EQ(other.NeededAmountActual(), 1);
  EXPECT_EQ(other.NeededAmountVisual(), 3);
  EXPECT_FALSE(other.IsCompleted());
  // Reaching the target exactly is enough to complete the objective.
  other.currentAmount = 3;
  EXPECT_TRUE(other.IsCompleted());
}

// Answers what the test puts in and counts the questions.
class TestSpriteSource : public ObjectiveSpriteSource {
 public:
  // The injector is given only the type, so the test holds no instance; static fields let it steer
  // the answers from outside.
  static inline std::shared_ptr<const engine::Sprite> asset, view;
  static inline int asked = 0;
  std::shared_ptr<const engine::Sprite> AssetSprite(const Objective&) override {
    // Only questions for the asset sprite are counted, which is enough to tell whether a fetch
    // took place.
    ++asked;
    return asset;
  }
  std::shared_ptr<const engine::Sprite> ViewSprite(const Objective&, const std::shared_ptr<Entity>&) override {
    return view;
  }
};

}  // namespace

GAME_TYPE_NAME(TestSpriteSource, "TestSpriteSource")

namespace {

Objective ObjectiveOf(const std::string& type, EntityColor color = EntityColor::None) {
  Objective objective;
  objective.type = type;
  objective.color = color;
  return objective;
}

TEST(Objective, sprite_asset_ids_write_the_text_form_with_underscores) {
  // Spaces inside the type become underscores as well, so a red "Heat Field" gives
  // "Red_Heat_Field". Random is written out like a real colour, and "CookedGem" is not split at
  // its capitals.
  const std::pair<Objective, std::string> cases[] = {
      {ObjectiveOf("Gem"), "Objective/Gem"},
      {ObjectiveOf("Gem", EntityColor::Blue), "Objective/Blue_Gem"},
      {ObjectiveOf("Heat Field", EntityColor::Red), "Objective/Red_Heat_Field"},
      {ObjectiveOf("CookedGem", EntityColor::Random), "Objective/Random_CookedGem"},
  };
  for (const auto& [objective, id] : cases) EXPECT_EQ(objective.SpriteAssetId(), id);
}

TEST(Objective, the_icon_is_the_asset_else_the_view_sprite_and_is_kept_once_found) {
  // Drops bindings left by earlier tests, since the first expectation needs the source to be
  // unbound.
  Injector::ResetForTests();
  Objective gem = ObjectiveOf("Gem", EntityColor::Blue);
  EXPECT_EQ(gem.GetSprite(), nullptr);  // nothing bound: the neutral source knows no icon

  Injector::Bind<ObjectiveSpriteSource, TestSpriteSource>();
  auto assetSprite = std::shared_ptr<const engine::Sprite>(engine::Sprite::Create(engine::Texture(2, 2)));
  auto viewSprite = std::shared_ptr<const engine::Sprite>(engine::Sprite::Create(engine::Texture(3, 3)));
  // Static fields keep their values between tests, so all three are set before use.
  TestSpriteSource::asked = 0;
  TestSpriteSource::asset = nullptr;
  TestSpriteSource::view = nullptr;
  EXPECT_EQ(gem.GetSprite(), nullptr);
  TestSpriteSource::view = viewSprite;
  // No entity is passed, and the missing asset makes the fetch fall through to the view sprite.
  // The result is not kept on the objective, as the next GetSprite shows by returning the asset.
  EXPECT_EQ(gem.FetchSprite(nullptr), viewSprite);
  TestSpriteSource::asset = assetSprite;
  EXPECT_EQ(gem.GetSprite(), assetSprite);  // the asset wins, and a fetch that found none was retried
  // The count is taken after the icon was found. With the asset then cleared, another fetch would
  // both raise the count and return the view sprite.
  const int asked = TestSpriteSource::asked;
  TestSpriteSource::asset = nullptr;
  EXPECT_EQ(gem.GetSprite(), assetSprite);
  EXPECT_EQ(TestSpriteSource::asked, asked);  // kept, not fetched again
  EXPECT_EQ(Objective::CopyOf(gem)->GetSprite(), viewSprite);  // a copy starts without the icon
  // Removes the test source so that later tests do not receive its static answers.
  Injector::ResetForTests();
}

TEST(PowerUpConfig, charge_lookup_storing_and_cloning) {
  auto config = std::make_shared<PowerUpConfig>();
  auto empty = std::make_shared<PowerUpConfig::ChargeConfig>();
  auto bomb = std::make_shared<PowerUpConfig::ChargeConfig>();
  bomb->single = {4};
  config->charge.Set("Gem", empty);
  config->charge.Set("Bomb", bomb);
  // The key "Gem" exists, but a charge without single values is reported like a missing one.
  EXPECT_EQ(config->GetChargeConfig("Gem"), nullptr);  // no single values
  EXPECT_EQ(config->GetChargeConfig("Bomb"), bomb);
  // The extension form accepts a null configuration and answers null.
  EXPECT_EQ(PowerUpConfigExtensioons::TryGetChargeConfig(nullptr, "Bomb"), nullptr);
  // Storing turns the map into a list, and each key moves into its record's type. The list keeps
  // the order of insertion, so "Gem" stays ahead of "Bomb".
  config->OnBeforeSerialize();
  ASSERT_EQ(config->_charge.size(), 2u);
  EXPECT_EQ(config->_charge[0]->type, "Gem");
  EXPECT_EQ(config->_charge[1]->type, "Bomb");

  PowerUpConfig loaded;
  // The copy must come after OnBeforeSerialize, because only then does the record carry the type
  // "Bomb" that loading uses as its key.
  auto later = std::make_shared<PowerUpConfig::ChargeConfig>(*bomb);
  later->single = {9};
  loaded._charge = {bomb, later};
  loaded.OnAfterDeserialize();
  // Two list entries of one type collapse into a single key, and the later one wins: 9 replaces 4.
  EXPECT_EQ(loaded.charge.Count(), 1u);
  EXPECT_EQ(loaded.GetChargeConfig("Bomb")->single, std::vector<std::int32_t>{9});

  config->enabled = true;
  auto clone = config->Clone();
  EXPECT_TRUE(clone->enabled);
  auto cloned = clone->GetChargeConfig("Bomb");
  ASSERT_TRUE(cloned);
  // The clone owns separate charge records with equal values. The type is not carried over,
  // although storing had filled it in on the original.
  EXPECT_NE(cloned, bomb);
  EXPECT_EQ(cloned->single, bomb->single);
  EXPECT_EQ(cloned->type, "");
  EXPECT_EQ(ColorReplacerConfig(EntityColor::Green).Clone()->color, EntityColor::Green);
}

TricklingArea AreaOf(IntVector2 min, IntVector2 max) {
  TricklingArea area;
  area.bound = {min, max};
  return area;
}

TEST(TricklingArea, merging_intersecting_and_containment) {
  auto a = AreaOf({0, 0}, {2, 2});
  a.Merge(AreaOf({1, 1}, {4, 5}));
  // Merging takes the smaller minimum and the larger maximum on each axis, which gives the
  // smallest rectangle around both.
  EXPECT_EQ(a.bound, (IntBound{{0, 0}, {4, 5}}));
  auto b = AreaOf({0, 0}, {2, 2});
  EXPECT_FALSE(b.Intersects(AreaOf({5, 0}, {6, 2})));
  EXPECT_FALSE(b.Intersects(AreaOf({2, 0}, {3, 2})));  // touching max counts as outside
  EXPECT_TRUE(b.Intersects(AreaOf({1, 1}, {3, 3})));
  // Containment includes the edges, so an area may share a corner with its container, and equal
  // areas contain each other.
  EXPECT_TRUE(AreaOf({1, 1}, {2, 2}).IsContained(b));
  EXPECT_TRUE(b.Contains(AreaOf({0, 0}, {2, 2})));
  EXPECT_FALSE(b.Contains(AreaOf({0, 0}, {3, 2})));
  b.direction = Direction::Down;
  EXPECT_EQ(b.ToString(), "Area :[(0,0), (2,2)] -> Down");
}

TEST(TricklingArea, secondary_directions_alternate_with_the_selected_counter) {
  TricklingArea down = AreaOf({0, 0}, {3, 3});
  down.direction = Direction::Down;
  // Without the diagonal flag the answer depends on gravity alone and needs no prior evaluation.
  EXPECT_EQ(down.GetSecondaryDirection(false), Direction::Right);
  down.EvaluateSecondaryDirection(true);
  EXPECT_EQ(down.GetSecondaryDirection(true), Direction::Right);
  // One real sideways fall makes the real count 1, and the odd count turns Right into Left at the
  // next evaluation.
  down.SetDiagonalDirection(true);
  down.EvaluateSecondaryDirection(true);
  EXPECT_EQ(down.GetSecondaryDirection(true), Direction::Left);
  down.EvaluateSecondaryDirection(false);  // predictions still even
  EXPECT_EQ(down.GetSecondaryDirection(true), Direction::Right);
  // Resetting predictions copies the real count, here 1, whereas ResetArea below sets both counts
  // to 0.
  down.ResetDiagonalPredictions();
  EXPECT_EQ(down.GetDiagonalDirection(false), 1);
  down.ResetArea();
  EXPECT_EQ(down.GetDiagonalDirection(true), 0);

  TricklingArea sideways;
  sideways.direction = Direction::Left;
  EXPECT_EQ(sideways.GetSecondaryDirection(false), Direction::Down);
  // Only the prediction count becomes odd, so evaluating for a prediction turns Down into Up.
  sideways.SetDiagonalDirection(false);
  sideways.EvaluateSecondaryDirection(false);
  EXPECT_EQ(sideways.GetSecondaryDirection(true), Direction::Up);
}

TEST(TricklingArea, diagonal_positions_reuse_one_array) {
  TricklingArea area;
  const auto& first = area.GetDiagonalPositions({3, 3}, Direction::Down);
  EXPECT_EQ(first[0], IntVector2(2, 2));
  EXPECT_EQ(first[1], IntVector2(4, 2));
  const auto& second = area.GetDiagonalPositions({3, 3}, Direction::Right);
  // Both references name the same array, so the second call has overwritten what first shows. A
  // caller that needs the older pair must copy it.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first[0], IntVector2(4, 4));
  // Positions are not clipped to the board, so negative coordinates can come back.
  EXPECT_EQ(area.GetDiagonalPositions({0, 0}, Direction::Left)[1], IntVector2(-1, -1));
  EXPECT_EQ(area.GetDiagonalPositions({0, 0}, Direction::None)[1], IntVector2(1, 1));
}

TEST(TricklingAreas, default_area_and_reversing_directions) {
  auto areas = TricklingAreas::MakeDefault({7, 9});
  ASSERT_EQ(areas->areas.size(), 1u);
  const auto& area = *areas->areas[0];
  // The maximum corner is the last cell inside: a size of 7 by 9 ends at (6,8).
  EXPECT_EQ(area.bound, (IntBound{{0, 0}, {6, 8}}));
  EXPECT_EQ(area.direction, Direction::Down);
  EXPECT_EQ(area.reverseDirection, Direction::Up);
  EXPECT_TRUE(area.SelfContained);
  EXPECT_EQ(ReverseTricklingDirection(Direction::Left), Direction::Right);
  EXPECT_EQ(ReverseTricklingDirection(Direction::Up), Direction::Down);
  try {
    ReverseTricklingDirection(Direction::None);
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot reverse invalid direction None");
  }
}

struct Visit {
  std::vector<IntVector2> cells;
  // The callback points back at this object, which must therefore outlive the walk. It returns
  // false for each cell, and the walk goes on to the end.
  auto Record() {
    return [this](std::int32_t x, std::int32_t y, Direction) {
      cells.emplace_back(x, y);
      return false;
    };
  }
};

TEST(TricklingArea, a_walk_over_an_area_can_leave_out_its_first_line) {
  Array2D<int> grid(4, 6);
  // The area is copied because the shared list it comes from is gone after this statement.
  TricklingArea area = *TricklingAreas::MakeDefault({4, 6})->areas[0];
  area.EvaluateSecondaryDirection(true);  // Right
  Visit v;
  Extensions::Iterate(grid, area, true, false, true, v.Record());
  // The grid has 4 * 6 = 24 cells, and leaving out the line y = 0 removes 4 of them.
  EXPECT_EQ(v.cells.size(), 20u);
  for (const auto& c : v.cells) EXPECT_GE(c.y, 1);
  EXPECT_EQ(v.cells.front(), IntVector2(0, 1));  // down, then right
  Visit reversed;
  Extensions::Iterate(grid, area, false, true, true, reversed.Record());
  for (const auto& c : reversed.cells) EXPECT_LE(c.y, 4);
  EXPECT_EQ(reversed.cells.front(), IntVector2(0, 4));  // up, lines to the right
  // Leaving out a line must not shrink the caller's area.
  EXPECT_EQ(area.bound.max.y, 5);
}

TEST(CellText, trimming_centring_and_code_points) {
  EXPECT_EQ(CellText::Trim(" \t o2 \u00A0"), "o2");
  EXPECT_EQ(CellText::Trim("   "), "");
  EXPECT_EQ(CellText::Trim("\u2003x\u3000"), "x");
  EXPECT_EQ(CellText::Centre("o3", 4), " o3 ");
  // When the padding is odd the extra space goes to the left: three spaces split into two before
  // and one after.
  EXPECT_EQ(CellText::Centre("s", 4), "  s ");
  EXPECT_EQ(CellText::Centre("", 4), "    ");
  EXPECT_EQ(CellText::Centre("s0:d", 4), "s0:d");
  // This letter takes two bytes in UTF-8 but is padded as one character.
  EXPECT_EQ(CellText::Centre("\u00DF", 4), "  \u00DF ");
  EXPECT_EQ(CellText::FirstCodePointLength("\u1D39x"), 3u);
  // A byte that cannot start a UTF-8 sequence counts as one, so a scan still moves forward.
  EXPECT_EQ(CellText::FirstCodePointLength("\xFFx"), 1u);
}

}  // namespace
