/*
 * Fills the dashboard from the event, tournament and feature models and turns button presses into
 * commands. Configure wires the buttons, paints everything once and subscribes to the backend
 * synchronisation, after which each signal repaints through UpdateReportLabels. The paint methods
 * keep no state of their own: they read the models afresh and tolerate absent models and widgets.
 * LateUpdate separately keeps the three tournament titles at one font size, and OnDestroy ends the
 * subscription.
 */
#include "shell/home/home_root.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/format.h"
#include "engine/runtime/log.h"
#include "foundation/network/network_helper.h"
#include "shell/localization/loca_keys.h"
#include "shell/localization/localization_service.h"
#include "shell/menu_modals/menu_modal_commands.h"
#include "shell/popups/popup_commands.h"

// The base's references go first, then every engine reference of this class under its member name.
// The arrow sprites and the event mappings are not engine references and are not passed.
void HomeRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_experienceView", _experienceView);
  visit("_buttonEvent", _buttonEvent);
  visit("_buttonWeekly", _buttonWeekly);
  visit("_buttonGT", _buttonGT);
  visit("_buttonTeamBattle", _buttonTeamBattle);
  visit("_buttonWheel", _buttonWheel);
  visit("_labelEventTitle", _labelEventTitle);
  visit("_eventTimer", _eventTimer);
  visit("_labelWeeklyTitle", _labelWeeklyTitle);
  visit("_labelWeeklyRank", _labelWeeklyRank);
  visit("_labelWeeklyReport", _labelWeeklyReport);
  visit("_imageWeeklyArrow", _imageWeeklyArrow);
  visit("_labelGTTitle", _labelGTTitle);
  visit("_labelGTRank", _labelGTRank);
  visit("_labelGTReport", _labelGTReport);
  visit("_imageGTArrow", _imageGTArrow);
  visit("_labelTeamBattleTitle", _labelTeamBattleTitle);
  visit("_labelTeamBattleRank", _labelTeamBattleRank);
  visit("_labelTeamBattleReport", _labelTeamBattleReport);
  visit("_imageTeamBattleArrow", _imageTeamBattleArrow);
  visit("SpinAmountWheels", SpinAmountWheels);
}

namespace {

// The closure holds a reference that is tested at each press, so a press after the screen is
// destroyed does nothing. The action is a plain function pointer, so it must be a lambda without
// captures and gets the screen as its argument.
void Listen(const engine::Ref<engine::Button>& button, engine::Ref<HomeRoot> self, void (*action)(HomeRoot&)) {
  if (!button) return;
  button->onClick.AddPersistentListener([self, action] {
    if (self) action(*self);
  });
}

void Write(const engine::Ref<engine::Label>& label, const std::string& text, engine::TextAnchor alignment) {
  if (!label) return;
  label->text = text;
  label->alignment = alignment;
}

void ShowObject(const engine::Ref<engine::Label>& label, bool shown) {
  if (label) label->gameObject().SetActive(shown);
}

// A null sprite leaves the present one in place, so a caller that only hides the arrow can pass
// nullptr.
void ShowArrow(const engine::Ref<engine::Image>& arrow, bool shown, const std::shared_ptr<const engine::Sprite>& sprite) {
  if (!arrow) return;
  arrow->gameObject().SetActive(shown);
  if (sprite) arrow->sprite = sprite;
}

constexpr engine::TextAnchor kTopLeft = engine::TextAnchor::UpperLeft;
constexpr engine::TextAnchor kTopCentre = engine::TextAnchor::UpperCenter;

}  // namespace

// Call it once, after injection: the injected fields are read here, and each call adds the button
// listeners again.
void HomeRoot::Configure() {
  if (_experienceView && _injector) _experienceView->Configure(*_injector);
  auto self = engine::Ref<HomeRoot>(this);
  Listen(_buttonEvent, self, [](HomeRoot& home) { home.OnEventPressed(); });
  Listen(_buttonWeekly, self, [](HomeRoot& home) { home.OnWeeklyPressed(); });
  Listen(_buttonGT, self, [](HomeRoot& home) { home.OnGtPressed(); });
  Listen(_buttonTeamBattle, self, [](HomeRoot& home) { home.OnTeamBattlePressed(); });
  Listen(_buttonWheel, self, [](HomeRoot& home) { home.OnSpinningWheelPressed(); });
  if (_labelGTTitle) _labelGTTitle->text = L::Format("gt_globaltournament");
  if (_labelWeeklyTitle) _labelWeeklyTitle->text = L::Format("headerNewFeatureTournament");
  if (_labelTeamBattleTitle) _labelTeamBattleTitle->text = L::Format("tb_name");
  if (SpinAmountWheels && _injector) _injector->Inject(*SpinAmountWheels);
  // Paints at once, so the labels are filled without waiting for the first synchronisation.
  UpdateReportLabels();
  if (_beSync && !_syncListener) {
    // Kept in a member because OnDestroy has to hand the same object to RemoveListener. The null
    // test above keeps a second call from subscribing twice.
    _syncListener = std::make_unique<Callback<engine::SystemTime>>([self](engine::SystemTime time) {
      if (self) self->OnBeSync(time);
    });
    _beSync->SynchronizedWithBackendSignal.AddListener(*_syncListener);
  }
}

void HomeRoot::OnBeSync(engine::SystemTime) { UpdateReportLabels(); }

// The key changes only when the titles were measured again, so comparing it before and after tells
// whether this frame did any work. lateUpdateWasIdle reports the opposite of that flag.
void HomeRoot::LateUpdate() {
  const std::string before = _matchedTitles;
  MatchTitleSizes();
  titlesMatched_ = _matchedTitles != before;
}

// Measures each title at the full maximum size, takes the smallest result and sets it as the
// maximum of all three. The texts and box widths form a key, so the costly rebuild runs only when
// one of them has changed. If a title is absent, nothing is touched.
void HomeRoot::MatchTitleSizes() {
  const engine::Ref<engine::Label> titles[] = {_labelWeeklyTitle, _labelGTTitle, _labelTeamBattleTitle};
  std::string key;
  for (const auto& title : titles) {
    if (!title) return;
    key += title->text + '\n' + std::to_string(title->rectTransform().rect().width) + '\n';
  }
  if (key == _matchedTitles) return;
  _matchedTitles = key;
  // Zero means not yet read. The original maximum is saved once, before the last loop overwrites
  // it; starting from the reduced value instead, the titles could shrink but never grow back.
  if (_titleMaxSize == 0) _titleMaxSize = _labelWeeklyTitle->resizeTextMaxSize;
  int shared = _titleMaxSize;
  for (const auto& title : titles) {
    // Lifts the limit left by an earlier match, so the rebuild below measures against the full
    // range.
    title->resizeTextMaxSize = _titleMaxSize;
    // A title that is empty or does not use best fit has no say in the shared size.
    if (!title->resizeTextForBestFit || title->text.empty()) continue;
    // Rounded down so the size still fits. With a maximum of 40 and fitted sizes of 36.7, 40 and
    // 31.2, the shared size becomes 31.
    shared = std::min(shared, static_cast<int>(std::floor(title->Rebuild().fontSizeUsed())));
  }
  // No title goes below its own minimum: a shared size of 12 with a minimum of 14 gives 14.
  for (const auto& title : titles) title->resizeTextMaxSize = std::max(shared, title->resizeTextMinSize);
}

void HomeRoot::UpdateReportLabels() {
  UpdateEventButton();
  UpdateWeekly();
  UpdateGlobalTournament();
  UpdateTeamBattle();
  if (_buttonWheel) _buttonWheel->gameObject().SetActive(false);
}

void HomeRoot::UpdateEventButton() {
  const std::vector<RegularEventModel> events = _eventsModel ? _eventsModel->GetActiveEvents() : std::vector<RegularEventModel>{};
  if (_buttonEvent) _buttonEvent->gameObject().SetActive(!events.empty());
  if (events.empty()) {
    // The countdown is stopped along with hiding the button, so it does not run on for an event
    // that is over.
    if (_eventTimer) _eventTimer->StopCounting();
    return;
  }
  // Only the first active event is shown, the same one OnEventPressed opens.
  const RegularEventModel& event = events.front();
  const EventTypeDataMapping* mapping = nullptr;
  for (const auto& candidate : _eventTypeDataMappings)
    if (candidate.EventType == event.EventType) {
      mapping = &candidate;
      break;
    }
  if (!mapping) {
    // A missing mapping is a content error; the rest of the dashboard still fills.
    engine::Log::Error("Did not find data mapping for " + std::string(engine::EnumName(event.EventType)) + "!");
    if (_buttonEvent) _buttonEvent->gameObject().SetActive(false);
    if (_eventTimer) _eventTimer->StopCounting();
    return;
  }
  if (_labelEventTitle) _labelEventTitle->text = L::Format(mapping->TitleLocaKey);
  if (_eventTimer) _eventTimer->StartCounting(event.TimeLeft(), nullptr);
}

// Without a login there is no standing to show, so the rank and arrow are hidden and a centred
// play text takes their place. With one, the text moves to the left.
void HomeRoot::UpdateWeekly() {
  const bool loggedIn = _facebookManager && _facebookManager->IsLoggedIn();
  ShowObject(_labelWeeklyRank, loggedIn);
  if (!loggedIn) {
    ShowArrow(_imageWeeklyArrow, false, nullptr);
    Write(_labelWeeklyReport, L::Format(LocaKeys::button_play), kTopCentre);
    return;
  }
  const int rank = _weeklyModel ? _weeklyModel->GetMainPlayerRank() : 0;
  if (_labelWeeklyRank) _labelWeeklyRank->text = engine::Format("#{0}", rank);
  // Rank 3 still gets the up arrow and the top-three text; rank 4 gets the other pair.
  const bool top = rank <= 3;
  ShowArrow(_imageWeeklyArrow, true, top ? _arrowUp : _arrowDown);
  Write(_labelWeeklyReport, L::Format(top ? "dashboard_wt_top3" : "dashboard_wt_below"), kTopLeft);
}

// Two separate conditions are at work: the unlocked feature decides whether the button reacts and
// which kind of text appears, while the player's qualification decides whether rank and arrow are
// visible.
void HomeRoot::UpdateGlobalTournament() {
  const bool unlocked = _gameFeatures && _gameFeatures->IsUnlocked(GameFeature::GlobalTournament);
  if (_buttonGT) _buttonGT->interactable = unlocked;
  const bool standing = _gtModel && _gtModel->MeetsMinimumRequirements() && _gtModel->IsQualified();
  ShowObject(_labelGTRank, standing);
  if (_imageGTArrow) _imageGTArrow->gameObject().SetActive(standing);
  if (!unlocked) {
    Write(_labelGTReport, L::Format("unlock_at_level_boost", {GlobalTournamentUnlockLevel}), kTopCentre);
    return;
  }
  const int rank = _gtModel ? _gtModel->GetMainPlayerRank() : 0;
  if (_labelGTRank) _labelGTRank->text = engine::Format("#{0}", rank);
  // The lower bound keeps a rank of 0 out of the top five. Rank 5 gives the top text, 6 to 20 the
  // middle one and 21 the last; only the top five get the up arrow.
  const bool top = rank >= 1 && rank <= 5;
  if (_imageGTArrow) _imageGTArrow->sprite = top ? _arrowUp : _arrowDown;
  const char* key = top ? "dashboard_gt_top5" : rank >= 6 && rank <= 20 ? "dashboard_gt_middle" : "dashboard_gt_bottom5";
  Write(_labelGTReport, L::Format(key), kTopLeft);
}

// Picks the status text from the most to the least advanced case: a battle with a team,
// requirements met, feature unlocked, feature locked. The order matters, as the later branches
// rely on the earlier ones having failed.
void HomeRoot::UpdateTeamBattle() {
  const bool unlocked = _gameFeatures && _gameFeatures->IsUnlocked(GameFeature::TeamBattle);
  const bool meets = _tbModel && _tbModel->MeetsMinimumRequirements();
  const TeamBattleModel::State state = _tbModel ? _tbModel->GetState() : TeamBattleModel::State::Locked;
  // Compares enum values, so Active and every state with a higher value count; reordering the enum
  // would change the result.
  const bool active = static_cast<int>(state) >= static_cast<int>(TeamBattleModel::State::Active);
  if (_buttonTeamBattle) _buttonTeamBattle->interactable = unlocked;
  if (_imageTeamBattleArrow) _imageTeamBattleArrow->gameObject().SetActive(active && meets);
  ShowObject(_labelTeamBattleRank, false);
  // A colour is present only if the model is, so the branch below can use the model without
  // testing it again.
  const auto color = _tbModel ? _tbModel->GetMainPlayerTeamColor() : std::nullopt;
  if (meets && active && color) {
    const TeamBattleTeam* red = _tbModel->GetTeam(TeamBattleTeam::Color::Red);
    const TeamBattleTeam* blue = _tbModel->GetTeam(TeamBattleTeam::Color::Blue);
    const std::int64_t redScore = red ? red->GetScore() : 0;
    const std::int64_t blueScore = blue ? blue->GetScore() : 0;
    // A tie counts as leading for both sides. At red 200 and blue 300, a red player sees the
    // losing text and the down arrow.
    const bool leading = *color == TeamBattleTeam::Color::Red ? redScore >= blueScore : blueScore >= redScore;
    if (_imageTeamBattleArrow) _imageTeamBattleArrow->sprite = leading ? _arrowUp : _arrowDown;
    Write(_labelTeamBattleReport, L::Format(leading ? "dashboard_tb_leading" : "dashboard_tb_losing"), kTopLeft);
  } else if (meets) {
    // The player meets the requirements, but no battle is active or no team colour is assigned
    // yet.
    Write(_labelTeamBattleReport, L::Format("tb_qualify_title"), kTopCentre);
  } else if (unlocked) {
    Write(_labelTeamBattleReport, L::Format("notloggedintofb_tb"), kTopCentre);
  } else {
    Write(_labelTeamBattleReport, L::Format("unlock_at_level_boost", {TeamBattleUnlockLevel}), kTopCentre);
  }
}

void HomeRoot::ShowTournament(std::optional<TournamentMode> tournamentMode) {
  if (_commandFactory) _commandFactory->Get<ShowTournamentAsyncCommand>()->ExecuteAsync(tournamentMode);
}

void HomeRoot::OnEventPressed() {
  if (!_eventsModel || !_commandFactory) return;
  // Read again at the press, since the active events may have changed since the last repaint.
  const auto events = _eventsModel->GetActiveEvents();
  if (events.empty()) return;
  _commandFactory->Get<ShowEventInfoAsyncCommand>()->ExecuteAsync(events.front());
}

void HomeRoot::OnSpinningWheelPressed() {
  // Either of the two wheels is enough.
  const bool unlocked = _gameFeatures && (_gameFeatures->IsUnlocked(GameFeature::WoodenWheel) ||
                                          _gameFeatures->IsUnlocked(GameFeature::DiamondWheel));
  if (!unlocked || !_coroutineRunner) return;
  _coroutineRunner->StartRoutine(SpinningWheel(engine::Ref<HomeRoot>(this)).Share());
}

// Blocks input on the screen while the wheel command runs and polls it once per resumption. It is
// static and takes a reference, because the screen may be destroyed while the coroutine is
// suspended.
engine::Coroutine HomeRoot::SpinningWheel(engine::Ref<HomeRoot> self) {
  if (!self) co_return;
  if (self->_canvasGroup) self->_canvasGroup->interactable = false;
  if (NetworkHelper::IsOffline()) {
    self->_commandFactory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
  } else {
    auto wheel = self->_commandFactory->Get<ShowSpinningWheelAsyncCommand>()->ExecuteAsync(std::nullopt);
    while (wheel && wheel->IsRunning()) co_yield nullptr;
  }
  // Tested again after the wait, as the screen may be gone by now. Both branches come through
  // here, so the offline popup also leaves the screen usable.
  if (self && self->_canvasGroup) self->_canvasGroup->interactable = true;
}

void HomeRoot::OnDestroy() {
  // The listener leaves the signal while it still exists; a synchronisation after this no longer
  // reaches the screen.
  if (_beSync && _syncListener) _beSync->SynchronizedWithBackendSignal.RemoveListener(*_syncListener);
  ModalSceneRoot::OnDestroy();
}
