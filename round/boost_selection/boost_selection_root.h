#pragma once
// The boost selection screen ("BoostSelection"), a modal before a tournament round: one
// entry per boost kind, up to three chosen (kept in the player model between visits),
// more of any boost bought with coins or gold, and Play: the lives check, a life flying
// to the play button, the round description, the ad offer and the round's load.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/base_async_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "round/boost_selection/boost_entry.h"
#include "round/boost_selection/boost_selection_services.h"
#include "round/model/game_scenario.h"
#include "shell/economy_contracts/boost_configuration.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/settings/game_features.h"

class LoadIngameAsyncCommand;

namespace QmConfiguration::Menu::Colors {
// Entries that cannot be chosen as they are.
inline const engine::Color Deactivated{0.7f, 0.7f, 0.7f, 1.f};
}  // namespace QmConfiguration::Menu::Colors

enum class SelectionChangeType : int { None = 0, Select = 1, Deselect = 2 };

class BoostSelectionRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(BoostSelectionRoot)

 public:
  enum class ViewState : int { None = -1, Default = 0, DeselectBoost = 1 };
  static constexpr int MaxSelectedBoosts = 3;
  static constexpr std::array<BoostBaseType, 5> _boostBaseTypes = {
      BoostBaseType::MysticBomb, BoostBaseType::TimeBonus, BoostBaseType::ColorSplash, BoostBaseType::BlackHole,
      BoostBaseType::SuperCube};
  static constexpr const char* EntryCountError = "The booster list count is not equal to the booster type list count.";

  engine::Ref<engine::Button> _playButton;
  engine::Ref<engine::Label> _playButtonText;
  engine::Ref<engine::Label> _headerTxt;
  std::vector<engine::Ref<BoostEntry>> _boosterEntries;

  void Configure(TournamentMode tournamentMode, bool isQualificationRound);
  void OnSelectionChanged(BoostBaseType boost, SelectionChangeType change);
  ViewState State() const { return state_; }
  void SetState(ViewState state);
  // A developer entry point for a scene button: a scenario round without boosts.
  void OnPlayDevScenario(int scenarioType);
  void OnPlayPressed();

  // A boost can be chosen at its unlock level with some stock or an unlimited one.
  bool CanSelect(BoostBaseType boost);
  std::int32_t RequiredLevel(BoostBaseType boost) const;
  // Sorted, unselectable dropped, cleared above three, refilled from the last kind down.
  void EnsureSelectedBoostsConsistency();
  // Coins fly in steps of 100, any other currency one by one, 0.1 s apart.
  engine::Coroutine AnimateResourceConsumption(ResourceType currency, int price, engine::Ref<engine::RectTransform> to);
  void StartAnimateResourceConsumption(ResourceType currency, int price, engine::Ref<engine::RectTransform> to);

  TournamentMode tournamentMode() const { return tournamentMode_; }
  bool isQualificationRound() const { return _isQualificationRound; }
  const std::vector<BoostType>& boosterInfoList() const { return _boosterInfoList; }
  IMainPlayer& mainPlayer() const { return *MainPlayer; }
  IBoostSelectionServices* services() const { return _services.get(); }
  // The routine of the last play sequence, for tests.
  const std::shared_ptr<engine::RoutineHandle>& playSequence() const { return play_; }

  void Start() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void OnViewStateChanged();
  engine::Coroutine PlaySequence();
  static engine::Coroutine StartAfter(engine::RoutinePtr offer, std::shared_ptr<LoadIngameAsyncCommand> load,
                                      std::shared_ptr<GameConfigurationModel> configuration);

  std::vector<BoostType> _boosterInfoList;
  TournamentMode tournamentMode_ = TournamentMode::Weekly;
  bool _isQualificationRound = false;
  ViewState state_ = ViewState::None;
  engine::Subscription playClick_;
  std::shared_ptr<engine::RoutineHandle> play_;

  std::shared_ptr<IMainPlayer> MainPlayer;
  CommandFactory* commandFactory_ = nullptr;
  std::shared_ptr<GameFeatures> gameFeatures_;
  std::shared_ptr<IRegularEventsModel> _regularEventsModel;
  std::shared_ptr<IBoostConfigurations> _boostConfigurations;
  std::shared_ptr<TeamBattleModel> _tbModel;
  std::shared_ptr<IBoostSelectionServices> _services;
  Injection::Injector* _injector = nullptr;
  GAME_INJECT(ModalSceneRoot, MainPlayer, commandFactory_, gameFeatures_, _regularEventsModel, _boostConfigurations,
              _tbModel, _services, _injector)
};

class ShowBoostSelectionAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(TournamentMode tournamentMode, bool isQualificationRound);

 private:
  static engine::Coroutine Body(std::shared_ptr<ShowBoostSelectionAsyncCommand> self, TournamentMode tournamentMode,
                                bool isQualificationRound);
};

// The tournament play buttons' rule: boost selection once it is unlocked (league and team
// battle always), else the weekly round without boosts at once.
class PlayTournamentCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(TournamentMode tournamentMode, bool isQualificationRound);

 private:
  std::shared_ptr<GameFeatures> _gameFeatures;
  GAME_INJECT(BaseAsyncCommand, _gameFeatures)
};

void RegisterBoostSelectionScreen();

GAME_TYPE_NAME(BoostSelectionRoot, "BoostSelectionRoot")
GAME_TYPE_NAME(ShowBoostSelectionAsyncCommand, "ShowBoostSelectionAsyncCommand")
GAME_TYPE_NAME(PlayTournamentCommand, "PlayTournamentCommand")
