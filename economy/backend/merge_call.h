#pragma once
// The one call that carries every offline change: summed deltas, the best scores and
// the player's level and experience when it was built.
#include <cstdint>
#include <optional>
#include <string>

#include "economy/backend/backend_call.h"

class MergeCall final : public BackendCallOf<MergeCall> {
 public:
  // The answer's "gamestate"; members the answer lacks stay none, so that applying it
  // never zeroes a value the server did not send.
  struct GameState {
    std::optional<std::int32_t> CurrentLevel;
    std::optional<std::int32_t> CurrentLives;
    std::optional<std::int64_t> CurrentXp;
    std::optional<std::int32_t> CurrentCoins;
    std::optional<std::int32_t> CurrentGold;
    std::optional<std::int32_t> WeekHighscore;
    std::optional<std::int32_t> AllTimeHighscore;
    std::optional<std::int32_t> BombBoosts;
    std::optional<std::int32_t> TimeBoosts;
    std::optional<std::int32_t> ColorBoosts;
    std::optional<std::int32_t> BlackHoleBoosts;
    std::optional<std::int32_t> SuperCubeBoosts;
    static void Describe(JsonFields<GameState>& f);
  };

  std::int32_t CurrentLevel = 0;
  std::int64_t CurrentXp = 0;
  std::int32_t LivesDelta = 0;
  std::int32_t CoinsDelta = 0;
  std::int32_t GoldDelta = 0;
  std::int32_t RoundsPlayedDelta = 0;
  std::int32_t BombBoostsDelta = 0;
  std::int32_t TimeBoostsDelta = 0;
  std::int32_t ColorBoostsDelta = 0;
  std::int32_t SuperCubeBoostsDelta = 0;
  std::int32_t BlackHoleBoostsDelta = 0;
  std::int32_t WeeklyScore = 0;
  std::int32_t GtScore = 0;
  std::optional<std::string> TbBattleId;
  std::int32_t TbScore = 0;
  std::int32_t TbBoostsUsed = 0;
  std::int32_t TbRoundsPlayedDelta = 0;

  std::string BasePath() const override { return "/ios/merge_gamestate"; }
  std::string ClassName() const override { return "MergeCall"; }
  bool IsMergeable() const override { return true; }
  // An older merge call folded into a newer one.
  void Merge(MergeCall& merge) const override;

  // field + amount, held inside the 32-bit range (stored or hostile values never overflow).
  static void Add(std::int32_t& field, std::int64_t amount);

  // No change of lives, currencies, rounds or boost stocks.
  bool IsEmpty() const;
  GameState ParseResponse() const { return ParseMember<GameState>("gamestate"); }

  static void Describe(JsonFields<MergeCall>& f);
};
