/*
 * Builds a fresh application world per instance and lets a test load a round into it, step it and
 * see what it reports. The constructor clears process-wide state, binds the recorders and
 * registers the screens; Load then only starts the loading command, so the test must step the
 * world before a round exists. Flow and Playing find that round through the static injector
 * instead of keeping a pointer, so after another load they see the new one. Mission progress and
 * settlement calls end up in plain vectors in call order.
 */
#pragma once
// A world with the application services a round needs (modal stack, command factory,
// runner, player, features, settings, missions) and the round's screens registered.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "engine/core/time.h"
#include "round/handover/round_settlement.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/lifecycle/ingame_root.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/pause/pause_menu_root.h"
#include "shell/loading/loading_root.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/settings/game_features.h"
#include "shell/settings/user_settings.h"

// One object is both manager and tracker: ProgressTracker returns itself, so progress reported
// through either interface lands in the same list.
struct RecordingMissions : IMissionsManager, MissionProgressTracker {
  std::vector<std::pair<MissionType, int>> tracked;
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return true; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  MissionProgressTracker& ProgressTracker() override { return *this; }
  void TrackProgress(MissionType type, int amount) override { tracked.emplace_back(type, amount); }
};

// Records what the round hands over; loads nothing.
struct RecordingSettlement : IRoundSettlement {
  struct Start {
    TournamentMode mode;
    std::vector<BoostType> boosts;
  };
  std::vector<Start> starts;
  std::vector<std::pair<bool, std::shared_ptr<IngameStatisticsModel>>> finishes;  // normal?, statistics
  // Stays -1 until one of the two finish calls stamps it with the engine clock, the clock tests
  // read for their own start times.
  double lastFinishTime = -1;
  engine::RoutinePtr StartOfRound(TournamentMode mode, std::vector<BoostType> boosts) override {
    starts.push_back({mode, std::move(boosts)});
    return nullptr;
  }
  engine::RoutinePtr FinishNormalGame(std::shared_ptr<IngameStatisticsModel> statistics) override {
    finishes.emplace_back(true, std::move(statistics));
    lastFinishTime = engine::Time::timeAsDouble();
    return nullptr;
  }
  engine::RoutinePtr FinishSpecialGame(std::shared_ptr<IngameStatisticsModel> statistics) override {
    finishes.emplace_back(false, std::move(statistics));
    lastFinishTime = engine::Time::timeAsDouble();
    return nullptr;
  }
};

struct RoundFixture {
  // Declared before fx, so it is constructed before the world and destroyed after it.
  engine::TempDataRoot dataRoot;
  // Held by pointer so that the constructor can clear the statics before the world is created, and
  // a test can destroy the world early.
  std::unique_ptr<ModalFixture> fx;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<UserSettings> settings = std::make_shared<UserSettings>();
  std::shared_ptr<RecordingMissions> missions = std::make_shared<RecordingMissions>();
  std::shared_ptr<RecordingSettlement> settlement = std::make_shared<RecordingSettlement>();

  RoundFixture() {
    Injector::ResetForTests();
    UpdateManager::ClearUpdatables(true);
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
    fx = std::make_unique<ModalFixture>();
    auto& injector = fx->context.Injector;
    injector.Bind<IMainPlayer>(player);
    injector.Bind<GameFeatures>(features);
    injector.Bind<UserSettings>(settings);
    injector.Bind<IMissionsManager>(missions);
    injector.Bind<IRoundSettlement>(settlement);
    injector.Inject(*features);
    // The keys are player levels: at the level 5 set below, both the entry at 2 and the one at 4
    // are unlocked.
    features->InitializeFromText(R"({"2": ["MainMenu"], "4": ["LastHurrah"]})");
    player->level = 5;
    player->lives.amount = 3;
    LocalizationService::Instance().Initialize();
    InputModules::RegisterEngineBlueprint();
    RegisterModalBackgroundScreen();
    RegisterLoadingScreen();
    RegisterPauseMenuScreen();
    RegisterIngameScreen();
    // Needs the background screen registered above; runs the load to its end so that tests start
    // with the background in place.
    fx->RunUntilDone(fx->Start(fx->modals->LoadModalBackground()));
  }
  ~RoundFixture() {
    // The world goes before the injector is reset, so its objects are torn down while the bindings
    // still stand. When a test has already reset fx, this line does nothing.
    fx.reset();
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    BlueprintLoader::ResetForTests();
  }

  std::shared_ptr<engine::RoutineHandle> Load(std::shared_ptr<GameConfigurationModel> configuration) {
    return fx->factory.Get<LoadIngameAsyncCommand>()->ExecuteAsync(std::move(configuration));
  }
  std::shared_ptr<IngameFlow> Flow() const {
    return std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
  }
  bool Playing() const {
    auto root = SceneRoot::GetInstance<IngameRoot>();
    // Checked first so that the flow is looked up only while a round's root exists, which lets a
    // test poll this from the moment loading starts.
    if (!root) return false;
    auto flow = Flow();
    return flow && flow->IsPlaying();
  }
  // Seconds of 1/60 s frames.
  void Play(float seconds) { fx->world.StepFrames(static_cast<int>(seconds * 60.f + 0.5f)); }
};
