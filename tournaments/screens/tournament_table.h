/*
 * Fills a leaderboard table and brings the player's own row into view. ExecuteInternal waits a
 * frame, then BuildTable fetches the entries, plans the rows and hands the table this command as
 * its data source. From then on the table asks the command for row counts, heights and cells, so
 * the command must live as long as its rows are needed. A concrete command supplies the entries
 * and the player cell; the footer, the plan and the scrolling are shared.
 */
#pragma once
// The leaderboard table of a tournament page: the command is the table view's data
// source, planning one row per entry and the footer as the last row, and scrolls the
// player's own row into view on a page's first build.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/table_view.h"
#include "foundation/commands/base_command.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/tournament_player.h"
#include "tournaments/screens/tournament_cells.h"

class TournamentSceneRoot;

// What one rebuild needs: the cells to copy, the page they belong to and whether to scroll
// afterwards.
struct RebuildTournamentTableConfiguration {
  engine::Ref<engine::TableViewCell> BlueprintPlayerCell;
  engine::Ref<::TournamentSceneRoot> TournamentSceneRoot;
  bool Autoscroll = false;
  engine::Ref<engine::TableViewCell> FooterCell;
};

namespace QmConfiguration::Menu::Tournaments {
// The pause and the glide add up to 1.25 seconds before the routine ends.
inline constexpr float AutoscrollDelay = 0.5f;
inline constexpr float AutoscrollDuration = 0.75f;
}  // namespace QmConfiguration::Menu::Tournaments

// T needs an IsMainPlayer that takes the social network manager. The command has to be owned by a
// shared_ptr, because ExecuteInternal calls shared_from_this.
template <class T>
class RebuildTournamentTableAsyncCommand : public BaseCommand, public engine::ITableViewDataSource {
 public:
  // Empty when none of the entries is the player's own, in which case there is no scrolling.
  std::optional<int> MainPlayerRow;
  std::vector<std::shared_ptr<T>> PlayersToSpawn;
  RebuildTournamentTableConfiguration Configuration;

  // The table holds its data source by a plain pointer: a command that goes first leaves it none.
  ~RebuildTournamentTableAsyncCommand() override {
    // Cleared only if it still points here, since a newer command may have taken over the table.
    if (_table && _table->dataSource == this) _table->dataSource = nullptr;
  }

  int GetNumberOfRowsForTableView(engine::TableView& /*table*/) override {
    // The extra row is the footer: 10 entries give 11 rows, with the footer at row 10. It is
    // counted even without a footer cell, and then has height 0.
    return static_cast<int>(_cellTypesToSpawn.size()) + 1;
  }
  float GetHeightForRowInTableView(engine::TableView& /*table*/, int row) override {
    const auto& cell = row < static_cast<int>(_cellTypesToSpawn.size()) ? Configuration.BlueprintPlayerCell
                                                                           : Configuration.FooterCell;
    // Measured on the template, so all player rows share one height.
    return cell ? engine::RectOf(cell->gameObject()).rect().height : 0.f;
  }
  engine::TableViewCell* GetCellForRowInTableView(engine::TableView& table, int row) override {
    if (row >= static_cast<int>(_cellTypesToSpawn.size())) return SpawnFooter(table);
    const int index = TournamentTableCellSpawning::GetPlayerIndex(_cellTypesToSpawn, row);
    // A plan and an entry list that disagree give a footer instead of a read past the end.
    if (index < 0 || index >= static_cast<int>(PlayersToSpawn.size())) return SpawnFooter(table);
    return SpawnPlayerCell(table, PlayersToSpawn[index], row);
  }
  virtual engine::TableViewCell* SpawnPlayerCell(engine::TableView& table, const std::shared_ptr<T>& entry,
                                                 int row) = 0;
  virtual std::vector<std::shared_ptr<T>> GetPlayersToSpawn() = 0;

  // Waits a frame, fills the table and, when asked, scrolls to the own row.
  engine::RoutinePtr ExecuteInternal(engine::Ref<engine::TableView> table, RebuildTournamentTableConfiguration config) {
    // The routine holds the command by shared_ptr, so it stays alive across the yields.
    auto self = std::static_pointer_cast<RebuildTournamentTableAsyncCommand>(shared_from_this());
    return Body(self, table, std::move(config)).Share();
  }

  // Synchronous: plans the rows and makes this command the table's data source.
  void BuildTable(engine::TableView& table, RebuildTournamentTableConfiguration config) {
    // Stored first, so that GetPlayersToSpawn can already read it.
    Configuration = std::move(config);
    PlayersToSpawn = GetPlayersToSpawn();
    int own = -1;
    for (int i = 0; i < static_cast<int>(PlayersToSpawn.size()); ++i)
      if (PlayersToSpawn[i] && _facebookManager && PlayersToSpawn[i]->IsMainPlayer(*_facebookManager)) {
        own = i;
        break;
      }
    _cellTypesToSpawn = TournamentTableCellSpawning::BuildSpawnConfiguration(static_cast<int>(PlayersToSpawn.size()), own);
    MainPlayerRow = TournamentTableCellSpawning::GetMainPlayerIndex(_cellTypesToSpawn);
    _table = engine::Ref<engine::TableView>(&table);
    // Set after the plan and before the reload, so the table asks a data source that is ready.
    table.dataSource = this;
    table.ReloadData();
  }

  engine::RoutinePtr Autoscroll(engine::Ref<engine::TableView> table, int row) {
    return AutoscrollBody(table, row, static_cast<int>(_cellTypesToSpawn.size())).Share();
  }

  engine::TableViewCell* SpawnFooter(engine::TableView& table) {
    if (!Configuration.FooterCell) return nullptr;
    // A recycled footer is preferred; the template is copied only when there is none.
    engine::TableViewCell* cell = table.GetReusableCell(Configuration.FooterCell->reuseIdentifier);
    if (!cell) {
      auto copy = engine::Instantiate(Configuration.FooterCell->gameObject());
      cell = copy ? copy->GetComponent<engine::TableViewCell>().Get() : nullptr;
    }
    if (cell) cell->gameObject().SetName("Footer");
    return cell;
  }

  const std::vector<TournamentCellType>& CellTypesToSpawn() const { return _cellTypesToSpawn; }

 protected:
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(BaseCommand, _facebookManager)

 private:
  static engine::Coroutine Body(std::shared_ptr<RebuildTournamentTableAsyncCommand> self,
                                engine::Ref<engine::TableView> table, RebuildTournamentTableConfiguration config) {
    co_yield nullptr;
    // The table may have been destroyed during the frame just waited.
    if (!table) co_return;
    // Read before config is moved away in the next statement.
    const bool autoscroll = config.Autoscroll;
    self->BuildTable(*table, std::move(config));
    if (autoscroll && self->MainPlayerRow) {
      auto scroll = self->Autoscroll(table, *self->MainPlayerRow);
      co_yield scroll;
    }
  }

  static engine::Coroutine AutoscrollBody(engine::Ref<engine::TableView> table, int row, int plannedRows) {
    co_yield nullptr;
    if (!table) co_return;
    auto range = table->visibleRowRange();
    // Only the first four visible rows count as well in view, so an own row lower down still
    // triggers a scroll.
    if (range.count > 4) range.count = 4;
    const int above = std::max(row - 1, 0);
    // The footer is left out of plannedRows, so the last entry needs no neighbour below it.
    const int below = std::min(row + 1, std::max(plannedRows - 1, 0));
    // With rows 0 to 3 counted, own row 2 needs rows 1 to 3 and stays put; own row 3 needs row 4
    // as well and scrolls.
    if (range.count > 0 && range.from <= above && below <= range.last()) co_return;
    // Leaves two rows above the own one: row 3 scrolls to row 1, and rows 0 to 2 scroll to the
    // top.
    const int targetRow = std::max(row - 2, 0);
    const float target = table->GetScrollYForRow(targetRow, true);
    ZynDebug::Log("Scrolling from " + std::to_string(table->scrollY()) + " to " + std::to_string(target) +
                  "; row is " + std::to_string(targetRow));
    engine::TableView* raw = table.Get();
    auto tween = engine::tweens::To([raw] { return raw->scrollY(); }, [raw](const float& y) { raw->SetScrollY(y); },
                                    target, QmConfiguration::Menu::Tournaments::AutoscrollDuration)
                     .SetEase(engine::Ease::InOutCubic)
                     .SetDelay(QmConfiguration::Menu::Tournaments::AutoscrollDelay);
    co_yield tween.WaitForCompletion();
  }

  // One kind per entry, without the footer, which is why row counts add 1.
  std::vector<TournamentCellType> _cellTypesToSpawn;
  // Remembered so that the destructor can detach from the table, if it still exists.
  engine::Ref<engine::TableView> _table;
};
