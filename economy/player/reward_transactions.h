#pragma once
// Rewards granted to the player: events, gift links, rewarded videos, store purchases,
// wheel rewards, free boosts and team-battle jackpots. Additions saturate at the 32-bit
// bounds; a 64-bit purchase quantity is narrowed with a check.
#include <cstdint>
#include <map>
#include <string>

#include "economy/player/main_player_model_transaction.h"
#include "economy/records/gift_type.h"
#include "shell/neighbours/rewards_delta.h"
#include "shell/types/reward_type.h"

// Sets (not adds) the stocks named "bomb", "time", "color", "hole", "sort".
class UpdateBoostAfterEventsTransaction : public MainPlayerModelTransaction {
 public:
  explicit UpdateBoostAfterEventsTransaction(std::map<std::string, std::int32_t> boosts) : boosts_(std::move(boosts)) {}
  void Execute(MainPlayer& player) override;

 private:
  std::map<std::string, std::int32_t> boosts_;
};

class RecieptGiftLinkTransaction : public MainPlayerModelTransaction {
 public:
  RecieptGiftLinkTransaction(GiftType type, std::int32_t amount) : type_(type), amount_(amount) {}
  void Execute(MainPlayer& player) override;

 private:
  GiftType type_;
  std::int32_t amount_;
};

// Lives, gold or coins; other kinds only log an error.
class UpdateResourcesTransaction : public MainPlayerModelTransaction {
 public:
  UpdateResourcesTransaction(RewardType type, std::int32_t quantity) : type_(type), quantity_(quantity) {}
  void Execute(MainPlayer& player) override;

 private:
  RewardType type_;
  std::int32_t quantity_;
};

// Lives only; other kinds only log an error.
class UpdateResourcesAfterFbRequestTransaction : public MainPlayerModelTransaction {
 public:
  UpdateResourcesAfterFbRequestTransaction(RewardType type, std::int32_t quantity) : type_(type), quantity_(quantity) {}
  void Execute(MainPlayer& player) override;

 private:
  RewardType type_;
  std::int32_t quantity_;
};

class UpdateResourcesAfterIapTransaction : public MainPlayerModelTransaction {
 public:
  UpdateResourcesAfterIapTransaction(RewardType type, std::int64_t quantity) : type_(type), quantity_(quantity) {}
  void Execute(MainPlayer& player) override;

 private:
  RewardType type_;
  std::int64_t quantity_;
};

class SpinningWheelRewardsTransaction : public MainPlayerModelTransaction {
 public:
  explicit SpinningWheelRewardsTransaction(RewardsDelta delta) : delta_(delta) {}
  void Execute(MainPlayer& player) override;

 private:
  RewardsDelta delta_;
};

// Only the five boost deltas of the record are granted.
class FreeBoostsGrantingTransaction : public MainPlayerModelTransaction {
 public:
  explicit FreeBoostsGrantingTransaction(RewardsDelta delta) : delta_(delta) {}
  void Execute(MainPlayer& player) override;

 private:
  RewardsDelta delta_;
};

class TeamBattleRewardTransaction : public MainPlayerModelTransaction {
 public:
  TeamBattleRewardTransaction(std::int32_t gold, std::int32_t coins) : gold_(gold), coins_(coins) {}
  void Execute(MainPlayer& player) override;

 private:
  std::int32_t gold_;
  std::int32_t coins_;
};
