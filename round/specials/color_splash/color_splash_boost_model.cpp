/*
 * Chooses the gem a colour splash aims at and gathers the gems it paints. The target is one random
 * draw among the qualifying gems. The gathering starts from the centre and adds rings of growing
 * distance until the drawn count is met or the search reaches its limit.
 */
#include "round/specials/color_splash/color_splash_boost_model.h"

#include <algorithm>

#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/board_types.h"
#include "round/support/board_accessor.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ColorSplashBoostModel>(),
     true);
}

ColorSplashBoostBalanceData ColorSplashBoostBalanceData::Default(bool landscape) {
  // As the maximum is exclusive, portrait paints 20 to 27 gems and landscape 20 to 29.
  return landscape ? ColorSplashBoostBalanceData{20, 30} : ColorSplashBoostBalanceData{20, 28};
}

ColorSplashBoostBalanceData ColorSplashBoostBalanceData::Empowered(bool landscape) {
  return landscape ? ColorSplashBoostBalanceData{75, 80} : ColorSplashBoostBalanceData{40, 50};
}

bool ColorSplashBoostModel::BorderPaddedNonBoostedGem(const std::shared_ptr<Entity>& entity) {
  if (!entity || entity->type != "Gem") return false;
  if (boostSystem && boostSystem->IsGemAssignedToBoost(entity)) return false;
  const IntVector2 cell = entity->gridPosition();
  const int p = ColorSplashBorderPadding;
  // With padding 1 on a grid 7 wide and 9 high this admits x 1 to 6 and y 1 to 7: the last column
  // and the top visible row qualify, and the hidden row 8 does not.
  return cell.x >= p && cell.x <= grid->size.x - p && cell.y >= p && cell.y <= grid->size.y - 1 - p;
}

std::shared_ptr<Entity> ColorSplashBoostModel::GetTargetEntity() {
  std::vector<std::shared_ptr<Entity>> candidates;
  for (int y = 0; y < grid->size.y - 1; ++y)
    for (int x = 0; x < grid->size.x; ++x) {
      const auto& gem = grid->GetItem(x, y);
      if (BorderPaddedNonBoostedGem(gem)) candidates.push_back(gem);
    }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
}

std::vector<std::shared_ptr<Entity>> ColorSplashBoostModel::CollectAffectedEntities(
    const ColorSplashBoostBalanceData& balance, IntVector2 centreCell, const std::shared_ptr<Entity>& triggerGem) {
  // Drawn before the centre is known, so the call uses up this draw even when it returns an empty
  // list.
  const int count = engine::Random::Shared().Range(balance.MinGemsToPaint, balance.MaxGemsToPaint);
  std::vector<std::shared_ptr<Entity>> list;
  std::shared_ptr<Entity> centre = grid->IsValidPosition(centreCell) ? grid->GetItem(centreCell) : nullptr;
  // If the landing cell is off the grid or empty, the tapped gem serves as the centre.
  if (!centre) centre = triggerGem;
  if (!centre) return list;
  // A centre that is not a gem is left unpainted but still anchors the rings.
  if (centre->type == "Gem") list.push_back(centre);
  // Bounds the search on a board with too few gems; the list then ends up shorter than the count.
  const int reach = std::max(grid->size.x, grid->size.y);
  for (int d = 1; static_cast<int>(list.size()) < count && d <= reach; ++d) {
    EntitySet ring;
    BoardAccessor::GetNeighbourGemsOfGemByDistance(*grid, centre, d, &ring);
    std::vector<std::shared_ptr<Entity>> members(ring.begin(), ring.end());
    // Only the newest ring is thinned, so nearer gems are kept. With a count of 20, 9 gems listed
    // and a ring of 16, five are dropped at random and 11 join the list.
    while (static_cast<int>(list.size() + members.size()) > count)
      members.erase(members.begin() + engine::Random::Shared().Range(0, static_cast<int>(members.size())));
    list.insert(list.end(), members.begin(), members.end());
  }
  engine::Log::Info("[SPLASH] TINT candidate count is : " + std::to_string(list.size()) +
                    " - Target count: " + std::to_string(count));
  return list;
}
