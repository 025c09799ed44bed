/*
 * Turns the start of a round into a request body and, when the call is folded, into changes on a
 * MergeCall. The constructor notes the boosts in use as wire words; Merge later turns those words
 * back into base kinds and takes one off the matching delta for each. The Order table serves both
 * directions, so the words and the kinds stay in step.
 */
#include "economy/backend/round_calls.h"

#include <array>

#include "economy/backend/merge_call.h"

namespace {
struct KindWord {
  BoostBaseType base;
  const char* word;
};
// The row order is the order in which used_boosts is filled: time and bomb boosts give "bomb",
// "time" whichever was enabled first. Stored calls hold these words, so after a rename Merge would
// pass over the old word.
constexpr std::array<KindWord, 5> Order{{{BoostBaseType::MysticBomb, "bomb"},
                                         {BoostBaseType::TimeBonus, "time"},
                                         {BoostBaseType::ColorSplash, "color"},
                                         {BoostBaseType::BlackHole, "hole"},
                                         {BoostBaseType::SuperCube, "sort"}}};

// Returns a reference into m, so the caller changes the member in place. SuperCube is served by
// the default branch, and a kind added later would land there too without a case of its own.
std::int32_t& DeltaOf(MergeCall& m, BoostBaseType base) {
  switch (base) {
    case BoostBaseType::MysticBomb: return m.BombBoostsDelta;
    case BoostBaseType::TimeBonus: return m.TimeBoostsDelta;
    case BoostBaseType::ColorSplash: return m.ColorBoostsDelta;
    case BoostBaseType::BlackHole: return m.BlackHoleBoostsDelta;
    default: return m.SuperCubeBoostsDelta;
  }
}
}  // namespace

std::optional<std::string> BaseStartOfRoundCall::WireWord(BoostBaseType base) {
  for (const auto& entry : Order)
    if (entry.base == base) return entry.word;
  return std::nullopt;
}

// Compares characters, case included. A word outside the table gives none, which Merge skips.
std::optional<BoostBaseType> BaseStartOfRoundCall::BaseOfWireWord(const std::string& word) {
  for (const auto& entry : Order)
    if (word == entry.word) return entry.base;
  return std::nullopt;
}

void BaseStartOfRoundCall::GameStateResponse::Describe(JsonFields<GameStateResponse>& f) {
  f.Field("lifes", &GameStateResponse::Lives)
      .Field("bomb_boosts", &GameStateResponse::BombBoosts)
      .Field("time_boosts", &GameStateResponse::TimeBoosts)
      .Field("color_boosts", &GameStateResponse::ColorBoosts)
      .Field("hole_boosts", &GameStateResponse::BlackHoleBoosts)
      .Field("sort_boosts", &GameStateResponse::SuperCubeBoosts);
}

// The flag is stored inverted: livesFlag true means that this is not a tutorial round. The null
// check covers just the copy; the loop passes the pointer on as it is.
BaseStartOfRoundCall::BaseStartOfRoundCall(const std::vector<BoostType>* enabledBoosts, bool livesFlag)
    : _isTutorialRound(!livesFlag) {
  if (enabledBoosts) _originalBoosts = *enabledBoosts;
  // Walks the table and not the list, so two boosts of one base kind still give one word.
  for (const auto& entry : Order)
    if (BoostType::ContainsBaseBoost(enabledBoosts, entry.base)) _usedBoosts.emplace_back(entry.word);
}

void BaseStartOfRoundCall::Merge(MergeCall& merge) const {
  // The kinds present are the same whether they come from the boosts the call was made
  // with or, for a call read back from the store, from its body.
  for (const auto& word : _usedBoosts)
    if (auto base = BaseOfWireWord(word)) MergeCall::Add(DeltaOf(merge, *base), -1);
  // Outside the loop, so a start without boosts still counts. With a bomb and a time boost the
  // merge gets lives -1, rounds +1, bombs -1 and time -1.
  MergeCall::Add(merge.LivesDelta, -1);
  MergeCall::Add(merge.RoundsPlayedDelta, 1);
}

std::optional<BaseStartOfRoundCall::GameStateResponse> BaseStartOfRoundCall::ParseResponse() const {
  // Has to stay ahead of the first use of the answer's JSON object.
  RequireSuccess(ParseErrorMessage);
  JSONNode* node = Response().JsonObject->GetNode("gamestate");
  if (!node || !node->AsDictionary()) return std::nullopt;
  // The node goes back to text and is parsed again, so the key list in GameStateResponse::Describe
  // applies to it.
  return JSON::Deserialize<GameStateResponse>(JSON::Serialize(*node));
}

void BaseStartOfRoundCall::Describe(JsonFields<BaseStartOfRoundCall>& f) {
  f.Base<BackendCall>()
      .Field("tutorial_round", &BaseStartOfRoundCall::_isTutorialRound)
      .Field("used_boosts", &BaseStartOfRoundCall::_usedBoosts);
}
