/*
 * Derives a round's totals from its raw counters: the sums are added in 64 bits and clamped once
 * at the end, so a total stops at the 32-bit limit instead of wrapping.
 */
#include "round/handover/ingame_statistics_model.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {
// Clamping only the finished sum keeps the order of the values irrelevant. Two counters of
// 2147483647 give 2147483647, where plain 32-bit adding would overflow.
std::int32_t SaturatingSum(std::initializer_list<std::int64_t> values) {
  std::int64_t sum = 0;
  for (auto v : values) sum += v;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

std::int32_t IngameStatisticsModel::TotalGemsRemoved() const {
  std::int64_t sum = 0;
  for (const auto& [color, count] : GemsRemoved) sum += count;
  return SaturatingSum({sum});
}

std::int32_t IngameStatisticsModel::GetDissolvedDiamonds() const {
  return SaturatingSum({MagicDiamondsDissolved, PlasmaDiamondsDissolved, LaserDiamondsDissolved,
                        LoveBurstDiamondsDissolved, GoldDamondsDissolved});
}

std::int32_t IngameStatisticsModel::GetDissolvedGemCountByDiamonds() const {
  return SaturatingSum({MagicDiamondsDissolvedGemCount, PlasmaDiamondsDissolvedGemCount,
                        LaserDiamondsDissolvedGemCount, LoveBurstDiamondsDissolvedGemCount,
                        GoldDamondsDissolvedGemCount});
}

std::int32_t IngameStatisticsModel::GetUniqueBoostsUsedCount() const {
  std::int32_t count = 0;
  // A kind adds one however often it was used: 4 bombs and 1 time bonus give 2.
  for (auto used : {BombsDissolved, TimeDissolved, ColorsDissolved, BlackHolesDissolved, SuperCubesDissolved})
    if (used > 0) ++count;
  return count;
}
