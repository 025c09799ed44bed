/*
 * Reads three weighted reward tables from JSON text, draws segments from them and works out
 * jackpots. The constructor sets the paths and loads the tables; later calls pick a table by wheel
 * and use it for a roll or a lookup. Bad table text ends as an empty table with a warning, while a
 * wrong wheel or index throws. Wooden jackpots come from a fixed list, and diamond ones are
 * computed from the win count and the boosts the player's level allows.
 */
#include "meta/rewards/spinning_wheel_configuration.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/resources.h"
#include "engine/platform/random.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "foundation/logging/zyn_debug.h"

namespace {

// Uses the platform's own separator, a backslash on Windows and a slash elsewhere.
std::string Joined(const char* name) {
  return std::string("SpinningWheel") + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

// Raised by the readers below and caught in TryLoadingRewardsFromJsonString, so it does not reach
// callers of the class.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Accepts a rarity by name or as a number in text form. A missing or null node is an error, which
// rejects the whole table.
SpinningWheelRewardRarity ReadRarity(JSONNode* node) {
  if (!node || node->IsNull()) throw TableError("a segment has no rarity");
  const std::string text = node->AsString();
  if (auto byName = engine::TryParseEnum<SpinningWheelRewardRarity>(text)) return *byName;
  int number = -1;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must use up the whole text, so "2x" is refused.
  if (ec == std::errc() && end == text.data() + text.size()) {
    auto rarity = static_cast<SpinningWheelRewardRarity>(number);
    // A number that the enum does not define falls through to the error.
    if (engine::IsDefined(rarity)) return rarity;
  }
  throw TableError("'" + text + "' is no rarity");
}

// A missing node is read as empty text and refused. from_chars ignores the locale, so the decimal
// sign is a point on each system.
float ReadWeight(JSONNode* node) {
  const std::string text = node ? node->AsString() : std::string();
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) throw TableError("'" + text + "' is no weight");
  return value;
}

}  // namespace

MetaSpinningWheelConfiguration::MetaSpinningWheelConfiguration()
    : _diamondWheelRewardsJson(Joined("DiamondWheelRewards")),
      _woodenWheelRewardsJson(Joined("WoodenWheelRewards")),
      _woodenWheelRewardsTutorialJson(Joined("WoodenWheelRewardsTutorial")) {
  // Loading needs the paths alone and none of the injected services, so it can run during
  // construction.
  Initialize();
}

// Replaces all three tables, so references to segments or deltas taken earlier must not be used
// after another call.
void MetaSpinningWheelConfiguration::Initialize() {
  _diamondWheelRewards = LoadRewardsFromJsonFile(_diamondWheelRewardsJson);
  _woodenWheelRewards = LoadRewardsFromJsonFile(_woodenWheelRewardsJson);
  _woodenWheelRewardsTutorial = LoadRewardsFromJsonFile(_woodenWheelRewardsTutorialJson);
}

SpinningWheelRewards MetaSpinningWheelConfiguration::LoadRewardsFromJsonFile(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("Could not load spinning wheel rewards from json file (" + path + ").");
    return {};
  }
  SpinningWheelRewards rewards;
  // The result can be ignored: on failure the warning is already logged and rewards is empty.
  TryLoadingRewardsFromJsonString(*text, rewards);
  return rewards;
}

bool MetaSpinningWheelConfiguration::TryLoadingRewardsFromJsonString(std::string_view json,
                                                                     SpinningWheelRewards& result) {
  result = SpinningWheelRewards{};
  try {
    auto document = JSON::Deserialize(json);
    JSONObject* root = document ? document->AsDictionary() : nullptr;
    if (!root) throw TableError("the table is no JSON object");
    // Filled apart from result, so an error in a late segment cannot leave half a table behind.
    SpinningWheelRewards table;
    // A missing or null list is accepted and gives a table without segments; another type is an
    // error.
    if (JSONNode* list = root->Get("rewards"); list && !list->IsNull()) {
      auto* segments = dynamic_cast<JSONArray*>(list);
      if (!segments) throw TableError("\"rewards\" is no list");
      for (JSONNode* item : *segments) {
        if (!item || !item->AsDictionary()) throw TableError("a segment is no object");
        SpinningWheelReward segment;
        segment.Rarity = ReadRarity(item->GetNode("rarity"));
        // A segment without "rewards" is kept with a default delta, so it still takes its place in
        // the index order.
        if (JSONNode* delta = item->GetNode("rewards"); delta && !delta->IsNull()) {
          if (!delta->AsDictionary()) throw TableError("a segment's \"rewards\" is no object");
          // Goes back through text so that the typed reader can build the delta; an exception from
          // it lands in the catch below.
          segment.RewardsDelta = JSON::Deserialize<RewardsDelta>(JSON::Serialize(*delta));
        }
        table.WheelRewards.push_back(std::move(segment));
      }
    }
    if (JSONNode* weights = root->Get("probabilities"); weights && !weights->IsNull()) {
      JSONObject* map = weights->AsDictionary();
      if (!map) throw TableError("\"probabilities\" is no object");
      for (auto [key, value] : *map) {
        auto rarity = engine::TryParseEnum<SpinningWheelRewardRarity>(std::string(key));
        // One unknown rarity name rejects the whole table, segments included.
        if (!rarity) throw TableError("'" + std::string(key) + "' is no rarity");
        table.Propabilities[*rarity] = ReadWeight(value);
      }
    }
    result = std::move(table);
    return true;
  } catch (const std::exception& e) {
    ZynDebug::LogWarning("", std::string("Rewards: Wrong json format found: ") + e.what());
    result = SpinningWheelRewards{};
    return false;
  }
}

const SpinningWheelRewards& MetaSpinningWheelConfiguration::WoodenWheelRewards() const {
  // Without the features service or an unlock level the table cannot be chosen, so the call
  // throws; a missing player merely counts as level 1.
  auto unlock = _gameFeatures ? _gameFeatures->GetUnlockLevel(GameFeature::DiamondWheel) : std::nullopt;
  if (!unlock) throw engine::InvalidOperationException("DiamondWheel has no unlock level");
  const std::int32_t level = _mainPlayer ? _mainPlayer->Level() : 1;
  // With an unlock level of 10, level 9 still gets the tutorial table and level 10 the normal one.
  return level < *unlock ? _woodenWheelRewardsTutorial : _woodenWheelRewards;
}

const SpinningWheelRewards& MetaSpinningWheelConfiguration::GetRewards(WheelType wheelType) const {
  switch (wheelType) {
    case WheelType::DiamondWheel: return _diamondWheelRewards;
    case WheelType::WoodenWheel: return WoodenWheelRewards();
  }
  // Reached by a value outside the two cases, such as a number cast to the enum.
  throw engine::ArgumentOutOfRangeException("wheelType");
}

// The reference points into the table and is good until the tables are loaded again.
const RewardsDelta& MetaSpinningWheelConfiguration::GetRewardsDelta(WheelType wheelType, int index) const {
  const auto& segments = GetRewards(wheelType).WheelRewards;
  if (index < 0 || index >= static_cast<int>(segments.size())) throw engine::ArgumentOutOfRangeException("index");
  return segments[static_cast<std::size_t>(index)].RewardsDelta;
}

// The index belongs to the table chosen at this moment. GetRewardsDelta chooses again, so for the
// wooden wheel look the index up before the player's level changes.
int MetaSpinningWheelConfiguration::RollRewardIndex(WheelType wheelType) const {
  return RollRewardIndex(GetRewards(wheelType));
}

int MetaSpinningWheelConfiguration::RollRewardIndex(const SpinningWheelRewards& rewards) {
  return RollRewardIndex(rewards, engine::Random::Shared());
}

// Walks the segments and takes each weight off r until r fits. With weights 5, 3 and 2 and r = 6,
// the first leaves 1, which fits into 3, so the index is 1. Segments of the same rarity each take
// that rarity's full weight.
int MetaSpinningWheelConfiguration::RollRewardIndex(const SpinningWheelRewards& rewards, engine::Random& random) {
  const float sum = GetSumOfProbabilities(rewards);
  float r = random.Range(0.0f, sum);
  const int count = static_cast<int>(rewards.WheelRewards.size());
  for (int i = 0; i < count; ++i) {
    const float weight = rewards.GetProbabilityForRarity(rewards.WheelRewards[static_cast<std::size_t>(i)].Rarity);
    // A value exactly on a border goes to the earlier segment.
    if (r <= weight) return i;
    r = r - weight;
  }
  // Reached with no segments, and possible when rounding leaves r just above the last weight, so
  // callers must handle -1.
  return -1;
}

// Adds per segment, not per rarity, to match the steps of the roll; otherwise the late segments
// would get the wrong share.
float MetaSpinningWheelConfiguration::GetSumOfProbabilities(const SpinningWheelRewards& rewards) {
  float sum = 0.0f;
  for (const auto& segment : rewards.WheelRewards) sum = sum + rewards.GetProbabilityForRarity(segment.Rarity);
  return sum;
}

RewardsDelta MetaSpinningWheelConfiguration::GetJackpotDelta(std::int32_t jackpotsWon,
                                                             WheelType spinningWheelType) const {
  switch (spinningWheelType) {
    case WheelType::DiamondWheel: return GetDiamondJackpot(jackpotsWon);
    case WheelType::WoodenWheel: return GetWoodJackpot(jackpotsWon);
  }
  throw engine::ArgumentOutOfRangeException("spinningWheelType",
                                            "Specified argument was out of the range of valid values. Actual value was " +
                                                std::to_string(static_cast<int>(spinningWheelType)) + ".");
}

const std::vector<RewardsDelta>& MetaSpinningWheelConfiguration::WoodJackpots() {
  // Built once on first use and shared, so the references handed out stay valid while the program
  // runs.
  static const std::vector<RewardsDelta> jackpots = [] {
    std::vector<RewardsDelta> list;
    auto add = [&list](std::int32_t seconds) {
      RewardsDelta delta;
      delta.UnlimitedSecondsLife = seconds;
      list.push_back(delta);
    };
    // The list has 32 entries: half an hour, then 1 to 29 hours, then 29 hours (104400 seconds)
    // twice more.
    add(1800);
    for (std::int32_t k = 1; k <= 29; ++k) add(3600 * k);
    add(104400);
    add(104400);
    return list;
  }();
  return jackpots;
}

const RewardsDelta& MetaSpinningWheelConfiguration::GetWoodJackpot(std::int32_t jackpotsWon) {
  const auto& list = WoodJackpots();
  // A negative count (a damaged store) takes the first jackpot.
  const std::int32_t index = std::clamp<std::int32_t>(jackpotsWon, 0, static_cast<std::int32_t>(list.size()) - 1);
  return list[static_cast<std::size_t>(index)];
}

RewardsDelta MetaSpinningWheelConfiguration::GetDiamondJackpot(std::int32_t jackpotsWon) const {
  // The bomb is always in the list, so n is at least 1 and the remainder and division below cannot
  // divide by zero.
  std::vector<BoostBaseType> kinds{BoostBaseType::MysticBomb};
  const std::int32_t level = _mainPlayer ? _mainPlayer->Level() : 1;
  // The order here fixes the rotation. A boost joins once the level reaches its requirement, which
  // changes n and so the kind and hours for the same win count.
  for (auto kind : {BoostBaseType::ColorSplash, BoostBaseType::BlackHole, BoostBaseType::SuperCube})
    if (_boostConfigurations && _gameFeatures && level >= (*_boostConfigurations)[kind].GetRequiredLevel(*_gameFeatures))
      kinds.push_back(kind);
  const auto n = static_cast<std::int32_t>(kinds.size());
  // C#-style remainder and division; the product wraps in 32 bits as the original did.
  std::int32_t slot = jackpotsWon % n;
  // The remainder takes the sign of the count: -1 with four kinds gives -1, moved to slot 3.
  if (slot < 0) slot += n;
  // Each full round through the kinds adds an hour, up to 16. With four kinds, count 5 is slot 1
  // and 2 hours, so 7200 seconds of colour splash; the cap is reached at count 60.
  const auto hours = std::min<std::int32_t>(16, static_cast<std::int32_t>(static_cast<std::uint32_t>(jackpotsWon / n) + 1u));
  const auto seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(hours) * 3600u);
  RewardsDelta delta;
  switch (kinds[static_cast<std::size_t>(slot)]) {
    case BoostBaseType::ColorSplash: delta.UnlimitedSecondsColor = seconds; break;
    case BoostBaseType::BlackHole: delta.UnlimitedSecondsBlackHole = seconds; break;
    case BoostBaseType::SuperCube: delta.UnlimitedSecondsSuperCube = seconds; break;
    // MysticBomb, the one kind in the list without its own case.
    default: delta.UnlimitedSecondsBomb = seconds; break;
  }
  return delta;
}
