#pragma once
// Amounts granted (or, negative, taken): wheel, offer, promotion and free-boost rewards
// and the body of the missions' end-of-round call. Members without value are left out
// when written; reading also accepts the older names ("heart", "coin", "mystic_bomb",
// "BOOST_DATA_BOMB", ...), which set the same member and are never written.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json/json_fields.h"

struct RewardsDelta {
  using Amount = std::optional<std::int32_t>;

  Amount LivesDelta;
  Amount GoldDelta;
  Amount CoinsDelta;
  Amount BombBoostsDelta;
  Amount TimeBoostsDelta;
  Amount ColorBoostsDelta;
  Amount BlackHoleBoostsDelta;
  Amount SuperCubeBoostsDelta;
  Amount WoodSpinDelta;
  Amount DiamondSpinDelta;
  Amount UnlimitedSecondsLife;
  Amount UnlimitedSecondsBomb;
  Amount UnlimitedSecondsTime;
  Amount UnlimitedSecondsColor;
  Amount UnlimitedSecondsBlackHole;
  Amount UnlimitedSecondsSuperCube;

  RewardsDelta() = default;
  // A copy made by adding the other onto an empty record.
  static RewardsDelta CopyOf(const RewardsDelta& other);

  // Each member the other has: (own or 0) + other's; the rest stay. Sums saturate.
  void AddNullables(const RewardsDelta& other);
  static Amount AddNullables(Amount first, Amount second);
  // The first unlimited duration set (lives, bomb, time, colour, hole, cube), or 0.
  std::int32_t GetUnlimitedTime() const;
  // For the wheel-spin analytics: note "unlimited_time" and "unlimited_color".
  std::vector<std::pair<std::string, std::int32_t>> ToDictionary() const;

  bool operator==(const RewardsDelta&) const = default;

  static void Describe(JsonFields<RewardsDelta>& f);
};
