#pragma once
// The leaderboard's cell kinds, the row backgrounds per kind and the row plan of a table.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/runtime/enum_table.h"
#include "engine/ui/image.h"
#include "engine/ui/table_view.h"

// The podium kinds are found by offset from MainPlayer and Player: keep the numbers.
enum class TournamentCellType : int {
  MainPlayer = 0,
  MainPlayer1 = 1,
  MainPlayer2 = 2,
  MainPlayer3 = 3,
  Player = 4,
  Player1 = 5,
  Player2 = 6,
  Player3 = 7,
  Ad = 8,
  Sale = 9,
  FacebookLogin = 10,
};
GAME_ENUM(TournamentCellType, GAME_ENUM_VALUE(MainPlayer), GAME_ENUM_VALUE(MainPlayer1), GAME_ENUM_VALUE(MainPlayer2),
          GAME_ENUM_VALUE(MainPlayer3), GAME_ENUM_VALUE(Player), GAME_ENUM_VALUE(Player1), GAME_ENUM_VALUE(Player2),
          GAME_ENUM_VALUE(Player3), GAME_ENUM_VALUE(Ad), GAME_ENUM_VALUE(Sale), GAME_ENUM_VALUE(FacebookLogin))

class TournamentCellSprites {
 public:
  struct TournamentCellSpriteMapping {
    TournamentCellType CellType = TournamentCellType::Player;
    std::shared_ptr<const engine::Sprite> CellBgImage;
    std::shared_ptr<const engine::Sprite> CellPositionImage;
  };
  std::vector<TournamentCellSpriteMapping> TournamentCellSpriteMappings;

  // The first mapping of that kind, or none.
  const TournamentCellSpriteMapping* GetCellSpriteMapping(TournamentCellType kind) const;
  // The game's generated set: the own row in blue, friends in cream, the podium in gold,
  // silver and bronze.
  static std::shared_ptr<const TournamentCellSprites> Generated();
};

struct BaseCellUtils {
  // MainPlayer for the own row, else Player; ranks 1 to 3 add the rank.
  static TournamentCellType CellTypeFor(int rank, bool isOwnRow);
  static const TournamentCellSprites::TournamentCellSpriteMapping* GetCellBackgrounds(
      int rank, bool isOwnRow, const TournamentCellSprites* sprites);
};

struct TournamentTableCellSpawning {
  // One kind per entry: MainPlayer at the own entry's index (-1: none), Player elsewhere.
  static std::vector<TournamentCellType> BuildSpawnConfiguration(int entryCount, int mainPlayerIndex);
  // How many player kinds come before that row.
  static int GetPlayerIndex(const std::vector<TournamentCellType>& plan, int row);
  static std::optional<int> GetMainPlayerIndex(const std::vector<TournamentCellType>& plan);
};

// The generated medals of ranks 1 to 3 (the sprite database's, when it has them); none
// for other ranks.
std::shared_ptr<const engine::Sprite> RankingPlaceSprite(int rank);

// The base of every leaderboard and promotional cell.
class NewBaseCellController : public engine::TableViewCell {
 public:
  engine::Ref<engine::Image> _cellBackground;

  // The sprite with a white tint.
  void ConfigureBackgroundSprite(std::shared_ptr<const engine::Sprite> sprite);
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_cellBackground", _cellBackground, false); }
};
