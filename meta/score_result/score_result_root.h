#pragma once
// The score result screen that closes every round: the score counts up through its bonus
// stages, the level bonus (and in a team battle the charm and team bonus) shows with its
// lightning, the coins and experience count up and fly to the HUD. The scene's main
// animation is the timeline; it calls the hooks below at fixed points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/injection/injector.h"
#include "meta/score_result/fx_lightning_controller.h"
#include "meta/score_result/score_cue_animation.h"
#include "round/handover/ingame_statistics_model.h"
#include "shell/effects/effect_manager.h"
#include "shell/hud/experience_view.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"
#include "shell/neighbours/view_model_controller.h"

class ScoreResultCommonRoot;

// The level bonus (or the team battle's bonus) with its clip and lightning.
class ScoreBonus final : public engine::Copyable<ScoreBonus> {
 public:
  engine::Ref<ScoreResultCommonRoot> _sceneRoot;
  std::vector<engine::Ref<FXLightning::FXLightningController>> _fxLightningEffects;
  engine::Ref<engine::Animation> _bonusAnimationController;
  std::shared_ptr<const engine::AnimationClip> _simpleBonusAnimation;
  std::shared_ptr<const engine::AnimationClip> _bonusAnimation;

  // Bonus in percent: above 0 the bonus clip with lightning, else the simple clip.
  void Configure(int bonus);
  // Plays the score cue clip at that index of the screen's cue states.
  void PlayScoreCueClip(int index);

  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class ScoreResultRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(ScoreResultRoot)
 public:
  static constexpr float CountUpSeconds = 0.5f;
  static constexpr int MaxFlyingIcons = 12;

  engine::Ref<engine::Label> _scorePointTxt;
  engine::Ref<engine::GameObject> _scoreBonusContainer;
  engine::Ref<engine::Label> _scoreBonusTxt;
  engine::Ref<engine::GameObject> _coinsContainer;
  engine::Ref<engine::Label> _rewardCoinsTxt;
  engine::Ref<engine::RectTransform> _rewardCoinsPos;
  engine::Ref<engine::Label> _coinsModifierText;
  engine::Ref<ExperienceView> _experienceView;
  engine::Ref<engine::Label> _rewardExpTxt;
  engine::Ref<engine::RectTransform> _rewardExpPos;
  engine::Ref<engine::Label> _expModifierText;
  engine::Ref<engine::GameObject> _keepPlayingToEarnXpText;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Label> _okButtonText;

  std::shared_ptr<::IngameStatisticsModel> IngameStatisticsModel;

  // The experience multiplier's text for the events and the personal double experience.
  static std::string ExperienceMultiplierText(bool tripleXpEvent, bool doubleXpEvent, bool doubleXpTime);
  // Icons a flight shows: one per five coins, one per ten experience, twelve at most.
  static int CoinIcons(std::int64_t coins);
  static int ExperienceIcons(std::int64_t experience);

  void Configure(std::shared_ptr<::IngameStatisticsModel> statistics);
  // The reward stage's hook: back to normal speed, then the count-ups and the flights.
  void AnimateXPAndCoins();
  void Dismiss() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 protected:
  engine::RoutinePtr XPAndCoinsRoutine();

 private:
  bool _okListening = false;

 public:
  std::shared_ptr<IRegularEventsModel> RegularEventsModel;
  std::shared_ptr<IMainPlayer> MainPlayer;
  std::shared_ptr<ViewModelController> _viewModel;
  Injection::Injector* _injector = nullptr;
  EffectManager* _effectManager = nullptr;
  GAME_INJECT(ModalSceneRoot, RegularEventsModel, MainPlayer, _viewModel, _injector, _effectManager)
};

class ScoreResultCommonRoot final : public ScoreResultRoot {
  GAME_SCENE_ROOT(ScoreResultCommonRoot)
 public:
  static constexpr float SpeedUpTimeScale = 10.f;

  engine::Ref<engine::Label> _charmBonusTxt;
  engine::Ref<engine::GameObject> _charmBonusContainer;
  engine::Ref<ScoreCueAnimation> _scoreCue;
  engine::Ref<engine::Animation> _scoreCueClips;
  engine::Ref<engine::Animation> _rootAnim;
  std::shared_ptr<const engine::AnimationClip> _rewardResultAnim;
  engine::Ref<engine::Button> _speedUpButton;

  bool _isTeamBattle = false;
  std::vector<engine::AnimationState*> _scoreCueStates;
  // Read from the scene: on skips the common configuration (the shipped scene sets it off).
  bool cheat = true;

  void Configure(std::shared_ptr<::IngameStatisticsModel> statistics, bool isTeamBattle, int teamBattleBonus);

  void showTeamBattlePart();
  void PlayResultReward();
  void OnSpeedUpPressed();
  void Dismiss() override;

  // The timeline's events by name ("showTeamBattlePart", "PlayResultReward",
  // "AnimateXPAndCoins", "PlayScoreCueClip" with the cue index as its number).
  void OnTimelineEvent(const engine::AnimationEvent& event);
  void OnPostConstruct() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;
};

GAME_TYPE_NAME(ScoreBonus, "ScoreBonus")
GAME_TYPE_NAME(ScoreResultRoot, "ScoreResultRoot")
GAME_TYPE_NAME(ScoreResultCommonRoot, "ScoreResultCommonRoot")
