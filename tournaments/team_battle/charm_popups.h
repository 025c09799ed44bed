/*
 * Declares two modal roots and a row component that take plain configuration structs, with three
 * commands that load or sequence them. The overview root spreads four row structs over four row
 * controllers, while the upgrade root keeps a tween, its running count and the shown level as
 * private state. The charm count map passes between the watcher and the batch command, which reads
 * it to find due upgrades and writes to it after a popup. The watch interface lets the post-round
 * screens ask for upgrades without knowing the watcher's concrete type.
 */
#pragma once
// The team battle's charm popups: the overview of one player's charms and team bonus, the
// upgrade celebration of a charm that levelled up (closing itself), and the watcher that
// remembers the player's charm counts while a battle runs and shows the due upgrades.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/menu_modals/post_round_notifications.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/team_battle_records.h"
#include "shell/neighbours/tournament_models.h"
#include "tournaments/screens/tb_player_cell_assets_mappings.h"

// Declared ahead because the overview root holds Refs to it, while its own Configure takes a
// struct nested in that root.
class CharmsRowController;

class CharmsOverviewRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(CharmsOverviewRoot)
 public:
  // Progress counts from the start of the current level: with goals at 10 and 20 charms, a player
  // with 14 has ProgressCurrent 4 and ProgressGoal 10.
  struct CharmConfiguration {
    std::int32_t Level = 0;
    std::int32_t MaxLevel = 0;
    std::int32_t ProgressCurrent = 0;
    std::int32_t ProgressGoal = 0;
    std::int32_t ScoreBonus = 0;  // whole percent
  };
  struct Configuration {
    // The order matters: the player cell fills this struct by position, so swapping members would
    // still compile but fill the wrong rows.
    CharmConfiguration DailyCharm, RoundCharm, BoostCharm, TeamBonusCharm;
  };

  engine::Ref<CharmsRowController> _dailyCharmRowController, _roundCharmRowController, _boostCharmRowController,
      _bonusCharmRowController;

  void Configure(const Configuration& configuration);
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class CharmsRowController final : public engine::Copyable<CharmsRowController> {
 public:
  engine::Ref<engine::Slider> _progressSlider;
  engine::Ref<engine::GameObject> _progressSliderFillArea;
  engine::Ref<engine::Label> _charmLevelText, _progressText, _scoreBonusText;

  void Configure(const CharmsOverviewRoot::CharmConfiguration& row);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_progressSlider", _progressSlider, false);
    visit("_progressSliderFillArea", _progressSliderFillArea, false);
    visit("_charmLevelText", _charmLevelText, false);
    visit("_progressText", _progressText, false);
    visit("_scoreBonusText", _scoreBonusText, false);
  }
};

class CharmsUpgradeRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(CharmsUpgradeRoot)
 public:
  static constexpr float CountDuration = 3.f;
  // Runs from the same moment as the count-up, so it has to stay above CountDuration or the popup
  // closes before the final level appears. As set, about 2.5 seconds remain.
  static constexpr float DismissDelay = 5.5f;

  struct Configuration {
    TeamBattleCharm CharmType = TeamBattleCharm::Daily;
    TeamBattleCharmConfiguration CharmConfiguration;
    // Where the level label starts. The count-up ends at CharmCount capped to the table's maximum,
    // while the bonus text uses CharmCount uncapped.
    std::int32_t PreviousCharmCount = 0;
    std::int32_t CharmCount = 0;
  };

  engine::Ref<engine::Image> _charmImage;
  engine::Ref<engine::Label> _charmLevelText, _scoreBonusText;
  // When null, the charm image is left without a sprite.
  std::shared_ptr<const TbPlayerCellAssetsMappings> _tbPlayerCellAssetsMappings;

  void Configure(const Configuration& configuration);
  void UpdateCharmImage(const Configuration& configuration);
  // Doesn't cap count itself; Configure does so before the call.
  void UpdateCharmProgress(const Configuration& configuration, std::int32_t previousCount, std::int32_t count);
  void UpdateCharmLevel(std::int32_t previousLevel, std::int32_t newLevel);
  engine::RoutinePtr DismissScreen();
  // The level the label shows now.
  std::int32_t shownLevel() const { return _shownLevel; }

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_charmImage", _charmImage, false);
    visit("_charmLevelText", _charmLevelText, false);
    visit("_scoreBonusText", _scoreBonusText, false);
  }

 private:
  // Stopped when a new count-up begins and in OnDestroy, since its callbacks write the two fields
  // below.
  engine::TweenHandle _counter;
  // A float because the tween passes through fractions between whole charm counts.
  float _count = 0.f;
  std::int32_t _shownLevel = 0;
};

class ShowCharmsOverviewAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const CharmsOverviewRoot::Configuration& configuration);
};

class ShowCharmUpgradeAsyncCommand final : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(const CharmsUpgradeRoot::Configuration& configuration);
  // Returns the routine without starting it, for a caller that yields it inside its own;
  // ExecuteAsync starts it.
  engine::RoutinePtr Run(CharmsUpgradeRoot::Configuration configuration);
};

using CharmCounts = std::map<TeamBattleCharm, std::int32_t>;

class ShowUpgradedCharmsAsyncCommand final : public BaseAsyncCommand {
 public:
  // Shows the due upgrades, Daily, Round, Boost, and moves the shown charms' counts forward.
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(std::shared_ptr<CharmCounts> previousCounts);
  engine::RoutinePtr Run(std::shared_ptr<CharmCounts> previousCounts);
  // Static, so the watcher can ask the same question before it creates a command, and both use one
  // rule.
  static bool ShouldShowCharmUpgrade(const TeamBattleModel& model, const TeamBattleConfiguration& configuration,
                                     TeamBattleCharm charm, const CharmCounts* previousCounts);

 private:
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<TeamBattleConfiguration> _tbConfiguration;
  GAME_INJECT(BaseAsyncCommand, _tbModel, _tbConfiguration)
};

// What the post-round screens ask of the charm watcher.
class CharmUpgradeWatch {
 public:
  virtual ~CharmUpgradeWatch() = default;
  // An upgrade is due.
  virtual bool ShouldAnimate() const = 0;
  // Shows the due upgrades; null when nothing can run.
  virtual engine::RoutinePtr TriggerAnimations() = 0;
};

// The post-round screens' charm upgrade: the watcher's, when one is due.
class TeamBattlePostRoundScreens : public PostRoundScreens, public Injection::Injectable {
 public:
  // Null both when no watcher is set and when no upgrade is due.
  engine::RoutinePtr TeamBattleCharmUpgrade() override;

 private:
  std::shared_ptr<CharmUpgradeWatch> _animations;
  GAME_INJECT(Injection::Injectable, _animations)
};

GAME_TYPE_NAME(CharmsOverviewRoot, "CharmsOverviewRoot")
GAME_TYPE_NAME(CharmsRowController, "CharmsRowController")
GAME_TYPE_NAME(CharmsUpgradeRoot, "CharmsUpgradeRoot")
GAME_TYPE_NAME(ShowCharmsOverviewAsyncCommand, "ShowCharmsOverviewAsyncCommand")
GAME_TYPE_NAME(ShowCharmUpgradeAsyncCommand, "ShowCharmUpgradeAsyncCommand")
GAME_TYPE_NAME(ShowUpgradedCharmsAsyncCommand, "ShowUpgradedCharmsAsyncCommand")
GAME_TYPE_NAME(CharmUpgradeWatch, "CharmUpgradeWatch")
GAME_TYPE_NAME(TeamBattlePostRoundScreens, "TeamBattlePostRoundScreens")
