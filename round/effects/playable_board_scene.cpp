/*
 * Describes a playable board as a set of callbacks and hands it to the presented-board scene:
 * features to bind, a level to build, and steps to run before the level and after the start. The
 * effect templates are registered alongside, from freshly made board art.
 */
#include "round/effects/playable_board_scene.h"

#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/level/level.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/effects/bind_board_play_features.h"
#include "round/effects/effect_blueprints.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"
#include "round/support/layout_helper.h"

std::shared_ptr<Level> PlayableBoardLevel(std::int32_t width, std::int32_t height) {
  auto level = PresentedBoard::FullLevel(width, height);
  auto set = std::make_shared<SpawningSet>();
  // Colours 1 to 5 get an equal weight of 10 out of 50, so none is favoured.
  for (int color = 1; color <= 5; ++color) {
    SpawningSet::Entry entry;
    entry.definition = "o";
    entry.configuration = std::to_string(color);
    entry.weight = 10;
    set->entries.push_back(entry);
  }
  level->spawningSets = {set};
  return level;
}

void RegisterPlayableBoardScene(bool landscape) {
  // Landscape uses the nine-by-ten layout and portrait the seven-by-eight one.
  const IntVector2 size = LayoutHelper::ConvertLayoutToSize(landscape ? LayoutSize::NineByTen : LayoutSize::SevenByEight);
  PresentedBoardSetup setup;
  setup.sceneFrame = false;  // the board frame feature draws it
  setup.bindFeatures = [] {
    BindCountdownFeatures();
    BindBoardPlayFeatures();
  };
  setup.makeLevel = PlayableBoardLevel;
  setup.beforeLevel = [] {
    auto config = Injector::Get<LevelConfigModel>();
    // The generator has to be set before the score system, which dereferences it just below to
    // build its balance data.
    config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>();
    config->RoundTime = LevelConfigModel::DefaultRoundTime;
    auto score = Injector::Get<ScoreSystem>();
    score->GenerateBalanceData(*config->BalanceData);
    score->Configure(true, GameMode::Normal);
  };
  setup.afterStart = [] {
    Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
    // Pause mode is switched off only when the bound flow really is a RoundFlow; another flow is
    // left as it is.
    if (auto* flow = dynamic_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get())) flow->SetPauseMode(false);
  };
  setup.collection = EffectBlueprints::CollectionEntries;
  RegisterPresentedBoardScene(size.x, size.y, std::move(setup));
  EffectBlueprints::Register(BoardArt::Make());
}
