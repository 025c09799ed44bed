#pragma once
// Services bound by the start-up that the shell initialises and the economy reports to:
// the tournament spend counters and the payment funnel (telemetry). Bound under these
// classes; that layer derives the real ones.
// On their own they do nothing.
#include <cstdint>
#include <map>
#include <optional>

#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/resource_type.h"
#include "shell/types/tournament_mode.h"

// The spend counters per tournament mode: rounds played, gold and coins spent on boosts (a
// pair for the round event and a pair for the tournament's end, always equal) and boosts
// used, since the last end of a tournament.
class TournamentTracking {
 public:
  virtual ~TournamentTracking() = default;
  virtual void Initialize() {}
  virtual void AddSpentBoost(BoostBaseType /*boost*/, TournamentMode /*mode*/) {}
  // Coins and gold are counted; other types only save.
  virtual void AddSpentCurrency(ResourceType /*currency*/, TournamentMode /*mode*/, std::int32_t /*amount*/) {}
  virtual void IncrementRoundsPlayed(TournamentMode /*mode*/) {}
  // The mode's boost counts (the five boost kinds, 0 when none was used).
  virtual std::map<BoostBaseType, std::int32_t> GetSpentBoostsTournament(TournamentMode /*mode*/) const {
    return ZeroBoosts();
  }
  // Gold reads the gold sum, every other type the coins sum.
  virtual std::int32_t GetSpentCurrencyRound(ResourceType /*currency*/, TournamentMode /*mode*/) const { return 0; }
  virtual std::int32_t GetSpentCurrencyTournament(ResourceType /*currency*/, TournamentMode /*mode*/) const {
    return 0;
  }
  virtual std::int32_t GetRoundsPlayed(TournamentMode /*mode*/) const { return 0; }
  // Clears every mode's counters in memory; the store is rewritten at the next change.
  virtual void ResetAll() {}
  virtual void Save() {}

  static std::map<BoostBaseType, std::int32_t> ZeroBoosts() {
    return {{BoostBaseType::MysticBomb, 0}, {BoostBaseType::TimeBonus, 0}, {BoostBaseType::ColorSplash, 0},
            {BoostBaseType::BlackHole, 0}, {BoostBaseType::SuperCube, 0}};
  }
};

// The purchase flow a player entered, and the steps tracked on the way.
enum class PaymentFlow : int { Unknown = 0, Gold = 1, Coins = 2, LevelUpOffer = 3, Sale = 4 };
enum class PaymentStep : int { OpenShop = 0, BuyClicked = 1, StorePurchaseCancelled = 2 };

// The store payment funnel: one "payment_details" event per step, always naming the
// current flow; nothing is sent without one.
class PaymentTrackingCalls {
 public:
  static constexpr const char* PrefStoreKey = "PaymentTrackingCallsPrefsKey";

  virtual ~PaymentTrackingCalls() = default;
  virtual void Initialize() {}
  // Makes the flow the current one (saved), then sends its "openshop" step.
  virtual void TrackOpen(PaymentFlow /*flow*/) {}
  virtual void TrackBuyPressed() {}
  // The current flow's "cancelled" step; the flow is cleared.
  virtual void TrackCancelled() {}
  virtual void SetCurrentPaymentFlow(std::optional<PaymentFlow> /*flow*/) {}
};


GAME_ENUM(PaymentFlow, GAME_ENUM_VALUE(Unknown), GAME_ENUM_VALUE(Gold), GAME_ENUM_VALUE(Coins),
          GAME_ENUM_VALUE(LevelUpOffer), GAME_ENUM_VALUE(Sale))
GAME_ENUM(PaymentStep, GAME_ENUM_VALUE(OpenShop), GAME_ENUM_VALUE(BuyClicked), GAME_ENUM_VALUE(StorePurchaseCancelled))
GAME_TYPE_NAME(TournamentTracking, "TournamentTracking")
GAME_TYPE_NAME(PaymentTrackingCalls, "PaymentTrackingCalls")
