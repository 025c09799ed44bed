#pragma once
// The screens of later subsystems that the main menu opens, as plain modals under their
// real scene names: a title, a line of detail and a close button, until their own
// subsystems build them. The tournament overview keeps what the menu relies on: its mode,
// the process-wide last mode, its play button and its close behaviour.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/injection/inject.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/types/tournament_mode.h"

class PlaceholderModalRoot : public ModalSceneRoot {
 public:
  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Label> _detailText;

  void SetDetail(const std::string& text) {
    if (_detailText) _detailText->text = text;
  }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_titleText", _titleText);
    visit("_detailText", _detailText);
  }
};

#define GAME_PLACEHOLDER_ROOT(Name)              \
  class Name final : public PlaceholderModalRoot { \
    GAME_SCENE_ROOT(Name)                          \
  };                                               \
  GAME_TYPE_NAME(Name, #Name)

// The screens the navigation bar switches between (it stays up over them).
GAME_PLACEHOLDER_ROOT(SpinningWheelRoot)
GAME_PLACEHOLDER_ROOT(MissionsRoot)
GAME_PLACEHOLDER_ROOT(SettingsRoot)
// The shops and the get-lives screen (over the HUD).
GAME_PLACEHOLDER_ROOT(ShopCoinsRoot)
GAME_PLACEHOLDER_ROOT(ShopGoldRoot)
GAME_PLACEHOLDER_ROOT(GetLivesRoot)
// Progress screens.
GAME_PLACEHOLDER_ROOT(LevelUpRoot)
GAME_PLACEHOLDER_ROOT(FeatureUnlockedRoot)
GAME_PLACEHOLDER_ROOT(ScoreResultRoot)

// The double-experience video offer: watching is the player's yes, closing the no.
class AdOfferRoot final : public PlaceholderModalRoot {
  GAME_SCENE_ROOT(AdOfferRoot)
 public:
  engine::Ref<engine::Button> _watchButton;
  // Set when the player chose to watch; outlives the screen, which goes when dismissed.
  std::shared_ptr<bool> accepted = std::make_shared<bool>(false);
  void OnPostConstruct() override;
  void OnWatchPressed();
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    PlaceholderModalRoot::VisitReferences(visit);
    visit("_watchButton", _watchButton);
  }
};
GAME_TYPE_NAME(AdOfferRoot, "AdOfferRoot")

// What the tournament overview's play button does; the start-up binds the real rule.
// On its own it starts nothing.
class TournamentPlayAction {
 public:
  virtual ~TournamentPlayAction() = default;
  virtual engine::RoutinePtr Play(TournamentMode /*mode*/) { return nullptr; }
};

class AllTournamentsRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(AllTournamentsRoot)
 public:
  static constexpr int WT_PAGE = 0;
  static constexpr int GT_PAGE = 1;
  static constexpr int TB_PAGE = 2;

  engine::Ref<engine::Label> _titleText;
  engine::Ref<engine::Button> PlayButton;
  TournamentMode tournamentMode = TournamentMode::Weekly;

  // With a mode: shows it and remembers it for this run; without: the remembered mode,
  // the weekly tournament at first.
  void Configure(std::optional<TournamentMode> mode);
  void OnPlayPressed();
  // Closes only while the screen accepts input.
  void OnBackButton() override;
  void BeforeTransition(SceneTransition from, SceneTransition to) override;
  // Shown or resumed: no navigation tab is selected (animated only when shown).
  void AfterTransition(SceneTransition from, SceneTransition to) override;

  static std::optional<TournamentMode> LastActiveTournamentMode();
  static void ResetLastActiveTournamentMode();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_titleText", _titleText);
    visit("PlayButton", PlayButton);
  }

 private:
  std::shared_ptr<TournamentPlayAction> _playAction;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(ModalSceneRoot, _playAction, _coroutineRunner)
};

GAME_TYPE_NAME(TournamentPlayAction, "TournamentPlayAction")
GAME_TYPE_NAME(AllTournamentsRoot, "AllTournamentsRoot")
