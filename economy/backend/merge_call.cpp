/*
 * Gives the merge call its JSON form and the arithmetic by which offline changes collect in it.
 * Calls write into a MergeCall through their Merge methods and the saturating Add; IsEmpty then
 * tells whether a net change is left, and GameState receives the server's answer.
 */
#include "economy/backend/merge_call.h"

#include <algorithm>
#include <limits>

void MergeCall::GameState::Describe(JsonFields<GameState>& f) {
  f.Field("level", &GameState::CurrentLevel)
      .Field("lifes", &GameState::CurrentLives)
      .Field("xp", &GameState::CurrentXp)
      .Field("coins", &GameState::CurrentCoins)
      .Field("gold", &GameState::CurrentGold)
      .Field("week_highscore", &GameState::WeekHighscore)
      .Field("all_time_highscore", &GameState::AllTimeHighscore)
      .Field("bomb_boosts", &GameState::BombBoosts)
      .Field("time_boosts", &GameState::TimeBoosts)
      .Field("color_boosts", &GameState::ColorBoosts)
      .Field("hole_boosts", &GameState::BlackHoleBoosts)
      .Field("sort_boosts", &GameState::SuperCubeBoosts);
}

// The "hole" and "sort" keys carry the black hole and super cube boosts, here as in GameState, so
// the two lists must keep the same pairing.
void MergeCall::Describe(JsonFields<MergeCall>& f) {
  f.Base<BackendCall>()
      .Field("level", &MergeCall::CurrentLevel)
      .Field("xp", &MergeCall::CurrentXp)
      .Field("lifes_delta", &MergeCall::LivesDelta)
      .Field("coins_delta", &MergeCall::CoinsDelta)
      .Field("gold_delta", &MergeCall::GoldDelta)
      .Field("rounds_played", &MergeCall::RoundsPlayedDelta)
      .Field("bomb_boosts_delta", &MergeCall::BombBoostsDelta)
      .Field("time_boosts_delta", &MergeCall::TimeBoostsDelta)
      .Field("color_boosts_delta", &MergeCall::ColorBoostsDelta)
      .Field("sort_boosts_delta", &MergeCall::SuperCubeBoostsDelta)
      .Field("hole_boosts_delta", &MergeCall::BlackHoleBoostsDelta)
      .Field("highscore", &MergeCall::WeeklyScore)
      .Field("gt_score", &MergeCall::GtScore)
      .Field("tb_battle_id", &MergeCall::TbBattleId)
      .Field("tb_score", &MergeCall::TbScore)
      .Field("tb_boosts_used", &MergeCall::TbBoostsUsed)
      .Field("tb_rounds_played", &MergeCall::TbRoundsPlayedDelta);
}

void MergeCall::Merge(MergeCall& m) const {
  m.CurrentLevel = std::max(m.CurrentLevel, CurrentLevel);
  // Overwritten, not summed: folding in queue order leaves the last merge call's value. When there
  // is a player, RunMergeCalls replaces both this and the level afterwards.
  m.CurrentXp = CurrentXp;
  Add(m.LivesDelta, LivesDelta);
  Add(m.CoinsDelta, CoinsDelta);
  Add(m.GoldDelta, GoldDelta);
  Add(m.RoundsPlayedDelta, RoundsPlayedDelta);
  Add(m.BombBoostsDelta, BombBoostsDelta);
  Add(m.TimeBoostsDelta, TimeBoostsDelta);
  Add(m.ColorBoostsDelta, ColorBoostsDelta);
  Add(m.SuperCubeBoostsDelta, SuperCubeBoostsDelta);
  Add(m.BlackHoleBoostsDelta, BlackHoleBoostsDelta);
  m.WeeklyScore = std::max(m.WeeklyScore, WeeklyScore);
  m.GtScore = std::max(m.GtScore, GtScore);
  m.TbScore = std::max(m.TbScore, TbScore);
  // A call without a battle must not wipe the id an earlier call has set; otherwise the latest id
  // wins.
  if (TbBattleId && !TbBattleId->empty()) m.TbBattleId = TbBattleId;
  Add(m.TbBoostsUsed, TbBoostsUsed);
  Add(m.TbRoundsPlayedDelta, TbRoundsPlayedDelta);
}

// Looks at net sums, so +5 and -5 coins cancel out and count as no change. Level and experience
// are not tested.
bool MergeCall::IsEmpty() const {
  return LivesDelta == 0 && CoinsDelta == 0 && GoldDelta == 0 && RoundsPlayedDelta == 0 && BombBoostsDelta == 0 &&
         TimeBoostsDelta == 0 && ColorBoostsDelta == 0 && SuperCubeBoostsDelta == 0 && BlackHoleBoostsDelta == 0;
}

// Widens to 64 bits before adding, so the sum of two 32-bit values cannot overflow: 2'147'483'000
// plus 1'000 gives 2'147'484'000, which is cut to 2'147'483'647. The excess is lost, and a later
// negative amount counts down from the limit.
void MergeCall::Add(std::int32_t& field, std::int64_t amount) {
  field = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{field} + amount,
                                                             std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}
