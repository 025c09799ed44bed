/*
 * Keeps a ring of mode icons and an index to the active one, and declares the panel that owns the
 * buttons and title around it. The left, active and right slots are not stored: they are worked
 * out from the index, so moving the index changes all three roles at once. An optional sequence
 * handle in the carousel doubles as its "animation running" flag, while the panel keeps a separate
 * transition flag beside the page it refers to. Both classes hold the same kind of shared
 * navigation object, which also supplies the wrap-around arithmetic.
 */
#pragma once
// The landscape layout's compact tournament panel beside the all-tournaments pager: a
// carousel of the three mode icons (the current one in the middle, its neighbours in the
// navigation order either side), the mode's title sliding in, arrows, play and log-in.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/tournament_models.h"
#include "shell/paging/paged_scene_root.h"
#include "shell/scenes/animated_scene_root.h"
#include "shell/settings/game_features.h"
#include "shell/widgets/small_widgets.h"
#include "tournaments/screens/tournament_scene_root.h"

enum class TournamentSwitchDirection : int { Previous = 0, Next = 1 };
// Enumerators are listed by hand here, so a new direction has to be added to this line as well as
// to the enum.
GAME_ENUM(TournamentSwitchDirection, GAME_ENUM_VALUE(Previous), GAME_ENUM_VALUE(Next))

class TournamentCarousel final : public engine::Component {
 public:
  // Ties a mode to the image that shows it, so the pair stays together whichever role the slot
  // currently plays.
  struct Slot {
    TournamentMode Mode = TournamentMode::Weekly;
    engine::Ref<engine::Image> Image;
  };
  static const engine::Color ActiveColor;
  static const engine::Color InactiveColor;
  // Process-wide: the mode icons the last Configure set.
  static std::map<TournamentMode, std::shared_ptr<const engine::Sprite>>& TournamentSpriteMapping();

  engine::Ref<engine::RectTransform> _placeholderLeft, _placeholderActive, _placeholderRight;
  engine::Ref<engine::Image> _image0, _image1, _image2;
  std::shared_ptr<const engine::Sprite> _spriteWt, _spriteTb, _spriteGt;
  std::shared_ptr<TournamentNavigation> _tournamentNavigation;

  void Configure();
  void Reconfigure(TournamentMode initialMode);
  // The direction may be empty, so an implementation has to handle a switch that names only its
  // target.
  std::shared_ptr<engine::RoutineHandle> Switch(TournamentMode target, float time,
                                                std::optional<TournamentSwitchDirection> direction);
  engine::RoutinePtr SwitchEnumerator(TournamentMode target, float time, std::optional<TournamentSwitchDirection> direction);
  // Tests only whether a handle is stored, not whether it is still playing. The handle must be
  // reset when the sequence ends, or the carousel keeps reporting a running animation.
  bool AreNavigationAnimationsRunning() const { return _runningSequence.has_value(); }

  // The three accessors index the vector directly and need filled slots. With three slots and
  // index 2, left is slot 1, active is slot 2 and right asks for 3, which wraps to slot 0.
  const Slot& LeftSlot() const { return _slots[Circular(_activeSlotIndex - 1)]; }
  const Slot& ActiveSlot() const { return _slots[Circular(_activeSlotIndex)]; }
  const Slot& RightSlot() const { return _slots[Circular(_activeSlotIndex + 1)]; }
  int activeSlotIndex() const { return _activeSlotIndex; }
  const std::vector<Slot>& slots() const { return _slots; }

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_placeholderLeft", _placeholderLeft);
    visit("_placeholderActive", _placeholderActive);
    visit("_placeholderRight", _placeholderRight);
    visit("_image0", _image0);
    visit("_image1", _image1);
    visit("_image2", _image2);
  }

 private:
  // The size is raised to at least 1 so the modulus is never zero, and cast to int so that an
  // index of -1, the left neighbour of slot 0, stays negative instead of becoming a huge unsigned
  // number.
  int Circular(int i) const { return TournamentNavigation::CircularModulus(i, static_cast<int>(std::max<std::size_t>(_slots.size(), 1))); }
  Slot MakeSlot(TournamentMode mode, engine::Ref<engine::Image> image) const;
  // Static with the carousel passed by value: the coroutine frame then holds its own reference
  // instead of a bare this pointer across suspensions.
  static engine::Coroutine UpdateView(engine::Ref<TournamentCarousel> self, float time);

  std::vector<Slot> _slots;
  // Starts on the middle of three slots, which makes slot 0 the left one and slot 2 the right one.
  int _activeSlotIndex = 1;
  std::optional<engine::SequenceHandle> _runningSequence;
};

class LandscapeTournamentPanelRoot final : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(LandscapeTournamentPanelRoot)
 public:
  static constexpr float SwitchAnimationTime = 0.4f;
  static constexpr float TitleAnimationXOffset = 50.f;

  engine::Ref<engine::Button> _loginToFacebookButton, _playButton, _leftButton, _rightButton;
  engine::Ref<TournamentCarousel> _tournamentCarousel;
  engine::Ref<TextSlideAnimation> _titleTextSlideAnimation;

  void Configure(PagedSceneRoot& container, TournamentModel& initialModel);
  void ReconfigureView(TournamentModel& model);
  void StartTournamentTransition(TournamentModel& target, std::optional<TournamentSwitchDirection> direction);
  void FinishTournamentTransition(engine::Ref<TournamentSceneRoot> page);
  void UpdateButtonsActiveness(const TournamentModel& model);
  // Depends on the Facebook requirement alone; the minimum level has its own check and does not
  // affect this button.
  bool ShouldDisplayLoginToFacebookButton(const TournamentModel& model) const { return !MeetsFacebookRequirement(model); }
  void SetButtonsInteractable(bool interactable);
  // The mode's localized title; other values throw std::out_of_range naming "tournamentMode".
  static std::string GetTournamentTitle(TournamentMode tournamentMode);
  bool AreNavigationAnimationsRunning() const;
  bool inTransition() const { return _inTransition; }
  const engine::Ref<TournamentSceneRoot>& tournamentSceneRoot() const { return _tournamentSceneRoot; }

  void OnPlayPressed();
  void OnLoginPressed();
  void SwitchToPreviousTournament();
  void SwitchToNextTournament();
  // What the arrows do beside the pager: move it one page.
  std::function<void(int)> onArrow;

  void OnPostConstruct() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    // The base visits its own references first; leaving this call out would hide them from the
    // visitor.
    AnimatedSceneRoot::VisitReferences(visit);
    visit("_loginToFacebookButton", _loginToFacebookButton, false);
    visit("_playButton", _playButton, false);
    visit("_leftButton", _leftButton, false);
    visit("_rightButton", _rightButton, false);
    visit("_tournamentCarousel", _tournamentCarousel, false);
    visit("_titleTextSlideAnimation", _titleTextSlideAnimation, false);
  }

 private:
  bool MeetsFacebookRequirement(const TournamentModel& model) const;
  bool MeetsMinimumLevel(const TournamentModel& model) const;
  static engine::Coroutine MainLoop(engine::Ref<LandscapeTournamentPanelRoot> self);

  engine::Ref<TournamentSceneRoot> _tournamentSceneRoot;
  engine::Ref<PagedSceneRoot> _mainMenuRoot;
  bool _inTransition = false;
  // Null until injection has run, so it must not be used before then.
  Injection::Injector* _injector = nullptr;
  std::shared_ptr<TournamentNavigation> _tournamentNavigation;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  std::shared_ptr<GameFeatures> _gameFeatures;
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(AnimatedSceneRoot, _injector, _tournamentNavigation, _mainPlayer, _gameFeatures, _facebookManager)
};

void RegisterLandscapeTournamentPanelScreen();

GAME_TYPE_NAME(TournamentCarousel, "TournamentCarousel")
GAME_TYPE_NAME(LandscapeTournamentPanelRoot, "LandscapeTournamentPanelRoot")
