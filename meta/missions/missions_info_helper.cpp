/*
 * Maps a mission type to its sprite name and to the localisation key of its description through
 * one constant table. The lookups share a single search by type, and the goal then chooses between
 * two wordings where a row has both. The localised text is built from that key with as many
 * arguments as its wording takes. Nothing is kept between calls.
 */
#include "meta/missions/missions_info_helper.h"

#include <iterator>

#include "shell/localization/localization_service.h"

namespace {

// One row per mission type. The strings are literals, so pointers taken from a row stay valid for
// the whole run.
struct TypeInfo {
  MissionType type;
  const char* sprite;
  const char* key;      // the goal 2 or more (or the only key)
  const char* lowKey;   // the goal 0 or 1, when it differs
};

// Rows are found by their type value and not by position, so their order does not matter, but a
// new mission type needs its own row to get a sprite and a text. A null low key means that the one
// key serves every goal.
constexpr TypeInfo Table[] = {
      {MissionType(0), "MissionBomb", "textMissionExplodeGemsBomb_iOS", nullptr},
      {MissionType(1), "MissionBomb", "textMissionBoostBombUsePlural_iOS", "textMissionBoostBombUseLowPlural_iOS"},
      {MissionType(2), "MissionColor", "textMissionBoostColorUsePlural_iOS", "textMissionBoostColorUseLowPlural_iOS"},
      {MissionType(3), "MissionHole", "textMissionBoostHoleUsePlural_iOS", "textMissionBoostHoleUseLowPlural_iOS"},
      {MissionType(4), "MissionSort", "textMissionBoostSortUsePlural_iOS", "textMissionBoostSortUseLowPlural_iOS"},
      {MissionType(5), "MissionTime", "textMissionEarnExtraTime_iOS", nullptr},
      {MissionType(6), "MissionTime", "textMissionBoostTimeUsePlural_iOS", "textMissionBoostTimeUseLowPlural_iOS"},
      {MissionType(7), "MissionBoost", "textMissionBoostUseFullPlural_iOS", "textMissionBoostUseFullLowPlural_iOS"},
      {MissionType(8), "MissionCoins", "textMissionEarnCoins_iOS", nullptr},
      {MissionType(9), "MissionCoins", "textMissionSpendCoins_iOS", nullptr},
      {MissionType(10), "MissionDiamondFire", "textMissionDiamonds_iOS", nullptr},
      {MissionType(11), "MissionDiamonds", "textMissionExplodeGemsFireball_iOS", nullptr},
      {MissionType(12), "MissionGems", "textMissionExplodeGems_iOS", nullptr},
      {MissionType(13), "MissionGemBlue", "textMissionExplodeGemsBlue_iOS", nullptr},
      {MissionType(14), "MissionGems", "textMissionGemOrderBR", nullptr},
      {MissionType(15), "MissionGems", "textMissionGemOrderBY", nullptr},
      {MissionType(16), "MissionGemGreen", "textMissionExplodeGemsGreen_iOS", nullptr},
      {MissionType(17), "MissionGems", "textMissionGemOrderGR", nullptr},
      {MissionType(18), "MissionGems", "textMissionGemOrderGY", nullptr},
      {MissionType(19), "MissionGemPurple", "textMissionExplodeGemsPurple_iOS", nullptr},
      {MissionType(20), "MissionGemRed", "textMissionExplodeGemsRed_iOS", nullptr},
      {MissionType(21), "MissionGems", "textMissionGemOrderRY", nullptr},
      {MissionType(22), "MissionGemYellow", "textMissionExplodeGemsYellow_iOS", nullptr},
      {MissionType(23), "MissionGems", "textMissionExplodeBigGroups_iOS", nullptr},
      {MissionType(24), "MissionGems", "textMissionExplode5GemGroups", nullptr},
      {MissionType(25), "MissionGems", "textMissionExplodeSmallGroups_iOS", nullptr},
      {MissionType(26), "MissionFire", "textMissionFireMode_iOS", nullptr},
      {MissionType(27), "MissionLife", "textMissionLivesAsk_iOS", nullptr},
      {MissionType(28), "MissionLife", "textMissionLivesReceive_iOS", nullptr},
      {MissionType(29), "MissionMysteryBox", "textMissionFlawless", nullptr},
      {MissionType(30), "MissionRounds", "textMissionPlayRounds_iOS", nullptr},
      {MissionType(31), "MissionMysteryBox", "textMissionScoreTotal", nullptr},
      {MissionType(32), "MissionTime", "textMissionPlayTime_iOS", nullptr},
      {MissionType(33), "MissionDiamondWheel", "textMissionDiamondJackpot", nullptr},
      {MissionType(34), "MissionDiamondWheel", "textMissionSpinDiamond_iOS", nullptr},
      {MissionType(35), "MissionWoodenWheel", "textMissionSpinWoodPlural_iOS", "textMissionSpinWoodLowPlural_iOS"},
      {MissionType(36), "MissionWoodenWheel", "textMissionWoodenJackpot", nullptr},
      {MissionType(37), "MissionXP", "textMissionEarnXP_iOS", nullptr},
};

// Searches from the top and returns the first match, so a second row for the same type would never
// be reached. The result points into the constant table and must not be freed.
const TypeInfo* Find(MissionType type) {
  for (const auto& info : Table)
    if (info.type == type) return &info;
  return nullptr;
}

}  // namespace

std::optional<std::string> MissionsInfoHelper::GetSpriteForMission(const MissionModel* mission) {
  // A mission without its configuration counts as unset too, and is turned away before its type is
  // asked for.
  if (!mission || !mission->MissionConfigModel) return std::nullopt;
  return GetSpriteForMissionType(mission->Type());
}

// Returns its own copy of the name, so callers do not depend on the table.
std::optional<std::string> MissionsInfoHelper::GetSpriteForMissionType(MissionType type) {
  const TypeInfo* info = Find(type);
  if (!info) return std::nullopt;
  return std::string(info->sprite);
}

// Null stands for an unknown type, and the caller has to check it before building a string from
// the result.
const char* MissionsInfoHelper::DescriptionKey(MissionType type, int goal) {
  const TypeInfo* info = Find(type);
  if (!info) return nullptr;
  // Type 1 with goal 1 gives "textMissionBoostBombUseLowPlural_iOS" and with goal 2
  // "textMissionBoostBombUsePlural_iOS". Type 12 has no low key, so goal 1 and goal 2 both give
  // "textMissionExplodeGems_iOS".
  return info->lowKey && goal < 2 ? info->lowKey : info->key;
}

std::string MissionsInfoHelper::GetLocalizedDescriptionTextForMission(const MissionModel& mission) {
  const int goal = mission.Goal();
  const char* key = DescriptionKey(mission.Type(), goal);
  // The visible marker makes a type without a row show up on screen instead of leaving an empty
  // description.
  if (!key) return "MISSING:" + std::string(engine::EnumName(mission.Type()));
  // A view makes the comparisons below compare the characters; two const char pointers would
  // compare addresses.
  const std::string_view k(key);
  // The argument count differs per key.
  if (k == "textMissionExplode5GemGroups") return L::Format(k, {L::FormatNumber(goal), L::FormatNumber(5)});
  // The jackpot texts are formatted without arguments, so their goal does not reach the text. The
  // group text above takes two numbers, the goal and a fixed 5.
  if (k == "textMissionDiamondJackpot" || k == "textMissionWoodenJackpot") return L::Format(k);
  // The remaining keys take the goal as their one argument, whichever plural form was chosen.
  return L::Format(k, {L::FormatNumber(goal)});
}
