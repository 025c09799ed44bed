/*
 * Turns charm point counts into levels, goals, progress and bonuses, and builds player and team
 * figures from them. The settings text is parsed into file-shaped structs and converted into one
 * level table per charm; a player looks its tables up through the shared configuration, and a team
 * sums or averages over its players. The configuration therefore has to be loaded and attached to
 * a player before levels and bonuses mean anything; without it they come out as 0.
 */
#include "shell/neighbours/team_battle_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"
#include "foundation/json/json_fields.h"

// --- Charm tables ------------------------------------------------------------------

std::int32_t TeamBattleCharmConfiguration::GoalAt(std::int32_t index) const {
  // Callers rely on this check: they pass -1 for an empty table or a missing previous entry and
  // expect 0 back.
  if (index < 0 || index >= GetMaxLevel()) return 0;
  return _charmLevelEntries[static_cast<std::size_t>(index)].Goal;
}

// The index of the first unreached goal equals the number of levels reached, provided the goals
// ascend. With goals 10, 30 and 60, a count of 30 passes 10 and 30, stops at 60 and gives level 2.
std::int32_t TeamBattleCharmConfiguration::GetLevel(std::int32_t count) const {
  for (std::int32_t i = 0; i < GetMaxLevel(); ++i)
    if (_charmLevelEntries[static_cast<std::size_t>(i)].Goal > count) return i;
  return GetMaxLevel();
}

// The goal being worked towards. Level n aims at entry n because entries count from 0; at the top
// level the index is held at the last entry. With goals 10, 30 and 60, counts 30 and 75 both give
// 60.
std::int32_t TeamBattleCharmConfiguration::GetCurrentGoal(std::int32_t count) const {
  return GoalAt(std::min(GetMaxLevel() - 1, GetLevel(count)));
}

// The goal where the current level's stretch begins. At the top level it stays one entry before
// the last, so that it pairs with GetCurrentGoal: with goals 10, 30 and 60, a count of 75 gives
// 30, not 60.
std::int32_t TeamBattleCharmConfiguration::GetLastGoal(std::int32_t count) const {
  const std::int32_t level = GetLevel(count);
  if (level == 0) return 0;
  // A one-entry table at its top level has no entry before the last: 0.
  return GoalAt(std::min(GetMaxLevel() - 2, level - 1));
}

// The share of the way from the last goal to the current one. With goals 10, 30 and 60, a count of
// 45 gives (45 - 30) / (60 - 30) = 0.5, and 75 gives 1.5.
float TeamBattleCharmConfiguration::GetLevelProgress(std::int32_t count) const {
  const std::int32_t last = GetLastGoal(count);
  // Becomes 0 for an empty table or when two neighbouring goals are equal, which would make the
  // division below fail.
  const std::int32_t width = GetCurrentGoal(count) - last;
  // A level without width is complete once reached.
  if (width == 0) return GetLevel(count) == 0 ? 0.f : 1.f;
  return static_cast<float>(count - last) / static_cast<float>(width);
}

// The bonus of the reached level alone, not a sum over the levels below it. Level n is stored at
// index n - 1, so level 0 has to be handled apart.
float TeamBattleCharmConfiguration::GetBonus(std::int32_t count) const {
  const std::int32_t level = GetLevel(count);
  return level == 0 ? 0.f : _charmLevelEntries[static_cast<std::size_t>(level - 1)].Bonus;
}

// Looks at every entry, so unlike GetLevel it does not need ascending goals; an empty table gives
// 0.
std::int32_t TeamBattleCharmConfiguration::GetMaxCount() const {
  std::int32_t most = 0;
  for (const auto& entry : _charmLevelEntries) most = std::max(most, entry.Goal);
  return most;
}

// --- Settings ----------------------------------------------------------------------

namespace {
// This and the structs below mirror the nesting and key names of the settings text; they live only
// while it is being converted.
struct SettingsLevel {
  std::int32_t Goal = 0;
  double Bonus = 0;
  static void Describe(JsonFields<SettingsLevel>& f) {
    f.Field("Goal", &SettingsLevel::Goal).Field("Bonus", &SettingsLevel::Bonus);
  }
};
struct SettingsCharms {
  std::vector<SettingsLevel> round, boost, daily;
  static void Describe(JsonFields<SettingsCharms>& f) {
    f.Field("round_charm", &SettingsCharms::round)
        .Field("boost_charm", &SettingsCharms::boost)
        .Field("daily_charm", &SettingsCharms::daily);
  }
};
struct SettingsAmount {
  std::int32_t gold = 0, coins = 0;
  static void Describe(JsonFields<SettingsAmount>& f) {
    f.Field("gold", &SettingsAmount::gold).Field("coins", &SettingsAmount::coins);
  }
};
struct SettingsRewards {
  SettingsAmount base, increase;
  static void Describe(JsonFields<SettingsRewards>& f) {
    f.Field("base", &SettingsRewards::base).Field("increase", &SettingsRewards::increase);
  }
};
struct SettingsFile {
  SettingsCharms charm_levels;
  SettingsRewards rewards;
  static void Describe(JsonFields<SettingsFile>& f) {
    f.Field("charm_levels", &SettingsFile::charm_levels).Field("rewards", &SettingsFile::rewards);
  }
};

// Keeps the order of the settings, which GetLevel depends on, and narrows each bonus to single
// precision.
TeamBattleCharmConfiguration TableOf(const std::vector<SettingsLevel>& levels) {
  std::vector<TeamBattleCharmConfiguration::LevelEntry> entries;
  for (const auto& level : levels) entries.push_back({level.Goal, static_cast<float>(level.Bonus)});
  return TeamBattleCharmConfiguration(std::move(entries));
}
}  // namespace

void TeamBattleConfiguration::Initialize() {
  auto text = engine::Resources::LoadText(SettingsPath);
  if (!text)
    throw engine::FileNotFoundException("TB config local file not found at Settings/TeamBattleSettings");
  InitializeWithJson(*text);
}

void TeamBattleConfiguration::InitializeWithJson(std::string_view json) {
  // Parsed completely before the first assignment, so a parse that throws leaves the earlier
  // tables and rewards as they were.
  auto settings = JSON::Deserialize<SettingsFile>(json);
  CharmConfigurations[TeamBattleCharm::Round] = TableOf(settings.charm_levels.round);
  CharmConfigurations[TeamBattleCharm::Boost] = TableOf(settings.charm_levels.boost);
  CharmConfigurations[TeamBattleCharm::Daily] = TableOf(settings.charm_levels.daily);
  RewardsBase = {settings.rewards.base.gold, settings.rewards.base.coins};
  RewardsIncrement = {settings.rewards.increase.gold, settings.rewards.increase.coins};
}

// --- Players -----------------------------------------------------------------------

TeamBattlePlayer::TeamBattlePlayer(std::optional<::FacebookUserData> user, std::int32_t roundCount,
                                   std::int32_t boostCount, std::int32_t dailyCount, std::int32_t highscore)
    : Highscore(highscore) {
  // An inherited member, so it is assigned here; a constructor's initialiser list can't name it.
  FacebookUserData = std::move(user);
  CharmsCount = {{TeamBattleCharm::Round, roundCount}, {TeamBattleCharm::Boost, boostCount},
                 {TeamBattleCharm::Daily, dailyCount}};
}

void TeamBattlePlayer::Describe(JsonFields<TeamBattlePlayer>& f) {
  f.Base<Player>().Field("CharmsCount", &TeamBattlePlayer::CharmsCount).Field("Highscore", &TeamBattlePlayer::Highscore);
}

// Null without a configuration or without an entry for the charm; each caller turns that into 0.
// The pointer leads into the shared configuration, so it must not outlive it.
const TeamBattleCharmConfiguration* TeamBattlePlayer::Table(TeamBattleCharm charm) const {
  if (!_configuration) return nullptr;
  auto it = _configuration->CharmConfigurations.find(charm);
  return it == _configuration->CharmConfigurations.end() ? nullptr : &it->second;
}

std::int32_t TeamBattlePlayer::GetCharmsCount(TeamBattleCharm charm) const {
  // Looked up without inserting, since the map is open to change and may lack a charm; a missing
  // one counts as 0 points.
  auto it = CharmsCount.find(charm);
  return it == CharmsCount.end() ? 0 : it->second;
}

// Takes the count as an argument so that a level can be asked for a count other than the player's
// present one.
std::int32_t TeamBattlePlayer::GetCharmLevelForCount(TeamBattleCharm charm, std::int32_t count) const {
  const auto* table = Table(charm);
  return table ? table->GetLevel(count) : 0;
}

std::int32_t TeamBattlePlayer::GetMaxCharmLevel(TeamBattleCharm charm) const {
  const auto* table = Table(charm);
  return table ? table->GetMaxLevel() : 0;
}

float TeamBattlePlayer::GetCharmBonus(TeamBattleCharm charm) const {
  const auto* table = Table(charm);
  return table ? table->GetBonus(GetCharmsCount(charm)) : 0.f;
}

std::int32_t TeamBattlePlayer::GetCharmLevelCurrentGoalForCount(TeamBattleCharm charm, std::int32_t count) const {
  const auto* table = Table(charm);
  return table ? table->GetCurrentGoal(count) : 0;
}

std::int32_t TeamBattlePlayer::GetCharmLevelLastGoalForCount(TeamBattleCharm charm, std::int32_t count) const {
  const auto* table = Table(charm);
  return table ? table->GetLastGoal(count) : 0;
}

float TeamBattlePlayer::GetCharmLevelProgress(TeamBattleCharm charm) const {
  const auto* table = Table(charm);
  return table ? table->GetLevelProgress(GetCharmsCount(charm)) : 0.f;
}

float TeamBattlePlayer::GetCharmBonus() const {
  return GetCharmBonus(TeamBattleCharm::Round) + GetCharmBonus(TeamBattleCharm::Boost) +
         GetCharmBonus(TeamBattleCharm::Daily);
}

std::int32_t TeamBattlePlayer::GetMaxedCharmsCount() const {
  std::int32_t maxed = 0;
  for (TeamBattleCharm charm : {TeamBattleCharm::Round, TeamBattleCharm::Boost, TeamBattleCharm::Daily}) {
    const auto* table = Table(charm);
    // The null check comes first so that a charm without a table is not counted as maxed.
    if (table && GetCharmLevel(charm) >= table->GetMaxLevel()) ++maxed;
  }
  return maxed;
}

std::int32_t TeamBattlePlayer::GetSumOfCharmLevels() const {
  return GetCharmLevel(TeamBattleCharm::Round) + GetCharmLevel(TeamBattleCharm::Boost) +
         GetCharmLevel(TeamBattleCharm::Daily);
}

std::string TeamBattlePlayer::ToString() const {
  // A player without Facebook data gets an empty id, so the text then starts with the colon.
  return (FacebookUserData ? FacebookUserData->UserId : std::string()) + ": Daily " +
         std::to_string(GetCharmsCount(TeamBattleCharm::Daily)) + " | Round " +
         std::to_string(GetCharmsCount(TeamBattleCharm::Round)) + " | Boost " +
         std::to_string(GetCharmsCount(TeamBattleCharm::Boost));
}

// --- Teams -------------------------------------------------------------------------

std::vector<std::shared_ptr<TeamBattlePlayer>>& TeamBattleTeam::GetSortedPlayers() {
  // The comparison has to stay strict: with >= two equal highscores would each come before the
  // other, which std::sort does not allow. Both entries are dereferenced, so the list must hold no
  // null player.
  std::sort(Players.begin(), Players.end(),
            [](const auto& a, const auto& b) { return a->Highscore > b->Highscore; });
  return Players;
}

std::int32_t TeamBattleTeam::GetScore() const {
  if (Players.empty()) return 0;
  // Summed in 64 bits, as a few large highscores would overflow 32. Highscores 100 and 101 give a
  // mean of 100.5 and a score of 101.
  std::int64_t sum = 0;
  for (const auto& player : Players) sum += player->Highscore;
  const float mean = static_cast<float>(sum) / static_cast<float>(Players.size());
  // A mean near the top of the range rounds to 2^31 in single precision.
  return static_cast<std::int32_t>(std::min<double>(std::ceil(mean), std::numeric_limits<std::int32_t>::max()));
}

// Players with 3 and 1 maxed charms give 4 * 0.05 = 0.2.
float TeamBattleTeam::GetTeamBonus() const {
  std::int32_t maxed = 0;
  for (const auto& player : Players) maxed += player->GetMaxedCharmsCount();
  return 0.05f * static_cast<float>(maxed);
}

// Reorders Players as a side effect, which is why it is not const. Players with equal highscores
// get different ranks, in whichever order the sort left them.
std::int32_t TeamBattleTeam::GetPlayerRank(const TeamBattlePlayer* player) {
  auto& sorted = GetSortedPlayers();
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i].get() == player) return static_cast<std::int32_t>(i + 1);
  return 0;
}
