/*
 * Runs the dialog in which a player picks friends to ask for lives or send lives to. Show checks
 * network and friend-list permission, loads the scene and calls Configure, which builds the cells.
 * Rebuild is the centre: it works out who can be listed from the weekly tournament's players and
 * their cooldowns, matches the cells to that, and dismisses the dialog when nobody is left.
 * Confirm sends to the ticked friends plus the preselected ids, which have no cell, and rebuilds.
 * The coroutines hold the root by Ref, as it may be destroyed while they wait.
 */
#include "social/friend_selector/multi_friend_selector_root.h"

#include <algorithm>

#include "engine/core/coroutine.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/ui/toggle.h"
#include "foundation/network/network_helper.h"
#include "shell/audio/audio_manager.h"
#include "shell/helpers/sprite_database.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/popups/popup_commands.h"
#include "social/life_requests/life_request_commands.h"
#include "social/session/facebook_commands.h"
#include "social/session/facebook_helper.h"
#include "tournaments/models/weekly_tournament_model.h"

namespace {

struct TypeTexts {
  const char* header;
  const char* confirm;
  const char* progress;
  // A pointer to member, so the texts can be chosen without a sprite database; Rebuild applies it
  // once it knows there is one.
  std::shared_ptr<engine::Sprite> SpriteDatabase::*icon;
};

TypeTexts TextsFor(MultiFriendSelectorType type) {
  switch (type) {
    case MultiFriendSelectorType::Ask:
      return {"title_ask_life_multi_grid_iphone", "button_ask", "text_NMFS_Asked_NofN_Friends", &SpriteDatabase::AskLive};
    case MultiFriendSelectorType::Send:
      return {"title_send_life_multi_grid_iphone", "app_requests_button_send_life", "text_NMFS_SendTo_NofN_Friends",
              &SpriteDatabase::SendLive};
  }
  // Reached only by a value outside the two cases, such as a bad cast.
  throw engine::NotImplementedException("The handling for the given MultiFriendSelectorType'" +
                                        std::string(engine::EnumName(type)) + "' is not defined.");
}

// The weekly tournament's friend rows of the last refresh; none without the real model.
FacebookHelper::Players WeeklyPlayers(const std::shared_ptr<WeeklyTournamentModel>& model) {
  FacebookHelper::Players players;
  if (auto weekly = std::dynamic_pointer_cast<GameWeeklyTournamentModel>(model))
    for (const auto& row : weekly->GetOpponents()) players.push_back(row);
  return players;
}

// Asking and sending have separate cooldowns, so the same friend can be blocked for one and free
// for the other. One second left still blocks, zero does not, and a row of another model type
// counts as free.
bool InCooldown(const WeeklyTournamentPlayerModel& player, MultiFriendSelectorType type) {
  const auto* row = dynamic_cast<const GameWeeklyTournamentPlayerModel*>(&player);
  if (!row) return false;
  const std::int64_t left = type == MultiFriendSelectorType::Ask ? row->BackendPlayerData.AskLifeCapRemainingSeconds()
                                                                 : row->BackendPlayerData.SendLifeCapRemainingSeconds();
  return left > 0;
}

}  // namespace

void MultiFriendSelectorRoot::Configure(MultiFriendSelectorType type, std::vector<std::string> preselectedUserIds) {
  _type = type;
  _implicitPreselectedUserIds = std::move(preselectedUserIds);
  // Needs _type and the preselected ids set above, since both decide who is listed.
  Rebuild(true);
  if (_confirmBtn) {
    auto self = engine::Ref<MultiFriendSelectorRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_confirmBtn, [self] {
      if (self) self->OnConfirmPressed();
    });
  }
  // _listening keeps a second Configure from adding the listener again, and tells OnDestroy
  // whether there is one to remove.
  if (_weeklyTournamentModel && !_listening) {
    _listening = true;
    _weeklyTournamentModel->ModelChangedSignal.AddListener(MakeCallback(this, &MultiFriendSelectorRoot::OnModelChanged));
  }
}

void MultiFriendSelectorRoot::OnDestroy() {
  if (_listening && _weeklyTournamentModel)
    _weeklyTournamentModel->ModelChangedSignal.RemoveListener(
        MakeCallback(this, &MultiFriendSelectorRoot::OnModelChanged));
  _listening = false;
  ModalSceneRoot::OnDestroy();
}

// Inactive children are left out because Destroy takes effect only later: a cell Rebuild has just
// dropped is still a child, but must no longer count as selected or be sent to.
std::vector<engine::Ref<MfsCell>> MultiFriendSelectorRoot::Cells() const {
  std::vector<engine::Ref<MfsCell>> cells;
  if (!_playerCellsContainer) return cells;
  for (auto* child : _playerCellsContainer->transform().children())
    if (child->gameObject().activeSelf())
      if (auto cell = child->gameObject().GetComponent<MfsCell>()) cells.push_back(cell);
  return cells;
}

// Safe to repeat: it compares the wanted friends with the present cells and changes just the
// difference. firstBuild affects only the bar, which is configured the first time and updated
// afterwards.
void MultiFriendSelectorRoot::Rebuild(bool firstBuild) {
  const FacebookHelper::Players players = WeeklyPlayers(_weeklyTournamentModel);
  const int total = static_cast<int>(players.size());
  const int inCooldown = static_cast<int>(
      std::count_if(players.begin(), players.end(), [&](const auto& p) { return p && InCooldown(*p, _type); }));

  const auto& preselected = _implicitPreselectedUserIds;
  FacebookUserMap listed;
  // Preselected ids get no cell but are sent along by Confirm, so they use up places: with 3 of
  // them the limit passed is MaxListed minus 3. They are also filtered out by id, or a friend
  // could be sent to twice.
  if (_facebookManager)
    listed = FacebookHelper::GetFacebookFriendsFilteredByWTPlayers(
        &_facebookManager->MainUserFriends(), &players, MaxListed - static_cast<int>(preselected.size()),
        [&](const FacebookUserData& user, const WeeklyTournamentPlayerModel& player) {
          return std::find(preselected.begin(), preselected.end(), user.UserId) == preselected.end() &&
                 !InCooldown(player, _type);
        });

  // Cells stay while their friend (the same record) stays listed, so selections survive.
  std::vector<FacebookUserData> kept;
  // Cells returns its own vector, so switching cells off inside the loop does not disturb the
  // iteration.
  for (const auto& cell : Cells()) {
    const bool stays = std::any_of(listed.begin(), listed.end(), [&](const auto& e) { return e.second == cell->FbUserData; });
    if (stays) {
      kept.push_back(cell->FbUserData);
      continue;
    }
    cell->gameObject().SetActive(false);
    engine::Object::Destroy(&cell->gameObject());
  }
  if (_playerCellsContainer && _mfsCellBlueprint)
    for (const auto& [id, user] : listed) {
      // Compares whole records, not ids: a friend whose record has changed loses the old cell
      // above and gets a new, ticked one here.
      if (std::find(kept.begin(), kept.end(), user) != kept.end()) continue;
      auto object = engine::Instantiate(*_mfsCellBlueprint, &_playerCellsContainer->transform());
      object->SetActive(true);
      if (auto cell = object->GetComponent<MfsCell>()) {
        auto self = engine::Ref<MultiFriendSelectorRoot>(this);
        cell->Configure(user, _imageCacheService, [self] {
          if (self) self->UpdateConfirmButton();
        });
      }
    }

  const TypeTexts texts = TextsFor(_type);
  if (_headerTxt) _headerTxt->text = L::Format(texts.header);
  if (_confirmBtnTxt) _confirmBtnTxt->text = L::Format(texts.confirm);
  if (_iconImg) {
    auto* database = SpriteDatabase::Instance();
    _iconImg->sprite = database ? (*database).*texts.icon : nullptr;
    _iconImg->gameObject().SetActive(_iconImg->sprite != nullptr);
  }

  // No weekly players: nobody is listed and the selector closes; the bar shows none done.
  const float progress = total > 0 ? static_cast<float>(inCooldown) / static_cast<float>(total) : 0.f;
  const std::string label = L::Format(texts.progress, {L::FormatNumber(inCooldown), L::FormatNumber(total)});
  if (_friendsBar) {
    if (firstBuild) _friendsBar->Configure(progress, label);
    else _friendsBar->SetProgress(progress, label, true);
  }
  UpdateConfirmButton();
  // Comes last, when cells, texts and bar are up to date. In Send mode with preselected ids still
  // held, Dismiss sends those before closing.
  if (listed.empty()) Dismiss();
}

void MultiFriendSelectorRoot::UpdateConfirmButton() {
  if (!_confirmBtn) return;
  // Preselected ids alone are enough to confirm, even with every cell unticked.
  bool usable = !_implicitPreselectedUserIds.empty();
  for (const auto& cell : Cells()) usable = usable || cell->IsSelected();
  _confirmBtn->interactable = usable;
}

void MultiFriendSelectorRoot::OnConfirmPressed() {
  if (_coroutineRunner) _coroutineRunner->StartRoutine(Confirm(engine::Ref<MultiFriendSelectorRoot>(this)).Share());
}

engine::RoutinePtr MultiFriendSelectorRoot::RunLivesCommand(CommandFactory* factory, MultiFriendSelectorType type,
                                                            std::vector<std::string> ids) {
  switch (type) {
    case MultiFriendSelectorType::Ask:
      // The factory and ids are passed as parameters so that they live in the coroutine's frame;
      // captures would be gone once this statement ends. Yielding the command's routine makes the
      // caller wait until it has finished.
      return [](CommandFactory* f, std::vector<std::string> ids) -> engine::Coroutine {
        auto running = f->Get<FacebookAskLivesCommand>()->ExecuteAsync(std::move(ids));
        co_yield running;
      }(factory, std::move(ids)).Share();
    case MultiFriendSelectorType::Send:
      return [](CommandFactory* f, std::vector<std::string> ids) -> engine::Coroutine {
        auto running = f->Get<FacebookSendLivesCommand>()->ExecuteAsync(std::move(ids));
        co_yield running;
      }(factory, std::move(ids)).Share();
  }
  throw engine::ArgumentOutOfRangeException("type");
}

engine::Coroutine MultiFriendSelectorRoot::Confirm(engine::Ref<MultiFriendSelectorRoot> self) {
  if (!self || !self->_commandFactory) co_return;
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  // The ids are gathered before the wait, so a rebuild triggered by a model change while the
  // command runs cannot alter who is sent to.
  std::vector<std::string> ids;
  for (const auto& cell : self->Cells())
    if (cell->IsSelected()) ids.push_back(cell->FbUserData.UserId);
  for (const auto& id : self->_implicitPreselectedUserIds) ids.push_back(id);
  engine::RoutinePtr running = RunLivesCommand(self->_commandFactory, self->_type, std::move(ids));
  co_yield running;
  // The dialog may have been destroyed during the wait; the Ref then tests false.
  if (!self) co_return;
  // Cleared before Rebuild, because Rebuild may call Dismiss, which in Send mode would send to the
  // same preselected ids a second time.
  self->_implicitPreselectedUserIds.clear();
  self->Rebuild(false);
}

void MultiFriendSelectorRoot::Dismiss() {
  // _dismissing covers the time the send is running, when the dialog is not yet dismissed: another
  // call then must not start a second send.
  if (_dismissing || Dismissed()) return;
  if (_type == MultiFriendSelectorType::Send && !_implicitPreselectedUserIds.empty() && _coroutineRunner &&
      _commandFactory) {
    _dismissing = true;
    _coroutineRunner->StartRoutine(DismissAfterSend(engine::Ref<MultiFriendSelectorRoot>(this)).Share());
    return;
  }
  BaseDismiss();
}

engine::Coroutine MultiFriendSelectorRoot::DismissAfterSend(engine::Ref<MultiFriendSelectorRoot> self) {
  engine::RoutinePtr running = RunLivesCommand(self->_commandFactory, MultiFriendSelectorType::Send,
                                               self->_implicitPreselectedUserIds);
  co_yield running;
  // Calls BaseDismiss directly, since Dismiss would return at once with _dismissing set.
  if (self) self->BaseDismiss();
}

engine::RoutinePtr SocialMultiFriendSelectorScreen::Show(MultiFriendSelectorType type,
                                                         std::vector<std::string> preselectedUserIds) {
  if (!_commandFactory) return nullptr;
  // Everything the routine needs is passed by value, so it does not refer back to the screen
  // object while it waits. The factory is a plain pointer and has to outlive the routine.
  return [](CommandFactory* factory, std::shared_ptr<IFacebookIntegrationService> integration,
            MultiFriendSelectorType type, std::vector<std::string> ids) -> engine::Coroutine {
    if (!NetworkHelper::IsOnline()) {
      auto popup = factory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
      co_yield popup;
      co_return;
    }
    // A missing integration service is treated like a missing permission: the player is asked, and
    // a refusal ends the routine without loading the scene.
    if (!integration || !integration->HasGrantedFriendlistPermission()) {
      auto permission = factory->Get<FacebookRequestFriendlistPermissionCommand>();
      auto asking = permission->ExecuteAsync();
      co_yield asking;
      if (!permission->Succeeded) co_return;
    }
    auto load = factory->Get<LoadModalSceneCommand<MultiFriendSelectorRoot>>();
    auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
    co_yield loading;
    auto root = load->LoadedSceneRoot();
    if (!root) co_return;
    // Configured before it is shown, so the dialog appears with its cells and texts filled in.
    root->Configure(type, std::move(ids));
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }(_commandFactory, _facebookIntegrationService, type, std::move(preselectedUserIds))
             .Share();
}
