#pragma once
// Fire mode: quick valid taps build a streak; at ten quick gaps fire mode starts (flames,
// ambient sound, every tap shakes the board and scores with the fire multiplier). It ends
// after 10 s, on slow tapping once its minimum duration has passed, on two quick
// misclicks, at the round's end or on a restart; each end raises the fire level, which
// makes the next fire mode harder to reach and to keep. The streak's rising click sounds
// are played here too.
//
// Two clocks: the streak and the misclicks are timed on the board clock (Engine::time),
// the fire mode's own taps on the fire-mode clock, which only runs while the round is
// played.
#include <memory>
#include <optional>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "round/fire_mode/fire_level_helper.h"
#include "round/fire_mode/magic_fire_border_view.h"
#include "round/fire_mode/magic_fire_configs.h"
#include "round/specials/boosts/boost_system.h"

class MagicFiremodeFeature : public MagicFiremodeSystem {
 public:
  static constexpr const char* MagicFireModeAvailableKey = "FireModeAvailable";
  static constexpr const char* EndlessMagicFireModeKey = "EndlessMagicFire";

  bool IsActive() const override { return _isActive; }
  bool IsAvailable() const override { return _isAvailable; }
  bool EndlessFireMode() const { return _endlessFireMode; }

  float FireModeRunningTime() const { return _fireModeRunningTime; }
  float MaxDuration() const { return QmConfiguration::InGame::MagicFireConfigs::MaxFireDuration; }
  int MaxWrongClicksDuringFiremodeAllowed() const {
    return QmConfiguration::InGame::MagicFireConfigs::MaxWrongClicksDuringFireModeAllowed;
  }
  int MaxWrongClicksAllowed() const { return QmConfiguration::InGame::MagicFireConfigs::MaxWrongClicksAllowed; }
  float WrongClicksTimeBetween() const { return QmConfiguration::InGame::MagicFireConfigs::WrongClicksTimeBetween; }
  int ClicksToReachFireMode() const { return QmConfiguration::InGame::MagicFireConfigs::ClicksToReachFireMode; }
  float MagicFireShakeBorderDuration() const { return QmConfiguration::InGame::MagicFireConfigs::BorderShakeDuration; }

  int numberOfClicks() const { return _numberOfClicks; }
  int numberOfWrongClicks() const { return _numberOfWrongClicks; }
  const FireLevelHelper& fireLevel() const { return _fireLevelHelper; }

  void OnLevelInitialized() override;
  void OnPostGameUpdate() override;
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              const EntitySet& additionalGems) override;
  void OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group) override;
  void OnProcessDiamond(const std::shared_ptr<Entity>& diamond) override;
  void OnGamePauseStateChanged(bool paused) override;
  void OnGameRestarted() override;
  void OnGameHasFinished() override;

  void StartMagicFireMode();
  void StopMagicFireMode();
  void StartMagicFireModeFromEditor() { StartMagicFireMode(); }
  void ResetOnGameStart();

 private:
  void HandleClick(float boostHelpTime, bool normalGroup);
  void HandleClickInFireMode();
  // The base kind of the boost on the group at the moment of the tap, if any.
  std::optional<BoostBaseType> SpawnedBoostOn(const GemGroup* group) const;

  bool _isAvailable = false;
  bool _endlessFireMode = false;
  bool _isActive = false;
  int _numberOfClicks = 0;
  int _numberOfWrongClicks = 0;
  std::optional<float> _lastGemGroupDissolveTime;
  std::optional<float> _lastWrongClickTime;
  std::optional<float> _lastClickInFireModeTime;
  float _fireModeRunningTime = 0;
  float _boostHelpTime = 0;
  FireLevelHelper _fireLevelHelper;

  MagicFireBorderView* magicFireBorderView = nullptr;
  Round* round = nullptr;
  QuillowmereFlow* _flow = nullptr;
  Grid* grid = nullptr;
  Events* events = nullptr;
  Pool* pool = nullptr;
  BoostSystem* boostSystem = nullptr;
  GAME_INJECT(MagicFiremodeSystem, magicFireBorderView, round, _flow, grid, events, pool, boostSystem)
};

GAME_TYPE_NAME(MagicFiremodeFeature, "MagicFiremodeFeature")
