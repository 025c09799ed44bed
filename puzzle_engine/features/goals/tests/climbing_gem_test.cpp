// Climbing gems: cell set-up, the climb schedule by rows after a settled move, leaving the
// board past holes and spawners, the spawn caps, the loss rule and the editor hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "puzzle_engine/features/fields/empty_field.h"
#include "puzzle_engine/features/goals/climbing_gem_no_cap_with_loss.h"
#include "puzzle_engine/features/goals/climbing_gem_with_cap_no_loss.h"
#include "puzzle_engine/features/goals/entity_climbing_gem_extensions.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/presentation/sprite_views.h"

// Lets a climbing gem swap with a plain gem, as a game's swap rule that wires them does;
// and records a lost level.
class ClimbAcceptor : public Feature {
 public:
  int levelsLost = 0;
  bool OnCheckForValidSwap(const std::shared_ptr<Entity>& a, const std::shared_ptr<Entity>& b,
                           const std::shared_ptr<Entity>& /*field*/) {
    // The order matters: the climbing gem must come first and the plain gem second. Two climbing
    // gems are refused, which the diagonal test below relies on.
    return EntityClimbingGemExtensions::IsClimbingGem(a) && b && b->type == "Gem";
  }
  void OnLevelLost() { ++levelsLost; }
};
GAME_TYPE_NAME(ClimbAcceptor, "ClimbAcceptor")

#define CAPPED_CLIMB_GAME(X)                                                                              \
  X(FeatureProbe, probe) X(ClimbingGemWithCapNoLoss, climbing) X(Gem, gem) X(Spawner, spawner)          \
  X(EmptyField, emptyField) X(TestPieces, pieces) X(ClimbAcceptor, acceptor)
GAME_FEATURE_LIST(CappedClimbGameFeatures, CAPPED_CLIMB_GAME)
class CappedClimbGame : public LibraryEvents<CappedClimbGameFeatures> {};
GAME_TYPE_NAME(CappedClimbGame, "CappedClimbGame")

#define LOSING_CLIMB_GAME(X)                                                                              \
  X(FeatureProbe, probe) X(ClimbingGemNoCapWithLoss, climbing) X(Gem, gem) X(Spawner, spawner)          \
  X(EmptyField, emptyField) X(TestPieces, pieces) X(ClimbAcceptor, acceptor)
GAME_FEATURE_LIST(LosingClimbGameFeatures, LOSING_CLIMB_GAME)
class LosingClimbGame : public LibraryEvents<LosingClimbGameFeatures> {};
GAME_TYPE_NAME(LosingClimbGame, "LosingClimbGame")

namespace {

// Plays small boards under either of two games that differ only in the climbing feature they wire,
// so the same level can be tried with and without the loss rule.
class ClimbingGems : public FeatureBoard {
 protected:
  template <class Feature>
  Feature& climbing() {
    // Ask for the feature that the started game wires, as the result is dereferenced straight
    // away.
    return *Injector::Get<Feature>();
  }
  // A settled move: the flag set, then the settle that schedules the climb.
  template <class Feature>
  void SettledMove() {
    climbing<Feature>().OnMoveMade();
    climbing<Feature>().OnEntitiesSettled();
  }
  void AddObjective(int target, int current) {
    auto o = std::make_shared<Objective>();
    o->type = "ClimbingGem";
    o->color = EntityColor::Random;
    o->targetAmount = target;
    o->currentAmount = current;
    // The goal joins the running round directly, so the tests call this after Start and before the
    // move that should take it into account.
    round->objectiveProgress.push_back(o);
  }
  bool IsClimbing(int x, int y) const { return EntityClimbingGemExtensions::IsClimbingGem(Item(x, y)); }
};

TEST_F(ClimbingGems, cells_set_up_climbing_gems_and_spawners) {
  // Rows are listed from the top, so the first string is y = 1 here. The first list holds the
  // items and the second the fields, which puts the two "&" spawners at (0, 0) and (1, 0).
  Start<CappedClimbGame>(FeatureLevel{{"C3|C|o2", "||"}, {"||", "&|&|"}});
  const auto blue = Item(0, 1), unset = Item(1, 1);
  ASSERT_TRUE(blue && unset);
  EXPECT_EQ(blue->type, "ClimbingGem");
  EXPECT_EQ(blue->color, EntityColor::Blue);
  EXPECT_TRUE(blue->matchable && blue->trickling);
  EXPECT_FALSE(blue->swappable) << "the gem set-up: only a wired swap rule lets it climb";
  EXPECT_FALSE(blue->canBeReshuffled);
  EXPECT_EQ(blue->lookupDefinitionForSmartAssignment, "o");
  EXPECT_FALSE(blue->needsSmartAssignment);
  EXPECT_NE(unset->color, EntityColor::Random) << "coloured by the colour assignment";
  // The gem on the board already had its colour assigned during Start. A fresh entity given only
  // the definition shows the state that OnInitItem itself leaves: random colour, assignment still
  // wanted.
  auto fresh = pool->CreateEntity(false);
  fresh->definition = "C";
  climbing<ClimbingGemWithCapNoLoss>().OnInitItem(fresh);
  EXPECT_TRUE(fresh->needsSmartAssignment);
  EXPECT_EQ(fresh->color, EntityColor::Random);
  EXPECT_FALSE(EntityClimbingGemExtensions::IsClimbingGem(Item(2, 1)));
  EXPECT_FALSE(EntityClimbingGemExtensions::IsClimbingGem(nullptr));
  const auto spawner = grid->GetField(0, 0);
  ASSERT_TRUE(spawner);
  EXPECT_EQ(spawner->type, "ClimbingGemSpawner");
  EXPECT_TRUE(spawner->blocking);
  EXPECT_FALSE(spawner->hitable || spawner->destructable || spawner->destroyOnZeroHitpoints);
  // The comparison is ordered, so it also fixes that spawners are collected from left to right.
  EXPECT_EQ(climbing<ClimbingGemWithCapNoLoss>().spawners,
            (std::vector<std::shared_ptr<Entity>>{grid->GetField(0, 0), grid->GetField(1, 0)}));
  // Both "C" items count, the coloured and the uncoloured one; the two spawners do not.
  EXPECT_EQ(climbing<ClimbingGemWithCapNoLoss>().ClimbingGemsCount(), 2);
}

// Top climbing gems in row 5, another in row 3, spawners in row 0 below plain gems.
const FeatureLevel kRows{{"o1|o2|o1", "C1|o3|o2", "o2|o1|o3", "o3|C2|o1", "o1|o3|o2", "o2|o1|o3", "||"},
                         {"||", "||", "||", "||", "||", "||", "&|&|&"}};

TEST_F(ClimbingGems, the_top_row_climbs_at_once_each_row_below_0_144_s_later_and_the_spawners_last) {
  Start<CappedClimbGame>(kRows);
  // With seven rows the second string is y = 5 and the fourth y = 3. The delay is the distance
  // below the top climbing row times 0.144 s: 0 for the first gem, 2 x 0.144 = 0.288 s for the
  // second.
  const auto top = Item(0, 5), lower = Item(1, 3);
  SettledMove<ClimbingGemWithCapNoLoss>();
  Frame();
  EXPECT_TRUE(top->move.active);
  EXPECT_EQ(top->move.target, IntVector2(0, 6));
  // While the swap is under way the grid still finds the plain gem at (0, 6), so its target shows
  // where it is going.
  EXPECT_EQ(Item(0, 6)->move.target, IntVector2(0, 5)) << "the gem above takes its place";
  EXPECT_FALSE(lower->move.active);
  Seconds(0.27f);  // 0.28 s in
  EXPECT_FALSE(lower->move.active) << "two rows below: 0.288 s";
  // Takes the clock from about 0.28 s to just past 0.288 s; the extra frame lets the due action
  // run.
  Seconds(0.016f);
  Frame();
  EXPECT_TRUE(lower->move.active);
  EXPECT_EQ(lower->move.target, IntVector2(1, 4));
  Seconds(0.41f);  // 0.71 s in
  // The spawners in row 0 are five rows below the top climbing gem, so the plain gems above them,
  // in row 1, stay plain until 5 x 0.144 = 0.72 s.
  EXPECT_FALSE(IsClimbing(0, 1) || IsClimbing(1, 1) || IsClimbing(2, 1));
  Seconds(0.03f);
  EXPECT_TRUE(IsClimbing(0, 1) && IsClimbing(1, 1) && IsClimbing(2, 1)) << "five rows below: 0.72 s";
  EXPECT_EQ(std::count(sounds->played.begin(), sounds->played.end(), "climbingGemMoving"), 2);
  // A later settle without a move does nothing.
  climbing<ClimbingGemWithCapNoLoss>().OnEntitiesSettled();
  EXPECT_FALSE(climbing<ClimbingGemWithCapNoLoss>().shouldMoveClimbingGemsAfterSettle);
}

TEST_F(ClimbingGems, a_gem_leaves_the_board_past_nothing_holes_and_spawners_but_not_past_a_piece) {
  struct Case {
    const char* name;
    FeatureLevel level;
    bool leaves;
  };
  // The gem under test is at (0, 0), so only the cell at (0, 1) differs between cases; column 1 is
  // filler. An "x" among the items is a stone that keeps the gem, while an "x" among the fields is
  // a hole it can leave through. A climbing-gem spawner above also keeps it.
  const std::vector<Case> cases = {
      {"nothing above", {{"|o1", "C1|o2"}}, true},
      {"a hole above", {{"|o1", "C1|o2"}, {"x|", "|"}}, true},
      {"a stone above", {{"x|o1", "C1|o2"}}, false},
      {"a gem above", {{"o3|o1", "C1|o2"}}, false},
      {"a climbing-gem spawner above", {{"|o1", "C1|o2"}, {"&|", "|"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a board of its own, or pieces left by one case would decide the next.
    Prepare();
    Start<CappedClimbGame>(c.level);
    const auto gem = Item(0, 0);
    // Called directly, with no move and no time passing, so the removal has to be complete when
    // the call returns.
    EXPECT_EQ(climbing<ClimbingGemWithCapNoLoss>().TryLeavingTheBoard(gem), c.leaves);
    // The local pointer keeps the entity in memory even after removal, so membership of the pool
    // is what tells whether it is still in play.
    const bool live = std::find(pool->entities.begin(), pool->entities.end(), gem) != pool->entities.end();
    EXPECT_EQ(live, !c.leaves);
    EXPECT_EQ(Item(0, 0) == gem, !c.leaves);
    Release();
  }
  // The loop ends with a Release; this leaves a prepared board for the end of the test.
  Prepare();
}

TEST_F(ClimbingGems, a_gem_leaving_the_board_counts_nothing_and_with_the_loss_rule_loses_0_6_s_later) {
  Start<LosingClimbGame>(FeatureLevel{{"|o1", "C1|o2"}});
  AddObjective(5, 0);
  auto& feature = climbing<ClimbingGemNoCapWithLoss>();
  // The only climbing gem is also the top one, so its delay is 0 and it leaves within the next
  // frame. Play ends at that moment, but the loss is reported later.
  SettledMove<ClimbingGemNoCapWithLoss>();
  Frame();
  EXPECT_FALSE(round->playing);
  EXPECT_EQ(round->objectiveProgress[0]->currentAmount, 0) << "no hit, no objective";
  auto& acceptor = *Injector::Get<ClimbAcceptor>();
  // Together with the frame above this stays just short of 0.6 s; the next 0.03 s go past it.
  Seconds(0.578f);
  EXPECT_EQ(acceptor.levelsLost, 0);
  Seconds(0.03f);
  EXPECT_EQ(acceptor.levelsLost, 1);
  // Once play ended nothing climbs.
  Prepare();
  // Here a plain gem is above, so the swap would be allowed; the ended round is the only thing in
  // its way.
  Start<LosingClimbGame>(FeatureLevel{{"o3|o1", "C1|o2"}});
  round->playing = false;
  climbing<ClimbingGemNoCapWithLoss>().TrySwappingWithGemAbove(Item(0, 0));
  EXPECT_FALSE(Item(0, 0)->move.active);
  (void)feature;
}

TEST_F(ClimbingGems, without_the_loss_rule_a_gem_leaving_just_disappears) {
  Start<CappedClimbGame>(FeatureLevel{{"|o1", "C1|o2"}});
  SettledMove<ClimbingGemWithCapNoLoss>();
  // Well past the 0.6 s after which the other game reports a loss, so a loss queued by mistake
  // would show.
  Seconds(1.f);
  EXPECT_TRUE(round->playing);
  EXPECT_EQ(Injector::Get<ClimbAcceptor>()->levelsLost, 0);
  EXPECT_EQ(climbing<ClimbingGemWithCapNoLoss>().ClimbingGemsCount(), 0);
}

TEST_F(ClimbingGems, a_blocked_straight_step_takes_either_diagonal_by_the_draw) {
  std::set<int> targets;
  // The outcome is drawn at random, so twelve fixed seeds are tried to see both sides while the
  // test stays repeatable.
  for (int s = 1; s <= 12; ++s) {
    // Set before Prepare and Start, so that the board of this round is built with it.
    seed = s;
    Prepare();
    // The gem at (1, 0) has another climbing gem straight above, which the swap rule refuses. The
    // plain gems at (0, 1) and (2, 1) are both open to it.
    Start<CappedClimbGame>(FeatureLevel{{"o1|C2|o3", "o2|C1|o1"}});
    climbing<ClimbingGemWithCapNoLoss>().TrySwappingWithGemAbove(Item(1, 0));
    ASSERT_TRUE(Item(1, 0)->move.active);
    EXPECT_EQ(Item(1, 0)->move.target.y, 1);
    targets.insert(Item(1, 0)->move.target.x);
    Release();
  }
  Prepare();
  // Both columns must turn up, and column 1 never, as that would be a swap with the climbing gem
  // above.
  EXPECT_EQ(targets, (std::set<int>{0, 2}));
}

TEST_F(ClimbingGems, the_spawn_caps_decide_which_spawners_convert) {
  struct Case {
    const char* name;
    bool losing;
    int maxOnBoard, maxSpawn, objectiveTarget, collected;
    int climbingOnTop;  // climbing gems already on the board (top row, never leaving: stones above)
    int converted;
  };
  // A cap of 0 means no cap, and a target of 0 means no goal is added. The goal counts gems on the
  // board as well as collected ones: 7 + 3 reaches 10 and converts none, 3 + 3 = 6 leaves all
  // three spawners free. With 2 on the board and a cap of 3 there is room for one more.
  const std::vector<Case> cases = {
      {"no caps", false, 0, 0, 0, 0, 0, 3},
      {"objective met by the board", false, 0, 0, 10, 7, 3, 0},
      {"objective met, loss rule ignores it", true, 0, 0, 10, 7, 3, 3},
      {"objective not yet met", false, 0, 0, 10, 3, 3, 3},
      {"one spawner a move", false, 0, 1, 0, 0, 0, 1},
      {"two on the board at most", false, 2, 0, 0, 0, 2, 0},
      {"three on the board at most: the first conversion reaches it", false, 3, 0, 0, 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    std::string top;
    // Fills the top row from the left: 2 climbing gems give "C1|C1|o2".
    for (int x = 0; x < 3; ++x) top += std::string(x ? "|" : "") + (x < c.climbingOnTop ? "C1" : "o2");
    FeatureLevel level{{"x|x|x", top, "o1|o3|o1", "||"}, {"||", "||", "||", "&|&|&"}};
    if (c.losing)
      Start<LosingClimbGame>(level);
    else
      Start<CappedClimbGame>(level);
    // Changed after Start but before the move, since the caps are applied when the settled move
    // picks its spawners.
    round->currentLevel->climbingGemConfig.maxOnBoard = c.maxOnBoard;
    round->currentLevel->climbingGemConfig.maxSpawn = c.maxSpawn;
    if (c.objectiveTarget) AddObjective(c.objectiveTarget, c.collected);
    if (c.losing) {
      auto& f = climbing<ClimbingGemNoCapWithLoss>();
      f.OnMoveMade();
      f.OnEntitiesSettled();
    } else {
      SettledMove<ClimbingGemWithCapNoLoss>();
    }
    // Enough for the spawners, two rows below the climbing gems: 2 x 0.144 = 0.288 s.
    Seconds(0.5f);
    int converted = 0;
    // Looks at row 1 only, directly above the spawners, so the climbing gems placed in row 2 are
    // not mistaken for converted ones.
    for (int x = 0; x < 3; ++x) converted += IsClimbing(x, 1) ? 1 : 0;
    EXPECT_EQ(converted, c.converted);
    Release();
  }
  Prepare();
}

TEST_F(ClimbingGems, a_spawner_below_a_special_piece_or_a_gem_being_removed_converts_nothing) {
  Start<CappedClimbGame>(FeatureLevel{{"d1|o2|o3", "||"}, {"||", "&|&|&"}});
  // A pending removal time marks the middle gem as on its way out; it is long enough not to run
  // out during the test.
  Item(1, 1)->timeToRemove = 100.f;
  auto& f = climbing<ClimbingGemWithCapNoLoss>();
  EXPECT_FALSE(f.GetGemToConvert(grid->GetField(0, 0)));
  EXPECT_FALSE(f.GetGemToConvert(grid->GetField(1, 0)));
  EXPECT_EQ(f.GetGemToConvert(grid->GetField(2, 0)), Item(2, 1));
  // The selection applies the same test to all three spawners, so only the one below the plain,
  // staying gem is left.
  f.SelectActiveSpawners();
  EXPECT_EQ(f.spawnersActiveThisMove, std::vector<std::shared_ptr<Entity>>{grid->GetField(2, 0)});
}

TEST_F(ClimbingGems, the_editor_offers_the_goal_the_brushes_and_the_two_settings) {
  Start<CappedClimbGame>(FeatureLevel{{"o1|", "|"}, {"|", "&|"}});
  auto configNode = engine::GameObject::Create("ViewConfig");
  auto config = configNode->AddComponent<LevelEditorViewConfig>();
  auto spritesNode = engine::GameObject::Create("ClimbingGemSprites");
  config->climbingGem.spriteView = spritesNode->AddComponent<SpriteView>();
  for (int i = 0; i < 3; ++i)
    config->climbingGem.spriteView->sprites.push_back(
        engine::Sprite::Create(engine::TextureGenerators::Filled(2, 2, engine::Color::white())));
  auto spawnerNode = engine::GameObject::Create("Spawner");
  auto renderer = spawnerNode->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(2, 2, engine::Color::black()));
  config->climbingGem.spawnerBlueprint = spawnerNode->AddComponent<BoardEntityView>();
  auto& f = climbing<ClimbingGemWithCapNoLoss>();
  // The feature gets its view configuration by hand here, before any editor hook that reads it is
  // called.
  f.levelEditorViewConfig = config.Get();

  std::vector<std::shared_ptr<Objective>> objectives;
  // Sent through the game's events, so a single result also shows that no other wired feature adds
  // a goal.
  events->LevelEditorInitPossibleObjectives(objectives);
  ASSERT_EQ(objectives.size(), 1u);
  EXPECT_EQ(objectives[0]->type, "ClimbingGem");
  EXPECT_EQ(objectives[0]->color, EntityColor::Random);

  std::vector<std::shared_ptr<BrushGroup>> groups;
  // Called on the feature itself, so the list holds its own group and no other feature's brushes.
  f.OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "ClimbingGem BrushGroup");
  EXPECT_EQ(groups[0]->sprite, config->climbingGem.spriteView->sprites[0]);
  ASSERT_EQ(groups[0]->brushes.size(), 5u) << "a brush per colour sprite, the spawner and the group's clear brush";
  // Brushes follow the sprites: indices 0 to 2 are the colours, 3 is the spawner and 4 the clear
  // brush. The index is the colour written into the configuration, except that 0 writes nothing.
  const auto first = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[0]);
  const auto blue = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[2]);
  const auto spawner = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[3]);
  ASSERT_TRUE(first && blue && spawner);
  EXPECT_EQ(first->Component().definition, "C");
  EXPECT_EQ(first->Component().configuration, "") << "colour 0: assigned";
  EXPECT_EQ(blue->Component().configuration, "2");
  EXPECT_EQ(spawner->Component().layer, static_cast<std::int32_t>(Layer::Field));
  EXPECT_EQ(spawner->Component().definition, "&");
  EXPECT_EQ(spawner->Filters().size(), 2u) << "painting a spawner clears the item and the cover";

  const auto field = grid->GetField(0, 0);
  events->LevelEditorInitField(field);
  ASSERT_TRUE(EntityViewExtensions::HasView(field));

  EditorPanels panels = EditorPanels::Build(/*landscape=*/true);
  world.StepFrames(1);
  // The panel's game object owns this component, so the shared pointer gets a deleter that does
  // nothing; the default one would delete it a second time.
  const std::shared_ptr<LevelEditorAdditionalConfigView> view(panels.config.Get(),
                                                              [](LevelEditorAdditionalConfigView*) {});
  // Set before the settings are built, so that the value 2 appears in an input field and can be
  // used to find it.
  round->currentLevel->climbingGemConfig.maxSpawn = 2;
  events->LevelEditorInitAdditionalConfigViews(view);
  std::vector<engine::Ref<engine::InputField>> fields;
  // The argument includes inactive children, so fields on a hidden panel are found too.
  for (const auto& input : panels.config->gameObject().GetComponentsInChildren<engine::InputField>(true))
    fields.push_back(input);
  ASSERT_GE(fields.size(), 2u);
  bool sawMaxSpawn = false;
  // The field is recognised by its text rather than its position, so the order of the two settings
  // does not matter.
  for (const auto& input : fields)
    if (input->text() == "2") {
      sawMaxSpawn = true;
      input->SetText("4");
      // The end of editing is raised by hand, as no user leaves the field here; the new value must
      // then reach the level's own configuration.
      input->onEndEdit.Invoke("4");
    }
  EXPECT_TRUE(sawMaxSpawn);
  EXPECT_EQ(round->currentLevel->climbingGemConfig.maxSpawn, 4);
}

}  // namespace
