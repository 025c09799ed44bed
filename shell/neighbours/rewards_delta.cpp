/*
 * Maps a set of optional reward amounts to JSON, adds two sets together and lists one as name and
 * number pairs. One table ties each amount to its names, and writing, reading, adding, copying and
 * listing all walk it, so an amount without a row would be skipped by all of them. Throughout, an
 * amount without value differs from a stored 0: the first is left out, the second is kept.
 */
#include "shell/neighbours/rewards_delta.h"

#include <algorithm>
#include <limits>

namespace {

using Member = RewardsDelta::Amount RewardsDelta::*;

// The wire name is both read and written, the alternatives are only read, and the dictionary key
// is used by ToDictionary alone.
struct Row {
  Member member;
  const char* wire;
  const char* dictionaryKey;
  std::vector<const char*> alternatives;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation. The row order is also the order of ToDictionary's pairs.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {&RewardsDelta::LivesDelta, "lives", "lives", {"heart"}},
      {&RewardsDelta::GoldDelta, "gold", "gold", {}},
      {&RewardsDelta::CoinsDelta, "coins", "coins", {"coin"}},
      {&RewardsDelta::BombBoostsDelta, "bomb", "bomb", {"mystic_bomb", "BOOST_DATA_BOMB"}},
      {&RewardsDelta::TimeBoostsDelta, "time", "time", {"time_bonus", "BOOST_DATA_TIME"}},
      {&RewardsDelta::ColorBoostsDelta, "color", "color", {"color_splash", "BOOST_DATA_COLOR"}},
      {&RewardsDelta::BlackHoleBoostsDelta, "hole", "hole", {"black_hole", "BOOST_DATA_HOLE"}},
      {&RewardsDelta::SuperCubeBoostsDelta, "sort", "sort", {"super_cube", "BOOST_DATA_SORT"}},
      {&RewardsDelta::WoodSpinDelta, "wood_spin", "wood_spin", {}},
      {&RewardsDelta::DiamondSpinDelta, "diamond_spin", "diamond_spin", {}},
      {&RewardsDelta::UnlimitedSecondsLife, "unlimited_lives", "unlimited_lives", {}},
      {&RewardsDelta::UnlimitedSecondsBomb, "unlimited_bombs", "unlimited_bombs", {}},
      {&RewardsDelta::UnlimitedSecondsTime, "unlimited_times", "unlimited_time", {}},
      {&RewardsDelta::UnlimitedSecondsColor, "unlimited_colors", "unlimited_color", {}},
      {&RewardsDelta::UnlimitedSecondsBlackHole, "unlimited_holes", "unlimited_holes", {}},
      {&RewardsDelta::UnlimitedSecondsSuperCube, "unlimited_sorts", "unlimited_sorts", {}},
  };
  return rows;
}

JsonPropertyAttribute LeftOutWhenNone() {
  JsonPropertyAttribute attribute;
  attribute.nullValueHandling = NullValueHandling::Ignore;
  return attribute;
}

}  // namespace

void RewardsDelta::Describe(JsonFields<RewardsDelta>& f) {
  for (const Row& row : Rows()) f.Field(row.wire, row.member, LeftOutWhenNone());
  // Read-only spellings: they never hold a value when written, so they are left out.
  for (const Row& row : Rows())
    for (const char* alternative : row.alternatives) {
      // Copied so that the setter captures the member pointer by value and does not depend on the
      // loop's row.
      Member member = row.member;
      f.Property(
          alternative, [](const RewardsDelta&) { return Amount(); },
          [member](RewardsDelta& d, Amount value) { d.*member = value; }, LeftOutWhenNone());
    }
}

// Adding onto an empty record gives 0 + value for each amount set, so a stored 0 stays 0 and an
// amount without value stays without one.
RewardsDelta RewardsDelta::CopyOf(const RewardsDelta& other) {
  RewardsDelta copy;
  copy.AddNullables(other);
  return copy;
}

RewardsDelta::Amount RewardsDelta::AddNullables(Amount first, Amount second) {
  // Nothing to add: an empty first stays empty and does not become 0.
  if (!second) return first;
  // Summed in 64 bits so the clamp sees the true total: 2147483647 + 1 gives 2147483647 and does
  // not wrap to a negative amount.
  std::int64_t sum = static_cast<std::int64_t>(first.value_or(0)) + *second;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void RewardsDelta::AddNullables(const RewardsDelta& other) {
  for (const Row& row : Rows()) this->*row.member = AddNullables(this->*row.member, other.*row.member);
}

// Tests whether a value is present, not whether it is above 0: with life set to 0 and bomb to 600
// the result is 0.
std::int32_t RewardsDelta::GetUnlimitedTime() const {
  for (Member m : {&RewardsDelta::UnlimitedSecondsLife, &RewardsDelta::UnlimitedSecondsBomb,
                   &RewardsDelta::UnlimitedSecondsTime, &RewardsDelta::UnlimitedSecondsColor,
                   &RewardsDelta::UnlimitedSecondsBlackHole, &RewardsDelta::UnlimitedSecondsSuperCube})
    if (this->*m) return *(this->*m);
  return 0;
}

std::vector<std::pair<std::string, std::int32_t>> RewardsDelta::ToDictionary() const {
  std::vector<std::pair<std::string, std::int32_t>> map;
  for (const Row& row : Rows())
    if (this->*row.member) map.emplace_back(row.dictionaryKey, *(this->*row.member));
  return map;
}
