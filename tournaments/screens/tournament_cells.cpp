/*
 * Draws the leaderboard's rounded row backgrounds and medals in code, and works out which kind of
 * cell a row gets. Rank and ownership become a kind by adding the rank to a base number, and that
 * kind then looks up the row's pair of sprites. The generated sprite set and the medals are
 * function-local statics, built on first use and shared from then on. The row plan is separate: it
 * marks the own row but holds no podium kinds.
 */
#include "tournaments/screens/tournament_cells.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "shell/helpers/sprite_database.h"

namespace {

// A rounded rectangle with a soft top highlight, drawn once per colour.
std::shared_ptr<const engine::Sprite> RoundedCell(engine::Color color) {
  constexpr int kSize = 48, kRadius = 14;
  engine::Texture texture(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The nearest point of the inner square 14..33, so that corners are measured from the centre
      // of their arc. Pixel (0, 0) is 19.8 away and gets alpha 0; pixel (0, 24) is 14 away and
      // gets 0.5, which softens the edge.
      const float cx = std::clamp(static_cast<float>(x), float(kRadius), float(kSize - 1 - kRadius));
      const float cy = std::clamp(static_cast<float>(y), float(kRadius), float(kSize - 1 - kRadius));
      const float d = std::hypot(x - cx, y - cy);
      const float alpha = std::clamp(kRadius + 0.5f - d, 0.f, 1.f);
      // 12% brighter in row 0, fading to almost nothing in row 47; the caps at 1 keep light
      // colours in range.
      const float shade = 1.f + 0.12f * (1.f - static_cast<float>(y) / kSize);
      engine::Color c(std::min(color.r * shade, 1.f), std::min(color.g * shade, 1.f), std::min(color.b * shade, 1.f),
                      alpha * color.a);
      texture.At(x, y) = c.ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

// A medal: a disc in the metal's colour with a darker rim.
std::shared_ptr<const engine::Sprite> Medal(engine::Color metal) {
  constexpr int kSize = 64;
  engine::Texture texture(kSize, kSize);
  // 31 for the 64-pixel texture, one short of the border, which leaves room for the
  // half-transparent edge.
  const float r = kSize / 2.f - 1.f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = std::hypot(x + 0.5f - kSize / 2.f, y + 0.5f - kSize / 2.f);
      const float alpha = std::clamp(r - d + 0.5f, 0.f, 1.f);
      const float rim = d > r - 7.f ? 0.7f : 1.f;
      // The highlight sits off centre at (22.4, 19.2): 25% brighter there, fading to none 24.8
      // pixels away.
      const float light = 1.f + 0.25f * std::max(0.f, 1.f - std::hypot(x - kSize * 0.35f, y - kSize * 0.3f) / (r * 0.8f));
      engine::Color c(std::min(metal.r * rim * light, 1.f), std::min(metal.g * rim * light, 1.f),
                      std::min(metal.b * rim * light, 1.f), alpha);
      texture.At(x, y) = c.ToColor32();
    }
  return engine::Sprite::Create(std::move(texture));
}

const engine::Color kGold = engine::Color::FromRgb(0xF2C230);
const engine::Color kSilver = engine::Color::FromRgb(0xC9D1DA);
const engine::Color kBronze = engine::Color::FromRgb(0xD08A4E);

}  // namespace

// The result points into the vector, so it is valid only while the set lives and its mappings are
// left unchanged.
const TournamentCellSprites::TournamentCellSpriteMapping* TournamentCellSprites::GetCellSpriteMapping(
    TournamentCellType kind) const {
  for (const auto& mapping : TournamentCellSpriteMappings)
    if (mapping.CellType == kind) return &mapping;
  return nullptr;
}

std::shared_ptr<const TournamentCellSprites> TournamentCellSprites::Generated() {
  static const auto sprites = [] {
    auto made = std::make_shared<TournamentCellSprites>();
    const engine::Color own = engine::Color::FromRgb(0x8FC3FF), friendRow = engine::Color::FromRgb(0xFFF3DE);
    const engine::Color podium[] = {kGold, kSilver, kBronze};
    // Rank 0 stands for the places off the podium. Four ranks for two owners give eight mappings,
    // one per kind from MainPlayer to Player3.
    for (int rank = 0; rank <= 3; ++rank) {
      for (bool isOwn : {true, false}) {
        TournamentCellSpriteMapping mapping;
        mapping.CellType = BaseCellUtils::CellTypeFor(rank, isOwn);
        mapping.CellBgImage = RoundedCell(isOwn ? own : friendRow);
        // Rank 0 has to be told apart first, as it would index the podium at -1.
        const engine::Color position = rank == 0 ? engine::Color::FromRgb(0x9A86C8) : podium[rank - 1];
        mapping.CellPositionImage = RoundedCell(position);
        made->TournamentCellSpriteMappings.push_back(mapping);
      }
    }
    return std::shared_ptr<const TournamentCellSprites>(made);
  }();
  return sprites;
}

TournamentCellType BaseCellUtils::CellTypeFor(int rank, bool isOwnRow) {
  // Rank 2 gives 0 + 2 = MainPlayer2 for the own row and 4 + 2 = Player2 for a friend's; rank 7
  // stays at the base kind.
  const int base = static_cast<int>(isOwnRow ? TournamentCellType::MainPlayer : TournamentCellType::Player);
  return static_cast<TournamentCellType>(rank >= 1 && rank <= 3 ? base + rank : base);
}

const TournamentCellSprites::TournamentCellSpriteMapping* BaseCellUtils::GetCellBackgrounds(
    int rank, bool isOwnRow, const TournamentCellSprites* sprites) {
  return sprites ? sprites->GetCellSpriteMapping(CellTypeFor(rank, isOwnRow)) : nullptr;
}

std::vector<TournamentCellType> TournamentTableCellSpawning::BuildSpawnConfiguration(int entryCount,
                                                                                     int mainPlayerIndex) {
  // A negative count is taken as 0, since the cast to size_t would make it a huge length. Five
  // entries with own index 2 give Player, Player, MainPlayer, Player, Player.
  std::vector<TournamentCellType> plan(static_cast<std::size_t>(std::max(entryCount, 0)), TournamentCellType::Player);
  if (mainPlayerIndex >= 0 && mainPlayerIndex < entryCount) plan[mainPlayerIndex] = TournamentCellType::MainPlayer;
  return plan;
}

int TournamentTableCellSpawning::GetPlayerIndex(const std::vector<TournamentCellType>& plan, int row) {
  int players = 0;
  // Stops at the end of the plan, so a row past it gives the number of player rows in the whole
  // plan.
  for (int i = 0; i < row && i < static_cast<int>(plan.size()); ++i)
    if (plan[i] == TournamentCellType::MainPlayer || plan[i] == TournamentCellType::Player) ++players;
  return players;
}

std::optional<int> TournamentTableCellSpawning::GetMainPlayerIndex(const std::vector<TournamentCellType>& plan) {
  for (int i = 0; i < static_cast<int>(plan.size()); ++i)
    if (plan[i] == TournamentCellType::MainPlayer) return i;
  return std::nullopt;
}

std::shared_ptr<const engine::Sprite> RankingPlaceSprite(int rank) {
  if (rank < 1 || rank > 3) return nullptr;
  if (auto* database = SpriteDatabase::Instance()) {
    const SpriteDatabase::SpritePtr places[] = {database->RankingPlace1, database->RankingPlace2,
                                                database->RankingPlace3};
    // An empty slot in the database falls through to the drawn medal of the same rank.
    if (places[rank - 1]) return places[rank - 1];
  }
  static const std::shared_ptr<const engine::Sprite> medals[] = {Medal(kGold), Medal(kSilver), Medal(kBronze)};
  return medals[rank - 1];
}

void NewBaseCellController::ConfigureBackgroundSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (!_cellBackground) return;
  _cellBackground->sprite = std::move(sprite);
  _cellBackground->color = engine::Color::white();
}
