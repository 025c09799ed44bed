/*
 * Turns experience totals into levels and finished rounds into experience. Closed formulas per
 * level range give the thresholds, and the level of a total and the progress within it are derived
 * from those. A round's amount comes from the override table if the player's level has an entry,
 * otherwise from games played or gems removed, times the multiplier. The player and the events
 * model must be injected before rounds are calculated; until a table is loaded, no level is
 * overridden.
 */
#include "economy/experience/experience_calculator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "round/cheats/cheating.h"
#include "economy/experience/main_player_consts.h"
#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "engine/runtime/rounding.h"
#include "foundation/json/json.h"

namespace {

// Sum of 0 to k - 1: the extra that piles up over k level steps when each costs a fixed amount
// more than the last.
std::int64_t Triangle(std::int64_t k) { return k * (k - 1) / 2; }

// Levels whose single-precision step lands one below the published thresholds.
std::int64_t PowerCorrection(std::int32_t level) {
  if (level < 108) return 2;
  switch (level) {
    case 115: case 131: case 133: case 134: case 135: case 136: case 137: case 138: case 139:
    case 140: case 141: case 142: case 143: case 147: case 148:
      return 0;
    default:
      return 1;
  }
}

std::int32_t ParseLevelKey(const std::string& key) {
  // Nine digits at most keep std::stoi within 32 bits. Leading zeros pass, so "05" and "5" name
  // the same level and the one read later wins.
  if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
    throw engine::FormatException(std::string(ExperienceCalculator::SettingsPath) + ": level '" + key +
                                  "' is not a number");
  return std::stoi(key);
}

std::int32_t ParseAmount(JSONNode& node, const std::string& level) {
  std::string text = node.AsString();
  if (!node.IsInt() || text.empty())
    throw engine::FormatException(std::string(ExperienceCalculator::SettingsPath) + ": level " + level +
                                  " holds a value that is no integer");
  return static_cast<std::int32_t>(node);
}

}  // namespace

void ExperienceCalculator::Initialize() {
  auto text = engine::Resources::LoadText(SettingsPath);
  if (!text) throw engine::InvalidOperationException(std::string("Required value missing: ") + SettingsPath);
  InitializeFromText(*text);
}

void ExperienceCalculator::InitializeFromText(std::string_view json) {
  auto document = JSON::Deserialize(json);
  JSONObject* table = document ? document->AsDictionary() : nullptr;
  if (!table) throw engine::FormatException(std::string(SettingsPath) + ": the table is no JSON object");
  // Filled aside and moved into place only at the end, so a table refused halfway leaves the
  // previous one in force.
  std::map<std::int32_t, std::vector<std::int32_t>> parsed;
  for (auto [key, value] : *table) {
    std::string level(key);
    auto* array = dynamic_cast<JSONArray*>(value);
    if (!array) throw engine::FormatException(std::string(SettingsPath) + ": level " + level + " holds no list");
    std::vector<std::int32_t> amounts;
    for (JSONNode* item : *array) amounts.push_back(ParseAmount(*item, level));
    // An empty list would leave nothing to pick for the level.
    if (amounts.empty())
      throw engine::FormatException(std::string(SettingsPath) + ": level " + level + " holds an empty list");
    parsed[ParseLevelKey(level)] = std::move(amounts);
  }
  overrides_ = std::move(parsed);
}

// Closed form of 1 + x + ... + x^n; x must not be 1, which would divide by zero.
float ExperienceCalculator::SumXToN(float x, std::int32_t n) {
  float p = std::pow(x, static_cast<float>(n + 1));
  return (p - 1.0f) / (x - 1.0f);
}

std::int64_t ExperienceCalculator::CalculateXpNeededForLevel(std::int32_t level) {
  std::int64_t L = level;
  if (L == 1) return 0;
  if (L == 2) return 200;
  if (L < 4) return 450;
  // From here to level 98 each range adds to the threshold of its first level a first step and a
  // growing increment. Level 13 takes 1200 * 2 + 150 * 1 + 6585 = 9135.
  if (L <= 10) return 600 * (L - 4) + 75 * Triangle(L - 4) + 810;
  if (L <= 50) return 1200 * (L - 11) + 150 * Triangle(L - 11) + 6585;
  if (L <= 70) return 7350 * (L - 51) + 300 * Triangle(L - 51) + 171585;
  if (L <= 80) return 13500 * (L - 71) + 450 * Triangle(L - 71) + 375585;
  if (L <= 89) return 18300 * (L - 81) + 750 * Triangle(L - 81) + 530835;
  if (L <= 98) return 25350 * (L - 90) + 1050 * Triangle(L - 90) + 722535;
  if (L <= 150) {
    // Level 99 gives a sum of 1, so 33750 + 954733 + 2 = 988485. PowerCorrection is tuned to the
    // float result, so computing this in double could shift thresholds.
    float v = SumXToN(1.015f, level - 99) * 33750.0f;
    return static_cast<std::int64_t>(engine::RoundHalfEven(v)) + 954733 + PowerCorrection(level);
  }
  // Meets the range before it: level 150 would give 3584698 here as well.
  return 75000 * L - 7665302;
}

// Counts up until the next threshold is out of reach, which relies on thresholds rising with the
// level. Negative totals stay at level 1.
std::int32_t ExperienceCalculator::GetLevelForXp(std::int64_t experience) {
  std::int32_t level = 1;
  while (level < MainPlayerConsts::MaxLevel && CalculateXpNeededForLevel(level + 1) <= experience) ++level;
  return level;
}

// A total of 325 lies in level 2, 125 of the 250 between 200 and 450, so the result is 0.5.
// Negative totals give 0.
float ExperienceCalculator::LevelProgress(std::int64_t experience) {
  std::int32_t level = GetLevelForXp(experience);
  std::int64_t reached = CalculateXpNeededForLevel(level);
  std::int64_t span = std::max<std::int64_t>(1, CalculateXpNeededForLevel(level + 1) - reached);
  return static_cast<float>(static_cast<double>(std::max<std::int64_t>(0, experience - reached)) /
                            static_cast<double>(span));
}

float ExperienceCalculator::CalculateLevelProgressPercentage(std::int64_t experience) const {
  return LevelProgress(experience);
}

// The pointer leads into overrides_, so loading a new table invalidates it.
const std::vector<std::int32_t>* ExperienceCalculator::GetOverridenExperienceCalculationEntry(
    std::int32_t level) const {
  auto it = overrides_.find(level);
  return it == overrides_.end() ? nullptr : &it->second;
}

// Rounds beyond the end of the list repeat its last amount: with three amounts, 9 rounds played
// pick index 2. The list must not be empty, or the clamp bounds would cross.
std::int32_t ExperienceCalculator::GetOverridenExperienceAmount(const std::vector<std::int32_t>& list) const {
  auto last = static_cast<std::int32_t>(list.size()) - 1;
  return list.at(static_cast<std::size_t>(std::clamp(_mainPlayer->RoundsPlayedThisLevel(), 0, last)));
}

std::int32_t ExperienceCalculator::CalculateXp(std::int32_t gemsRemoved) const {
  if (Cheating::IsEnabled(Cheating::Cheat::FastFlow)) {
    engine::Log::Warning("Fast level up enabled");
    std::int64_t toNext = CalculateXpNeededForLevel(_mainPlayer->Level() + 1) - _mainPlayer->Experience();
    return static_cast<std::int32_t>(std::min<std::int64_t>(toNext, 2000));
  }
  if (const auto* entry = GetOverridenExperienceCalculationEntry(_mainPlayer->Level()))
    return GetOverridenExperienceAmount(*entry);
  return CalculateXpWithoutOverride(gemsRemoved);
}

std::int32_t ExperienceCalculator::CalculateXpWithoutOverride(std::int32_t gemsRemoved) const {
  std::int32_t games = _mainPlayer->GamesCount();
  // The first games' table covers counts 0 to 7 and throws outside them, so this limit must change
  // together with it.
  std::int32_t base = games > 7 ? CalculateXpWithXpByGemAmount(gemsRemoved) : GetXpForInitialGames(games);
  float result = static_cast<float>(base) * static_cast<float>(GetXpMultiplier(*_regularEventsModel, *_mainPlayer));
  return static_cast<std::int32_t>(engine::RoundHalfEven(result));
}

std::int32_t ExperienceCalculator::CalculateBonusXp() const {
  std::int32_t level = _mainPlayer->Level();
  if (GetOverridenExperienceCalculationEntry(level)) return 0;
  float result = static_cast<float>(GetXpMultiplier(*_regularEventsModel, *_mainPlayer)) *
                 static_cast<float>(GetExtraBalancingXp(level));
  return static_cast<std::int32_t>(engine::RoundHalfEven(result));
}

// Holds a value only on overridden levels: what the regular rules would have given, while
// CalculateXp returns the listed amount.
std::optional<std::int32_t> ExperienceCalculator::GetFakeExperienceToShow(std::int32_t gemsRemoved) const {
  if (!GetOverridenExperienceCalculationEntry(_mainPlayer->Level())) return std::nullopt;
  return CalculateXpWithoutOverride(gemsRemoved);
}

std::int32_t ExperienceCalculator::GetXpMultiplier(const IRegularEventsModel& events, IMainPlayer& player) {
  // A present end time counts as running; it is not compared with the clock here.
  bool doubleTime = player.DoubleXpEndDateTime().has_value();
  bool triple = events.IsEventActive(RegularEventType::TripleXp);
  bool dbl = events.IsEventActive(RegularEventType::DoubleXp);
  // The order decides: combined cases come before single ones, and triple beats double when both
  // events are active.
  if (triple && doubleTime) return 6;
  if (dbl && doubleTime) return 4;
  if (triple) return 3;
  if (dbl) return 2;
  if (doubleTime) return 2;
  return 1;
}

std::int32_t ExperienceCalculator::CalculateXpWithXpByGemAmount(std::int32_t g) {
  if (g >= 1000) return 200;
  if (g >= 600) return 180 + 5 * ((g - 600) / 100);
  if (g >= 500) return 170;
  if (g >= 100) return 90 + 10 * ((g - 100) / 50);
  if (g >= 50) return 75;
  if (g >= 1) return 50;
  return 0;
}

std::int32_t ExperienceCalculator::GetXpForInitialGames(std::int32_t gamesCount) {
  static constexpr std::int32_t table[] = {230, 160, 160, 170, 180, 180, 190, 200};
  if (gamesCount < 0 || gamesCount > 7)
    throw engine::ArgumentOutOfRangeException("round", "invalid round value to calculate XP: " +
                                                           std::to_string(gamesCount));
  return table[gamesCount];
}

// Ranges are tested from the highest down, so each offset starts at 0; level 130 gives 240 + 8 *
// 31 = 488.
std::int32_t ExperienceCalculator::GetExtraBalancingXp(std::int32_t L) {
  if (L >= 150) return 750;
  if (L >= 131) return 500 + 11 * (L - 131);
  if (L >= 99) return 240 + 8 * (L - 99);
  if (L >= 88) return 110 + 13 * (L - 88);
  if (L >= 81) return 50 + 9 * (L - 81);
  if (L >= 75) return 10 + 7 * (L - 75);
  return 0;
}
