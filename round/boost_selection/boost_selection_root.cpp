/*
 * Runs the boost choice before a round, from opening the modal to starting the round's load.
 * ShowBoostSelectionAsyncCommand loads the scene, calls Configure and then shows the modal;
 * Configure repairs the stored selection, sets up the entries and enters the Default view state.
 * Choices come back through OnSelectionChanged, which edits the player's stored list and moves the
 * screen between Default and DeselectBoost. That list holds positions in _boostBaseTypes, and
 * _boosterEntries and _boosterInfoList follow the same order, so one index serves for the three.
 * Play leads to PlaySequence, which turns the chosen indices into boosts and hands the
 * configuration to LoadIngameAsyncCommand.
 */
#include "round/boost_selection/boost_selection_root.h"

#include <algorithm>

#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "engine/ui/canvas_group.h"
#include "round/lifecycle/load_ingame_async_command.h"
#include "round/model/create_game_configuration_command.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

// Gives the position in _boostBaseTypes, not the enum value. A kind absent from the table gives
// the table's size, 5, one past the last valid index.
int IndexOf(BoostBaseType boost) {
  const auto& kinds = BoostSelectionRoot::_boostBaseTypes;
  return static_cast<int>(std::find(kinds.begin(), kinds.end(), boost) - kinds.begin());
}

}  // namespace

// Entries and kinds are paired by index, so a scene with a different number of entries is refused
// here.
void BoostSelectionRoot::Start() {
  if (_boosterEntries.size() != _boostBaseTypes.size()) throw engine::ArgumentException(EntryCountError);
}

std::int32_t BoostSelectionRoot::RequiredLevel(BoostBaseType boost) const {
  return (*_boostConfigurations)[boost].GetRequiredLevel(*gameFeatures_);
}

bool BoostSelectionRoot::CanSelect(BoostBaseType boost) {
  if (MainPlayer->Level() < RequiredLevel(boost)) return false;
  IResource& stock = MainPlayer->GetBoost(boost);
  return stock.Amount() > 0 || stock.IsUnlimited();
}

// Works in place on the player's own list. With all five kinds selectable, a stored {1, 0} is
// sorted to {0, 1} and gains 4, while {0, 1, 2, 3} is over the limit, is cleared and becomes {4,
// 3, 2}. Fewer than three remain when too few kinds qualify.
void BoostSelectionRoot::EnsureSelectedBoostsConsistency() {
  std::vector<int>& selected = MainPlayer->LastSelectedBoostIndices();
  std::sort(selected.begin(), selected.end());
  // Dropping comes before the limit check, so four stored boosts of which one has run out keep the
  // other three instead of being cleared. The range test must stand first because the index is
  // used right after it.
  std::erase_if(selected, [this](int index) {
    return index < 0 || index >= static_cast<int>(_boostBaseTypes.size()) || !CanSelect(_boostBaseTypes[index]);
  });
  if (selected.size() > static_cast<std::size_t>(MaxSelectedBoosts)) selected.clear();
  for (int i = static_cast<int>(_boostBaseTypes.size()) - 1;
       i >= 0 && selected.size() < static_cast<std::size_t>(MaxSelectedBoosts); --i)
    if (std::find(selected.begin(), selected.end(), i) == selected.end() && CanSelect(_boostBaseTypes[i]))
      selected.push_back(i);
}

void BoostSelectionRoot::Configure(TournamentMode tournamentMode, bool isQualificationRound) {
  _boosterInfoList.clear();
  _boosterInfoList.reserve(_boostBaseTypes.size());
  _isQualificationRound = isQualificationRound;
  tournamentMode_ = tournamentMode;
  // The selection is repaired first because OnViewStateChanged reads it to pick the views. The
  // entries get their stock and configuration in the loop, before SetState is called on them.
  EnsureSelectedBoostsConsistency();
  for (std::size_t i = 0; i < _boostBaseTypes.size() && i < _boosterEntries.size(); ++i) {
    const BoostBaseType kind = _boostBaseTypes[i];
    const BoostType type = BoostType::BuildBoostType(kind, *_regularEventsModel);
    BoostEntry& entry = *_boosterEntries[i];
    entry.selectionRoot = this;
    if (_injector) _injector->Inject(entry);
    entry.Configure(MainPlayer->GetBoost(kind), (*_boostConfigurations)[kind], type);
    _boosterInfoList.push_back(type);
  }
  // state_ starts as None, so the first Configure passes this test and gives the entries their
  // first views.
  if (state_ != ViewState::Default) {
    state_ = ViewState::Default;
    OnViewStateChanged();
  }
  if (_playButtonText) _playButtonText->text = L::Format("button_play");
  if (_playButton) {
    // The listener holds a Ref and tests it before the call instead of capturing a bare this.
    // Assigning to playClick_ replaces the subscription of an earlier Configure.
    auto self = engine::Ref<BoostSelectionRoot>(this);
    playClick_ = _playButton->onClick.AddListener([self] {
      if (self) self->OnPlayPressed();
    });
  }
}

// A repeated state does nothing: going from one chosen boost to two stays in Default, so the
// entries' views are not set again from here.
void BoostSelectionRoot::SetState(ViewState state) {
  if (state == state_) return;
  state_ = state;
  OnViewStateChanged();
}

void BoostSelectionRoot::OnViewStateChanged() {
  const std::vector<int>& selected = MainPlayer->LastSelectedBoostIndices();
  auto stored = [&selected](int i) { return std::find(selected.begin(), selected.end(), i) != selected.end(); };
  if (state_ == ViewState::Default) {
    if (_headerTxt) _headerTxt->text = L::Format("selectUpToNBoosts", {MaxSelectedBoosts});
    if (_playButton) _playButton->interactable = true;
    for (std::size_t i = 0; i < _boosterEntries.size() && i < _boostBaseTypes.size(); ++i) {
      const BoostBaseType kind = _boostBaseTypes[i];
      IResource& stock = MainPlayer->GetBoost(kind);
      BoostEntry::ViewState view;
      // The level is tested first, so a boost below its level shows Locked even with some in
      // stock.
      if (MainPlayer->Level() < RequiredLevel(kind))
        view = BoostEntry::ViewState::Locked;
      else if (stock.Amount() != 0 || stock.IsUnlimited())
        view = stored(static_cast<int>(i)) ? BoostEntry::ViewState::Active : BoostEntry::ViewState::Unselected;
      else
        view = BoostEntry::ViewState::Active;  // no stock: the entry offers the purchase
      _boosterEntries[i]->SetState(view);
    }
  } else if (state_ == ViewState::DeselectBoost) {
    // One boost too many is chosen: the chosen entries offer to be dropped, the rest, locked ones
    // included, become NotSelectable, and Play stays off until Default returns.
    if (_headerTxt) _headerTxt->text = L::Format("disableNBoost", {1});
    if (_playButton) _playButton->interactable = false;
    for (std::size_t i = 0; i < _boosterEntries.size(); ++i)
      _boosterEntries[i]->SetState(stored(static_cast<int>(i)) ? BoostEntry::ViewState::Deselect
                                                                : BoostEntry::ViewState::NotSelectable);
  }
}

// A fourth pick is let into the list: with three chosen, Select makes it 4, above
// MaxSelectedBoosts, and the screen turns to DeselectBoost; dropping one brings it to 3 and back
// to Default. Selecting a boost already listed, or dropping one that is not, leaves the list as it
// was.
void BoostSelectionRoot::OnSelectionChanged(BoostBaseType boost, SelectionChangeType change) {
  const int index = IndexOf(boost);
  std::vector<int>& selected = MainPlayer->LastSelectedBoostIndices();
  auto found = std::find(selected.begin(), selected.end(), index);
  if (change == SelectionChangeType::Select) {
    if (found == selected.end()) selected.push_back(index);
  } else if (found != selected.end()) {
    selected.erase(found);
  }
  MainPlayer->MarkDirtyForSaving();
  SetState(selected.size() > static_cast<std::size_t>(MaxSelectedBoosts) ? ViewState::DeselectBoost
                                                                          : ViewState::Default);
}

void BoostSelectionRoot::StartAnimateResourceConsumption(ResourceType currency, int price,
                                                         engine::Ref<engine::RectTransform> to) {
  StartCoroutine(AnimateResourceConsumption(currency, price, std::move(to)));
}

// A price of 250 coins starts flights at 0, 100 and 200, so three; a price of 0 starts none. The
// target is taken by value because the routine goes on after the starting call has returned.
engine::Coroutine BoostSelectionRoot::AnimateResourceConsumption(ResourceType currency, int price,
                                                                 engine::Ref<engine::RectTransform> to) {
  const int step = currency == ResourceType::Coins ? 100 : 1;
  for (int sent = 0; sent < price; sent += step) {
    if (_services) {
      // The flight runs as a routine of its own and is not waited for, so flights can overlap.
      if (auto fly = _services->AnimateResourceFromHudTo(currency, to, 1)) StartCoroutine(fly);
    }
    co_yield std::make_shared<engine::WaitForSeconds>(0.1f);
  }
}

void BoostSelectionRoot::OnPlayPressed() {
  // Input goes off before the sequence starts, so that a second press does not start another while
  // the life is flying.
  if (_canvasGroup) _canvasGroup->interactable = false;
  play_ = StartCoroutine(PlaySequence());
}

engine::Coroutine BoostSelectionRoot::PlaySequence() {
  const bool lifeConsumption = gameFeatures_->IsUnlocked(GameFeature::LifeConsumption);
  IResource& lives = MainPlayer->Lives();
  // Lives matter once LifeConsumption is unlocked, and unlimited lives pass whatever the count.
  // Otherwise, with no life left, the sequence ends before a configuration is made.
  if (lifeConsumption && !lives.IsUnlimited() && !lives.HasEnough(1)) {
    if (_services) {
      if (auto getLives = _services->ShowGetLives()) StartCoroutine(getLives);
    }
    co_return;
  }
  if (lifeConsumption && _services && _playButton) {
    // Yielding the flight holds the sequence until it has ended; a null flight goes straight on.
    if (auto fly = _services->AnimateResourceFromHudTo(ResourceType::Live,
                                                       _playButton->gameObject().GetComponent<engine::RectTransform>(), 1))
      co_yield fly;
  }
  auto boosts = std::make_shared<std::vector<BoostType>>();
  // A stored {0, 4} becomes the boosts at positions 0 and 4 of _boosterInfoList; an index outside
  // that list is skipped.
  for (int index : MainPlayer->LastSelectedBoostIndices())
    if (index >= 0 && index < static_cast<int>(_boosterInfoList.size())) boosts->push_back(_boosterInfoList[index]);
  auto configuration =
      commandFactory_->Get<CreateGameConfigurationCommand>()->Execute(tournamentMode_, boosts, _isQualificationRound);
  auto load = commandFactory_->Get<LoadIngameAsyncCommand>();
  if (configuration && configuration->Mode() == GameMode::Normal && _services) {
    // A null offer falls through to the direct load below.
    if (auto offer = _services->TryShowAdOffer()) {
      // The offer suspends this screen (inactive: its own routines end), so the round starts
      // from a routine of the load command once the offer has closed.
      load->StartCoroutine(StartAfter(std::move(offer), load, std::move(configuration)).Share());
      co_return;
    }
  }
  load->ExecuteAsync(configuration);
}

// Static, with its arguments taken by value: the coroutine holds the offer, the command and the
// configuration itself and does not touch the screen.
engine::Coroutine BoostSelectionRoot::StartAfter(engine::RoutinePtr offer, std::shared_ptr<LoadIngameAsyncCommand> load,
                                                 std::shared_ptr<GameConfigurationModel> configuration) {
  co_yield offer;
  load->ExecuteAsync(std::move(configuration));
}

// Goes straight to the load, past the lives check and the ad offer of PlaySequence. The number
// must be that of a ScenarioType value, since it is cast as it stands.
void BoostSelectionRoot::OnPlayDevScenario(int scenarioType) {
  auto configuration = GameScenario::CreateGameConfigurationForScenario(
      static_cast<GameScenario::ScenarioType>(scenarioType), BoostType::BuildEmptyBoosts(), false, false, true);
  commandFactory_->Get<LoadIngameAsyncCommand>()->ExecuteAsync(configuration);
}

void BoostSelectionRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  ModalSceneRoot::VisitReferences(visit);
  visit("_playButton", _playButton);
  visit("_playButtonText", _playButtonText);
  visit("_headerTxt", _headerTxt);
  visit("_boosterEntries", _boosterEntries, true);
}

// shared_from_this needs the command to be owned by a shared_ptr. Handing that pointer to Body
// keeps the command alive while the routine waits.
std::shared_ptr<engine::RoutineHandle> ShowBoostSelectionAsyncCommand::ExecuteAsync(TournamentMode tournamentMode,
                                                                                    bool isQualificationRound) {
  return StartCoroutine(Body(std::static_pointer_cast<ShowBoostSelectionAsyncCommand>(shared_from_this()),
                             tournamentMode, isQualificationRound)
                            .Share());
}

engine::Coroutine ShowBoostSelectionAsyncCommand::Body(std::shared_ptr<ShowBoostSelectionAsyncCommand> self,
                                                       TournamentMode tournamentMode, bool isQualificationRound) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<BoostSelectionRoot>>();
  co_yield load->ExecuteAsync(engine::LoadSceneMode::Additive);
  engine::Ref<BoostSelectionRoot> root = load->LoadedSceneRoot();
  if (!root) co_return;
  // Configured before ShowModal, so the modal comes up with its entries set up.
  root->Configure(tournamentMode, isQualificationRound);
  co_yield load->ShowModal(true);
}

std::shared_ptr<engine::RoutineHandle> PlayTournamentCommand::ExecuteAsync(TournamentMode tournamentMode,
                                                                           bool isQualificationRound) {
  if (tournamentMode != TournamentMode::Weekly || _gameFeatures->IsUnlocked(GameFeature::BoostSelection))
    return commandFactory()->Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(tournamentMode, isQualificationRound);
  // The direct path uses neither the mode nor the qualification flag: the configuration is built
  // from the game features alone.
  return commandFactory()->Get<LoadIngameAsyncCommand>()->ExecuteAsync(
      GameScenario::CreateBoostsLockedFunnelGameConfiguration(*_gameFeatures));
}
