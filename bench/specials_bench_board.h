#pragma once
// The game's portrait board (7x8 gems and the spawner row) for the specials' benchmarks:
// presented with its views and driven by the board clock as a round runs it, with board
// play and the countdown bound and, when asked, the boosts, diamonds and meter with their
// templates. The round lasts long enough that no second of the timing table falls due and
// no lucky lead starts.
#include <functional>
#include <memory>

#include "engine/core/find_objects.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/random.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "round/config/balance_data_generators.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/effects/bind_board_play_features.h"
#include "round/effects/effect_blueprints.h"
#include "round/effects/playable_board_scene.h"
#include "round/refill/weighted_color_assignment.h"
#include "round/score/score_system.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/specials/binding/specials_blueprints.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/lucky/tests/freezing_round_flow.h"

struct SpecialsBenchBoard {
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kRoundSeconds = 3600;

  struct Options {
    bool specials = true;             // boosts, diamonds and the meter bound
    bool freezeDuringEffects = false;  // board-wide effects stop the refill, as in a round
    std::function<std::shared_ptr<GameConfigurationModel>()> configuration;
  };

  engine::TempDataRoot dataRoot;
  std::unique_ptr<engine::Runtime> world;
  engine::Ref<PresentedBoard> board;

  explicit SpecialsBenchBoard(Options options) {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    engine::Random::Shared().InitState(5);
    world = std::make_unique<engine::Runtime>();
    Engine::RegisterBlueprint();
    const auto art = BoardArt::Make();
    EffectBlueprints::Register(art);
    const bool specials = options.specials;
    if (specials) SpecialsBlueprints::Register(art);
    PresentedBoardSetup setup;
    setup.sceneFrame = false;
    setup.bindFeatures = [specials, freeze = options.freezeDuringEffects] {
      BindCountdownFeatures();
      BindBoardPlayFeatures();
      if (specials) BindSpecialsFeatures();
      if (freeze) Injector::Bind<QuillowmereFlow, FreezingRoundFlow>();
    };
    setup.makeLevel = PlayableBoardLevel;
    setup.beforeLevel = [specials, configuration = options.configuration] {
      auto config = Injector::Get<LevelConfigModel>();
      config->BalanceData = std::make_shared<DefaultBalanceDataGenerator>(BalanceScreen::Portrait);
      config->RoundTime = kRoundSeconds;
      if (configuration) config->MetagameConfiguration = configuration();
      auto score = Injector::Get<ScoreSystem>();
      score->GenerateBalanceData(*config->BalanceData);
      score->Configure(true, GameMode::Normal);
      if (specials) Injector::Get<BoostSpawnTimings>()->Initialize();
    };
    setup.afterStart = [] {
      Injector::Get<WeightedColorAssignment>()->OnLevelInitialized();
      if (auto* flow = dynamic_cast<RoundFlow*>(Injector::Get<QuillowmereFlow>().get())) flow->SetPauseMode(false);
    };
    setup.collection = [specials] {
      auto entries = EffectBlueprints::CollectionEntries();
      if (specials)
        for (auto& entry : SpecialsBlueprints::CollectionEntries()) entries.push_back(entry);
      return entries;
    };
    RegisterPresentedBoardScene(7, 8, std::move(setup));
    engine::SceneManager::LoadScene(kPresentedBoardScene);
    for (int i = 0; i < 60 && !ready(); ++i) {
      Step();
      board = engine::FindObjectOfType<PresentedBoard>();
    }
  }
  ~SpecialsBenchBoard() {
    engine::SceneManager::LoadScene("Empty");
    Step();
    world.reset();
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }
  SpecialsBenchBoard(const SpecialsBenchBoard&) = delete;
  SpecialsBenchBoard& operator=(const SpecialsBenchBoard&) = delete;

  bool ready() const { return board && board->ready(); }
  void Step() { world->RunFrame(kFrame); }
  // Whether a gem moves (or, with countWaiting, waits to move).
  static bool Moving(bool countWaiting) {
    for (const auto& e : Injector::Get<Pool>()->entities)
      if (e->move.active || (countWaiting && e->move.isWaiting)) return true;
    return false;
  }
};
