/*
 * Animates the landscape panel's mode carousel and title, and decides which of its buttons are
 * shown and usable. The owner calls Configure once, then StartTournamentTransition when another
 * mode comes into view and FinishTournamentTransition when the page has settled. Between those two
 * calls the buttons are locked and the periodic update pauses. The panel never changes mode by
 * itself: its arrows report to the owner through onArrow.
 */
#include "tournaments/overview/landscape_tournament_panel.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"

const engine::Color TournamentCarousel::ActiveColor{1.f, 1.f, 1.f, 1.f};
const engine::Color TournamentCarousel::InactiveColor{1.f, 1.f, 1.f, 0.3f};

// One map serves all carousels in the process, so a later Configure replaces the sprites for every
// one of them.
std::map<TournamentMode, std::shared_ptr<const engine::Sprite>>& TournamentCarousel::TournamentSpriteMapping() {
  static std::map<TournamentMode, std::shared_ptr<const engine::Sprite>> mapping;
  return mapping;
}

// Has to run before Reconfigure, because MakeSlot takes the sprites from the map and clears an
// image whose mode has no entry.
void TournamentCarousel::Configure() {
  auto& mapping = TournamentSpriteMapping();
  mapping[TournamentMode::Weekly] = _spriteWt;
  mapping[TournamentMode::GlobalTournament] = _spriteGt;
  mapping[TournamentMode::TeamBattle] = _spriteTb;
}

TournamentCarousel::Slot TournamentCarousel::MakeSlot(TournamentMode mode, engine::Ref<engine::Image> image) const {
  Slot slot{mode, image};
  if (image) {
    auto found = TournamentSpriteMapping().find(mode);
    image->sprite = found != TournamentSpriteMapping().end() ? found->second : nullptr;
  }
  return slot;
}

void TournamentCarousel::Reconfigure(TournamentMode initialMode) {
  // The slots are stored as previous, current, next, so the active index starts in the middle.
  // Without navigation all three hold the initial mode. The zero duration places the images
  // without a visible move.
  _activeSlotIndex = 1;
  const TournamentMode previous =
      _tournamentNavigation ? _tournamentNavigation->GetPreviousTournamentMode(initialMode) : initialMode;
  const TournamentMode next = _tournamentNavigation ? _tournamentNavigation->GetNextTournamentMode(initialMode) : initialMode;
  _slots = {MakeSlot(previous, _image0), MakeSlot(initialMode, _image1), MakeSlot(next, _image2)};
  StartCoroutine(UpdateView(engine::Ref<TournamentCarousel>(this), 0.f).Share());
}

std::shared_ptr<engine::RoutineHandle> TournamentCarousel::Switch(TournamentMode target, float time,
                                                                  std::optional<TournamentSwitchDirection> direction) {
  return StartCoroutine(SwitchEnumerator(target, time, direction));
}

engine::RoutinePtr TournamentCarousel::SwitchEnumerator(TournamentMode target, float time,
                                                        std::optional<TournamentSwitchDirection> direction) {
  // This is a plain function, not a coroutine: the active index changes as soon as it is called,
  // and only the UpdateView it returns runs over several frames.
  bool found = false;
  if (direction) {
    // Stepping from index 0 or 2 can give -1 or 3, hence the call to Circular. The step counts
    // only if the slot reached holds the target mode.
    _activeSlotIndex = Circular(_activeSlotIndex + (*direction == TournamentSwitchDirection::Previous ? -1 : 1));
    found = !_slots.empty() && ActiveSlot().Mode == target;
  }
  // Used when no direction was given or the step led to another mode. If no slot holds the target,
  // the index stays where the step left it.
  if (!found)
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i)
      if (_slots[i].Mode == target) {
        _activeSlotIndex = i;
        break;
      }
  return UpdateView(engine::Ref<TournamentCarousel>(this), time).Share();
}

engine::Coroutine TournamentCarousel::UpdateView(engine::Ref<TournamentCarousel> self, float time) {
  // The layout needs exactly three slots, so nothing happens before Reconfigure has filled them.
  if (!self || self->_slots.size() != 3) co_return;
  // A sequence still running would go on moving the same images towards their old places.
  if (self->_runningSequence) self->_runningSequence->Kill();
  auto sequence = engine::tweens::Sequence();
  self->_runningSequence = sequence;
  const Slot* slots[] = {&self->LeftSlot(), &self->ActiveSlot(), &self->RightSlot()};
  const engine::Ref<engine::RectTransform> places[] = {self->_placeholderLeft, self->_placeholderActive,
                                                       self->_placeholderRight};
  for (int i = 0; i < 3; ++i) {
    const auto& image = slots[i]->Image;
    if (!image) continue;
    // All tweens are inserted at time 0 and so run together. The colour changes even if the
    // placeholder is missing.
    sequence.Insert(0.f, engine::tweens::ColorTo(*image, i == 1 ? ActiveColor : InactiveColor, time));
    if (!places[i]) continue;
    auto& rect = engine::RectOf(image->gameObject());
    // Passing true keeps the image where it stands on screen when its parent changes; the tweens
    // below then move it to the placeholder's anchor position and size instead of letting it jump.
    image->transform().SetParent(&places[i]->gameObject().transform(), true);
    sequence.Insert(0.f, engine::tweens::SizeDelta(rect, places[i]->rect().size(), time));
    sequence.Insert(0.f, engine::tweens::AnchorPos(rect, {0.f, 0.f}, time));
  }
  auto done = sequence.WaitForCompletion();
  co_yield done;
  // The carousel may have been destroyed during the wait.
  if (self) self->_runningSequence.reset();
}

void TournamentCarousel::OnDestroy() {
  // Stops the tweens before the images they write to go away with the carousel.
  if (_runningSequence) _runningSequence->Kill();
  _runningSequence.reset();
}

// The panel.

void LandscapeTournamentPanelRoot::OnPostConstruct() {
  AnimatedSceneRoot::OnPostConstruct();
  auto self = engine::Ref<LandscapeTournamentPanelRoot>(this);
  auto wire = [&](engine::Ref<engine::Button>& button, void (LandscapeTournamentPanelRoot::*handler)()) {
    // A button missing from the layout is skipped, and the Ref is tested on each click because the
    // listener may outlive the panel.
    if (button)
      BlockInputEngineExtensions::AddClickListener(*button, [self, handler] {
        if (self) ((*self).*handler)();
      });
  };
  wire(_playButton, &LandscapeTournamentPanelRoot::OnPlayPressed);
  wire(_loginToFacebookButton, &LandscapeTournamentPanelRoot::OnLoginPressed);
  wire(_leftButton, &LandscapeTournamentPanelRoot::SwitchToPreviousTournament);
  wire(_rightButton, &LandscapeTournamentPanelRoot::SwitchToNextTournament);
  // The loop starts before Configure has run; it does nothing until FinishTournamentTransition has
  // stored a page.
  StartCoroutine(MainLoop(self).Share());
}

void LandscapeTournamentPanelRoot::Configure(PagedSceneRoot& container, TournamentModel& initialModel) {
  _mainMenuRoot = engine::Ref<PagedSceneRoot>(&container);
  if (_tournamentCarousel) {
    // The carousel needs the navigation and its sprites before ReconfigureView, which fills the
    // slots from both.
    _tournamentCarousel->_tournamentNavigation = _tournamentNavigation;
    _tournamentCarousel->Configure();
  }
  ReconfigureView(initialModel);
}

void LandscapeTournamentPanelRoot::ReconfigureView(TournamentModel& model) {
  if (_tournamentCarousel) _tournamentCarousel->Reconfigure(model.TournamentMode());
  if (_titleTextSlideAnimation)
    _titleTextSlideAnimation->ExecuteAsync(GetTournamentTitle(model.TournamentMode()), TitleAnimationXOffset, 0.f);
  SetButtonsInteractable(true);
  UpdateButtonsActiveness(model);
}

void LandscapeTournamentPanelRoot::StartTournamentTransition(TournamentModel& target,
                                                             std::optional<TournamentSwitchDirection> direction) {
  // The flag stays set until FinishTournamentTransition, so each start needs a finish or the
  // arrows, play and login stay locked. The buttons already show the target's state while they
  // cannot be pressed.
  _inTransition = true;
  SetButtonsInteractable(false);
  UpdateButtonsActiveness(target);
  if (_tournamentCarousel) _tournamentCarousel->Switch(target.TournamentMode(), SwitchAnimationTime, direction);
  if (_titleTextSlideAnimation)
    _titleTextSlideAnimation->ExecuteAsync(GetTournamentTitle(target.TournamentMode()), TitleAnimationXOffset,
                                           SwitchAnimationTime);
}

void LandscapeTournamentPanelRoot::FinishTournamentTransition(engine::Ref<TournamentSceneRoot> page) {
  SetButtonsInteractable(true);
  _tournamentSceneRoot = std::move(page);
  // An empty page Ref is allowed and hides the play button; the owner calls again once the page is
  // loaded. This does not wait for the switch animation to end.
  if (_playButton) _playButton->gameObject().SetActive(_tournamentSceneRoot && _tournamentSceneRoot->CanUserPlay());
  _inTransition = false;
}

bool LandscapeTournamentPanelRoot::MeetsFacebookRequirement(const TournamentModel& model) const {
  // A missing Facebook manager counts as not logged in, so only modes without the requirement
  // pass.
  return !model.RequiresFacebook() || (_facebookManager && _facebookManager->IsLoggedIn());
}

bool LandscapeTournamentPanelRoot::MeetsMinimumLevel(const TournamentModel& model) const {
  return _gameFeatures && _gameFeatures->IsUnlocked(model.GameFeature());
}

void LandscapeTournamentPanelRoot::UpdateButtonsActiveness(const TournamentModel& model) {
  const bool login = ShouldDisplayLoginToFacebookButton(model);
  if (_loginToFacebookButton) _loginToFacebookButton->gameObject().SetActive(login);
  if (!_playButton) return;
  // Login and play exclude each other. Without the login button, play still needs both the
  // Facebook requirement and the unlocked feature.
  if (login) _playButton->gameObject().SetActive(false);
  else _playButton->gameObject().SetActive(MeetsFacebookRequirement(model) && MeetsMinimumLevel(model));
}

void LandscapeTournamentPanelRoot::SetButtonsInteractable(bool interactable) {
  for (auto* button : {&_leftButton, &_rightButton, &_playButton, &_loginToFacebookButton})
    if (*button) (*button)->interactable = interactable;
}

std::string LandscapeTournamentPanelRoot::GetTournamentTitle(TournamentMode tournamentMode) {
  switch (tournamentMode) {
    case TournamentMode::Weekly: return L::Format("headerTournament");
    case TournamentMode::GlobalTournament: return L::Format("gt_globaltournament");
    case TournamentMode::TeamBattle: return L::Format("tb_name");
    default: throw std::out_of_range("tournamentMode");
  }
}

bool LandscapeTournamentPanelRoot::AreNavigationAnimationsRunning() const {
  return (_tournamentCarousel && _tournamentCarousel->AreNavigationAnimationsRunning()) ||
         (_titleTextSlideAnimation && _titleTextSlideAnimation->AreNavigationAnimationsRunning());
}

void LandscapeTournamentPanelRoot::OnPlayPressed() {
  // Does nothing until a page has been handed over; the page itself decides what play means for
  // its mode.
  if (_tournamentSceneRoot) _tournamentSceneRoot->OnPlayPressed();
}

void LandscapeTournamentPanelRoot::OnLoginPressed() {
  if (_tournamentSceneRoot) _tournamentSceneRoot->OnFacebookLoginPressed();
}

void LandscapeTournamentPanelRoot::SwitchToPreviousTournament() {
  if (onArrow) onArrow(-1);
}

void LandscapeTournamentPanelRoot::SwitchToNextTournament() {
  if (onArrow) onArrow(+1);
}

engine::Coroutine LandscapeTournamentPanelRoot::MainLoop(engine::Ref<LandscapeTournamentPanelRoot> self) {
  auto wait = std::make_shared<engine::WaitForSeconds>(1.f);
  while (self) {
    // Checks once a second, so a login or an unlocked feature shows up without an event. During a
    // transition _tournamentSceneRoot is still the page being left, and updating from its model
    // would overwrite the target's buttons.
    if (!self->_inTransition && self->_tournamentSceneRoot)
      if (auto* model = self->_tournamentSceneRoot->TournamentModel()) self->UpdateButtonsActiveness(*model);
    co_yield wait;
  }
}
