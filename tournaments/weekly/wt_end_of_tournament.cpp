/*
 * Turns the stored results of a finished week into a podium screen and clears them from the model
 * afterwards. The coroutine copies the sorted rows and the results out of the model, loads the
 * modal scene, passes both to Configure and then waits for the modal. Configure matches results to
 * rows by user id, which gives one entry for each of four places, then makes cells from blueprints
 * and picks the header. The copies are taken before the first yield, so both lists stay the same
 * while the scene loads.
 */
#include "tournaments/weekly/wt_end_of_tournament.h"

#include "engine/core/game_object.h"
#include "shell/helpers/text_utils.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/load_modal_scene_command.h"

void WTEoTCellContainer::Configure(const WTEndOfTournamentPlayerCellEntry& entry,
                                   std::shared_ptr<IImageCacheService> images) {
  if (_empty) return;  // an empty place stays as designed
  const int rank = entry.Rank;
  if (_rankingReward) {
    // Only places 1 to 3 have a reward picture. SetActive is called either way, so the blueprint's
    // own state does not matter: rank 3 shows the picture, rank 4 hides it and leaves the sprite
    // alone.
    _rankingReward->gameObject().SetActive(rank < 4);
    if (rank < 4) _rankingReward->sprite = RankingPlaceSprite(rank);
  }
  if (_rankingTxt) {
    // Rank 2, for example, gives _userSilver, while rank 4 falls through all three tests to
    // _userBasic.
    _rankingTxt->color = rank == 1 ? _userGold : rank == 2 ? _userSilver : rank == 3 ? _userBronze : _userBasic;
    _rankingTxt->text = "#" + std::to_string(rank);
  }
  // Without a mapping, the cell keeps the backgrounds it was designed with.
  if (auto* mapping = BaseCellUtils::GetCellBackgrounds(rank, entry.IsMainPlayer, _cellSprites.get())) {
    if (_background) {
      _background->sprite = mapping->CellBgImage;
      // Reset together with the sprite, so that a tint set on the blueprint does not colour the
      // new picture.
      _background->color = engine::Color::white();
    }
    if (_rankingBg) _rankingBg->sprite = mapping->CellPositionImage;
  }
  if (_playerLevel) _playerLevel->text = std::to_string(entry.Level);
  if (_playerName) _playerName->text = entry.FacebookName;
  if (_playerScore) TextUtils::FormatScore(*_playerScore, entry.WeekHighscore);
  if (_playerAvatarCached) _playerAvatarCached->Configure(std::move(images), "fb_" + entry.FacebookId);
}

// Returns four entries in place order, however many results there are. The place is the position
// in results, so index 0 becomes rank 1. With two results, the entries for places 3 and 4 carry
// only their rank and count as not valid.
std::vector<WTEndOfTournamentRoot::PlayerCellEntry> WTEndOfTournamentRoot::BuildCellEntries(
    const std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>& rows,
    const std::vector<WtResponseData::Result>& results) const {
  const std::string me = _facebookManager ? _facebookManager->UserId() : std::string();
  std::vector<PlayerCellEntry> entries;
  for (int place = 1; place <= 4; ++place) {
    PlayerCellEntry entry;
    entry.Rank = place;
    if (place <= static_cast<int>(results.size())) {
      const auto& result = results[place - 1];
      for (const auto& row : rows) {
        // Rows without user data cannot be matched and are passed over. If no row has the result's
        // id, the entry stays empty although the result exists.
        if (!row || !row->FacebookUserData || row->FacebookUserData->UserId != result.FacebookUserId) continue;
        entry.FacebookId = result.FacebookUserId;
        entry.FacebookName = row->FacebookUserData->Name;
        entry.WeekHighscore = result.WeekHighscore;
        // The id is empty when there is no manager; the first test keeps an empty id from matching
        // a result whose id is empty too.
        entry.IsMainPlayer = !me.empty() && result.FacebookUserId == me;
        // The level is known only to this kind of row; for others it stays 0.
        if (const auto* game = dynamic_cast<const GameWeeklyTournamentPlayerModel*>(row.get()))
          entry.Level = game->BackendPlayerData.Level;
        break;
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

void WTEndOfTournamentRoot::Configure(const std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>& rows,
                                      const std::vector<WtResponseData::Result>& results) {
  // Cells of an earlier call go first, otherwise a second Configure would put its cells next to
  // the old ones.
  for (auto& cell : _cells)
    if (cell) engine::Object::Destroy(&cell->gameObject());
  _cells.clear();
  const auto entries = BuildCellEntries(rows, results);
  bool playerInTop3 = false;
  for (const auto& entry : entries)
    if (entry.IsMainPlayer) {
      // The player's entry can also be the fourth: rank 4 gives false, the same as when the player
      // is in none of the entries.
      playerInTop3 = entry.Rank < 4;
      break;
    }
  BuildTop3Cells(entries);
  BuildRestCells(entries);
  Localize(playerInTop3);
}

// Copies the blueprint into the container and fills the copy. Gives an empty reference when the
// blueprint, the container or the copy is missing, so a screen lacking a template simply shows
// fewer cells.
engine::Ref<WTEoTCellContainer> WTEndOfTournamentRoot::MakeCell(const engine::Ref<WTEoTCellContainer>& blueprint,
                                                                const PlayerCellEntry& entry) {
  if (!blueprint || !_cellsContainer) return {};
  auto copy = engine::Instantiate(blueprint->gameObject(), &_cellsContainer->transform());
  if (!copy) return {};
  // The blueprint may be inactive in the scene, so the copy is switched on explicitly.
  copy->SetActive(true);
  auto cell = copy->GetComponent<WTEoTCellContainer>();
  if (cell) {
    cell->Configure(entry, _imageCacheService);
    // Recorded so that the next Configure can destroy it.
    _cells.push_back(cell);
  }
  return cell;
}

void WTEndOfTournamentRoot::BuildTop3Cells(const std::vector<PlayerCellEntry>& entries) {
  for (int i = 0; i < 3 && i < static_cast<int>(entries.size()); ++i) {
    const auto& entry = entries[i];
    // An empty place is tested first. With the player second and only two results, the templates
    // are friend, main player, empty.
    const auto& blueprint = !entry.IsValid()    ? _top3EmptyWTEoTCellContainerBlueprint
                            : entry.IsMainPlayer ? _top3MainPlayerCellContainerBlueprint
                                                 : _top3FriendCellContainerBlueprint;
    MakeCell(blueprint, entry);
  }
}

void WTEndOfTournamentRoot::BuildRestCells(const std::vector<PlayerCellEntry>& entries) {
  if (entries.size() < 4) return;
  const auto& fourth = entries[3];
  // A friend in fourth place gets no cell; the place is shown only when it is the player's own.
  if (fourth.IsValid() && fourth.IsMainPlayer) MakeCell(_restMainPlayerCellContainerBlueprint, fourth);
}

void WTEndOfTournamentRoot::Localize(bool playerInTop3) {
  if (_resultHeader) _resultHeader->text = L::Format(playerInTop3 ? "textWinnerResult1" : "headerWinner");
}

namespace {
// Taking self by value keeps the command alive in the coroutine frame until the screen is done.
engine::Coroutine ShowEndOfTournament(std::shared_ptr<BaseAsyncCommand> self, std::shared_ptr<WeeklyTournamentModel> model) {
  if (!model) co_return;
  const auto rows = model->GetAllSortedPlayerModels();
  std::vector<WtResponseData::Result> results;
  // Only this kind of model carries results. Otherwise the list stays empty and the three podium
  // places use the empty template.
  if (auto* game = dynamic_cast<GameWeeklyTournamentModel*>(model.get()); game && game->TournamentResults())
    results = *game->TournamentResults();
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<WTEndOfTournamentRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (load->LoadedSceneRoot()) {
    // Has to come before ShowModal, so that the cells and the header are in place when the modal
    // appears.
    load->LoadedSceneRoot()->Configure(rows, results);
    engine::RoutinePtr show = load->ShowModal(true);
    co_yield show;
  }
  model->ClearTournamentResults();
  // Stored at once: a game ended right after the screen would show it (and report it) again.
  if (auto* game = dynamic_cast<GameWeeklyTournamentModel*>(model.get())) game->SaveCache();
}
}  // namespace

engine::RoutinePtr ShowWtEndOfTournamentAsyncCommand::Run() {
  // shared_from_this needs the command to be held by a shared_ptr already, so do not run one that
  // lives on the stack.
  return ShowEndOfTournament(std::static_pointer_cast<BaseAsyncCommand>(shared_from_this()), _wtModel).Share();
}
