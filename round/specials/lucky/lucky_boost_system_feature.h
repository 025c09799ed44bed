#pragma once
// The lucky gem's scheduler on the board: at set-up it decides the round's lucky gems from
// the "lucky" seconds of the round's spawn timings, each countdown second it starts the
// lead when one is due (the glimmering frame round the board for 4 s, then the lucky gem on
// a random group and 0.8 s more of the frame), and it holds the ordinary boosts back at the
// lucky seconds. The lead and the stay are engine waits; the frame follows the game's pause.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/events/ingame_time_info.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/config/level_config_model.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/boosts/boost_system.h"
#include "round/specials/lucky/lucky_glimmer_prolog_view.h"
#include "round/specials/lucky/lucky_schedule.h"

class LuckyBoostSystemFeature : public LuckyBoostSystem {
 public:
  static constexpr const char* PrologFrameBlueprintKey = "LuckyGemPrologFrame";
  static constexpr const char* NoGroupMessage =
      "Sorry, ...but we had to skip the lucky gem spawning, since there is no valid gemgroup available... ";

  ~LuckyBoostSystemFeature() override { *_alive = false; }
  void OnCreated() override;
  void OnLevelInitialized() override;
  void OnPostInit() override;
  void OnUpdateGameTime(const IngameTimeInfo& time) override;
  void OnGamePauseStateChanged(bool paused) override;
  bool IsAvailable() const override { return _isAvailable; }
  bool HasLuckyGemSpawnAtTime(int seconds) const override { return _schedule.HasLuckyGemSpawnAtTime(seconds); }

  void Initialize();
  // The frame's lead, the gem on a random group, the frame's stay.
  engine::Coroutine StartSpawnLuckyGemSequence();
  // A used lucky gem: one fewer usable, the last one ends the schedule.
  void ConsumeLuckyGem() { _schedule.ConsumeLuckyGem(); }
  // Ends the schedule.
  void LuckyGemUsed() { _schedule.LuckyGemUsed(); }
  // Developer tools: the round has no time limit, or more than 8 whole seconds remain.
  bool CanSpawnLuckyGem() const;
  void StartLuckyFromEditor();

  bool IsActive() const { return _schedule.IsActive(); }
  int LuckyGemsAvailable() const { return _schedule.LuckyGemsAvailable(); }
  bool HasLuckyBoostsInQueue() const { return _schedule.HasLuckyBoostsInQueue(); }
  const LuckySchedule& Schedule() const { return _schedule; }
  const std::vector<int>& ListOfLuckyGemSpawnTimeCandidates() const { return _candidates; }
  // The frame now shown, if any.
  engine::Ref<LuckyGlimmerPrologView> PrologView() const { return _prologView; }
  // How many spawn sequences have started this round.
  int SequencesStarted() const { return _sequencesStarted; }

 private:
  void StartSequence();

  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // read by the running sequence
  bool _isAvailable = false;
  std::vector<int> _candidates;
  LuckySchedule _schedule;
  IngameTimeInfo _lastTime;
  int _sequencesStarted = 0;
  std::shared_ptr<AssetProxy<engine::GameObject>> _prologFrame;
  engine::Ref<LuckyGlimmerPrologView> _prologView;

  LevelConfigModel* levelConfigModel = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  BoostSystem* boostSystem = nullptr;
  BoardView* boardView = nullptr;
  TimeBasedObjectiveSystem* timeBasedObjectiveSystem = nullptr;
  BoostHandler* boostHandler = nullptr;
  BoostSpawnTimings* boostSpawnTimings = nullptr;
  GAME_INJECT(LuckyBoostSystem, levelConfigModel, grid, events, pool, boostSystem, boardView, timeBasedObjectiveSystem,
              boostHandler, boostSpawnTimings)
};

GAME_TYPE_NAME(LuckyBoostSystemFeature, "LuckyBoostSystemFeature")
