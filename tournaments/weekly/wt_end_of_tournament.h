/*
 * Declares what the weekly result screen is made of: a plain entry for one place, a cell that
 * displays an entry, the modal that makes the cells, and the command that opens the modal. Rows
 * and results enter through the modal's Configure, become entries, and each entry that gets a cell
 * is written into that cell's widgets. The modal depends on injected services for the player's id
 * and the pictures, so injection has to happen before Configure.
 */
#pragma once
// The weekly end-of-tournament screen: the podium of the week's three best (the player's
// own template where the player is among them), the player's own cell below it for a
// fourth place, and a header for a podium player or for the others. Closing it forgets
// the results.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/async_command.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/social_services.h"
#include "tournaments/models/weekly_tournament_model.h"
#include "tournaments/screens/tournament_cells.h"

class WTEndOfTournamentRoot;

class WTEoTCellContainer final : public engine::Copyable<WTEoTCellContainer> {
 public:
  // Marks the template of a place nobody took: Configure then returns at once and leaves the
  // widgets untouched.
  bool _empty = false;
  std::shared_ptr<const TournamentCellSprites> _cellSprites = TournamentCellSprites::Generated();
  // Rank label colours for places 1, 2, 3 and the rest. WeeklyPlayerCellController has the same
  // four values, so change both to keep the leaderboard and this screen alike.
  engine::Color _userGold = engine::Color::FromRgb(0xC98A00), _userSilver = engine::Color::FromRgb(0x7D8793),
                _userBronze = engine::Color::FromRgb(0xA0561E), _userBasic = engine::Color::FromRgb(0x3A2850);
  // Each widget is optional: Configure tests it before use, so a template may leave some out.
  engine::Ref<engine::Image> _background, _rankingReward, _rankingBg;
  engine::Ref<engine::Label> _rankingTxt, _playerLevel, _playerName, _playerScore;
  engine::Ref<ImageCacheSpriteBehaviour> _playerAvatarCached;

  // The struct keyword declares the entry type here, ahead of its definition below; a reference
  // parameter needs no more than that.
  void Configure(const struct WTEndOfTournamentPlayerCellEntry& entry, std::shared_ptr<IImageCacheService> images);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_background", _background, false);
    visit("_rankingReward", _rankingReward, false);
    visit("_rankingBg", _rankingBg, false);
    visit("_rankingTxt", _rankingTxt, false);
    visit("_playerLevel", _playerLevel, false);
    visit("_playerName", _playerName, false);
    visit("_playerScore", _playerScore, false);
    visit("_playerAvatarCached", _playerAvatarCached, false);
  }
};

// One place of the result.
struct WTEndOfTournamentPlayerCellEntry {
  // Stays empty, like the name, when no leaderboard row was found for the place.
  std::string FacebookId;
  std::string FacebookName;
  std::int32_t WeekHighscore = 0;
  // Counted from 1 once BuildCellEntries has set it; 0 is only the initial value.
  std::int32_t Rank = 0;
  std::int32_t Level = 0;
  bool IsMainPlayer = false;
  // The name alone decides. An entry that has a rank but no name is an empty place, and gets the
  // empty template on the podium.
  bool IsValid() const { return !FacebookName.empty(); }
};

class WTEndOfTournamentRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(WTEndOfTournamentRoot)
 public:
  using PlayerCellEntry = WTEndOfTournamentPlayerCellEntry;

  // The first three serve places 1 to 3, the last one only the player's own fourth place. A
  // blueprint that is not set yields no cell.
  engine::Ref<WTEoTCellContainer> _top3MainPlayerCellContainerBlueprint, _top3FriendCellContainerBlueprint,
      _top3EmptyWTEoTCellContainerBlueprint, _restMainPlayerCellContainerBlueprint;
  // Parent of the copied cells; without it none are made.
  engine::Ref<engine::GameObject> _cellsContainer;
  engine::Ref<engine::Label> _resultHeader;

  // Expects results with the best first, because ranks are taken from the order. It may be called
  // again, and replaces the earlier cells.
  void Configure(const std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>& rows,
                 const std::vector<WtResponseData::Result>& results);
  // Changes nothing in the screen, so entries can be built and looked at without making cells.
  std::vector<PlayerCellEntry> BuildCellEntries(const std::vector<std::shared_ptr<WeeklyTournamentPlayerModel>>& rows,
                                                const std::vector<WtResponseData::Result>& results) const;
  // Called before BuildRestCells, which puts the podium cells first in cells() and the player's
  // fourth place last.
  void BuildTop3Cells(const std::vector<PlayerCellEntry>& entries);
  void BuildRestCells(const std::vector<PlayerCellEntry>& entries);
  void Localize(bool playerInTop3);
  // The cells made by the last Configure, in creation order.
  const std::vector<engine::Ref<WTEoTCellContainer>>& cells() const { return _cells; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_top3MainPlayerCellContainerBlueprint", _top3MainPlayerCellContainerBlueprint, false);
    visit("_top3FriendCellContainerBlueprint", _top3FriendCellContainerBlueprint, false);
    visit("_top3EmptyWTEoTCellContainerBlueprint", _top3EmptyWTEoTCellContainerBlueprint, false);
    visit("_restMainPlayerCellContainerBlueprint", _restMainPlayerCellContainerBlueprint, false);
    visit("_cellsContainer", _cellsContainer, false);
    visit("_resultHeader", _resultHeader, false);
  }

 private:
  engine::Ref<WTEoTCellContainer> MakeCell(const engine::Ref<WTEoTCellContainer>& blueprint, const PlayerCellEntry& entry);

  std::vector<engine::Ref<WTEoTCellContainer>> _cells;
  std::shared_ptr<WeeklyTournamentModel> WeeklyTournamentModel_;  // not used
  // May be empty: no entry is then marked as the player's, and the header is the one for the
  // others.
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<IImageCacheService> _imageCacheService;
  GAME_INJECT(ModalSceneRoot, WeeklyTournamentModel_, _facebookManager, _imageCacheService)
};

class ShowWtEndOfTournamentAsyncCommand final : public AsyncCommand {
 public:
  engine::RoutinePtr Run() override;

 private:
  // Handed to the coroutine by Run; if it is empty, the coroutine ends at once without loading a
  // scene.
  std::shared_ptr<WeeklyTournamentModel> _wtModel;
  GAME_INJECT(AsyncCommand, _wtModel)
};

GAME_TYPE_NAME(WTEoTCellContainer, "WTEoTCellContainer")
GAME_TYPE_NAME(WTEndOfTournamentRoot, "WTEndOfTournamentRoot")
GAME_TYPE_NAME(ShowWtEndOfTournamentAsyncCommand, "ShowWtEndOfTournamentAsyncCommand")
