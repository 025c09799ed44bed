#pragma once
// The calls that buy, spend and settle the player's resources and account.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/backend/backend_call.h"
#include "economy/records/purchase_game_states.h"
#include "engine/runtime/date_time.h"
#include "shell/types/boost_base_type.h"
#include "shell/types/regular_event_type.h"
#include "shell/types/resource_type.h"

// 400: the server holds too few resources for the purchase.
class BuyBoostCall final : public BackendCallOf<BuyBoostCall> {
 public:
  using GameState = BuyBoostGameState;
  static constexpr std::int64_t NotEnoughResourcesStatus = 400;
  BuyBoostCall() = default;
  // ArgumentOutOfRangeException ("boostBaseType") for a kind that cannot be bought.
  BuyBoostCall(BoostBaseType boostBaseType, std::int32_t price, ResourceType currency);

  std::string ItemType;
  std::string Packet = "single_buy";

  std::string BasePath() const override { return "/game/buy_boost"; }
  std::string ClassName() const override { return "BuyBoostCall"; }
  bool IsMergeable() const override { return true; }
  // A purchase read back from the store adds its unit; its price was not stored.
  void Merge(MergeCall& merge) const override;
  // The answer's "gamestate" (an answer without one gives the defaults).
  GameState ParseResponse() const { return ParseMember<GameState>("gamestate"); }
  static void Describe(JsonFields<BuyBoostCall>& f);

 private:
  std::optional<std::int32_t> price_;
  ResourceType currency_ = ResourceType::None;
};

// 400: the server holds too few resources for the purchase.
class BuyLifeCall final : public BackendCallOf<BuyLifeCall> {
 public:
  using GameState = BuyLifeGameState;
  static constexpr std::int64_t NotEnoughResourcesStatus = 400;
  BuyLifeCall() = default;
  BuyLifeCall(std::int32_t goldSpent, std::int32_t livesBought) : CashSpent(goldSpent), AmountBought(livesBought) {}
  std::int32_t CashSpent = 0;
  std::int32_t AmountBought = 0;
  std::string BasePath() const override { return "/game/use_currency"; }
  std::string ClassName() const override { return "BuyLifeCall"; }
  bool IsMergeable() const override { return true; }
  void Merge(MergeCall& merge) const override;
  GameState ParseResponse() const { return ParseMember<GameState>("gamestate"); }
  static void Describe(JsonFields<BuyLifeCall>& f) {
    f.Base<BackendCall>()
        .Field("cash_spent", &BuyLifeCall::CashSpent)
        .Field("amount_bought", &BuyLifeCall::AmountBought);
  }
};

// 400: the server holds too few resources for the payment.
class MissionCurrencySpendCall final : public BackendCallOf<MissionCurrencySpendCall> {
 public:
  static constexpr std::int64_t NotEnoughResourcesStatus = 400;
  MissionCurrencySpendCall() = default;
  // ArgumentOutOfRangeException ("currency") unless Coins or Gold.
  MissionCurrencySpendCall(ResourceType currency, std::int32_t amount);
  std::string Currency;
  std::int32_t Amount = 0;
  std::string BasePath() const override { return "/currency/spend"; }
  std::string ClassName() const override { return "MissionCurrencySpendCall"; }
  bool IsMergeable() const override { return true; }
  void Merge(MergeCall& merge) const override;
  static void Describe(JsonFields<MissionCurrencySpendCall>& f) {
    f.Base<BackendCall>()
        .Field("currency", &MissionCurrencySpendCall::Currency)
        .Field("amount", &MissionCurrencySpendCall::Amount);
  }
};

// 400: the server could not merge the device's user into the social user.
class MergeUserCall final : public BackendCallOf<MergeUserCall> {
 public:
  static constexpr std::int64_t MergeRefusedStatus = 400;
  struct GameState {
    std::int32_t CurrentLevel = 0;
    std::int32_t CurrentLives = 0;
    std::int32_t CurrentXp = 0;
    std::int32_t CurrentCoins = 0;
    std::int32_t CurrentGold = 0;
    std::int32_t WeekHighscore = 0;
    std::int32_t AllTimeHighscore = 0;
    std::int32_t BombBoosts = 0;
    std::int32_t TimeBoosts = 0;
    static void Describe(JsonFields<GameState>& f);
  };
  MergeUserCall() = default;
  explicit MergeUserCall(std::optional<std::string> localUserId) : LocalUserId(std::move(localUserId)) {}
  std::optional<std::string> LocalUserId;
  std::string BasePath() const override { return "/ios/merge_accounts"; }
  std::string ClassName() const override { return "MergeUserCall"; }
  GameState ParseResponse() const { return ParseMember<GameState>("gamestate"); }
  static void Describe(JsonFields<MergeUserCall>& f) {
    f.Base<BackendCall>().Field("local_user_id", &MergeUserCall::LocalUserId);
  }
};

class TermsCall final : public BackendCallOf<TermsCall> {
 public:
  TermsCall() = default;
  TermsCall(std::optional<std::string> secret, std::int64_t version) : Secret(std::move(secret)), Version(version) {}
  std::optional<std::string> Secret;
  std::int64_t Version = 0;
  std::string BasePath() const override { return "/terms"; }
  std::string ClassName() const override { return "TermsCall"; }
  bool IsMergeable() const override { return true; }
  static void Describe(JsonFields<TermsCall>& f) {
    f.Base<BackendCall>().Field("secret", &TermsCall::Secret).Field("version", &TermsCall::Version);
  }
};

class PayingUserCall final : public BackendCallOf<PayingUserCall> {
 public:
  static constexpr const char* PayingUserParseError = "Response cannot be parsed. Error has been found!";
  struct PayingUserResponse {
    bool IsPayingUser = false;
    // The last payment as 100-nanosecond ticks (read by the paying-user transaction).
    std::optional<std::int64_t> LastTransactionTimestamp;
    static void Describe(JsonFields<PayingUserResponse>& f) {
      f.Field("result", &PayingUserResponse::IsPayingUser)
          .Field("last_transaction_in", &PayingUserResponse::LastTransactionTimestamp);
    }
  };
  std::string BasePath() const override { return "/transactions/paying_user"; }
  std::string ClassName() const override { return "PayingUserCall"; }
  PayingUserResponse ParseResponse() const { return ParseWhole<PayingUserResponse>(PayingUserParseError); }
  static PayingUserResponse ParseResponse(const PayingUserCall* call) { return BackendParse::Response(call); }
  static PayingUserResponse ParsePromotionResponseFromString(std::string_view json) {
    return BackendParse::FromString<PayingUserResponse>(json);
  }
  static void Describe(JsonFields<PayingUserCall>& f) { f.Base<BackendCall>(); }
};

// A timed event as the server lists it.
struct EventResponse {
  struct EventRewardsResponse {
    std::map<std::string, std::int32_t> Rewards;
    bool Claimed = false;
    static void Describe(JsonFields<EventRewardsResponse>& f);
  };
  std::string Id;
  engine::DateTime StartsAt;
  engine::DateTime EndsAt;
  RegularEventType Type = RegularEventType::DoubleXp;  // by wire name ("double_xp", ...)
  std::string Client;
  std::int32_t MinLevel = 0;
  std::string iOSMinVersion;
  EventRewardsResponse Tutorial;
  static void Describe(JsonFields<EventResponse>& f);
};

// Mergeable, adding nothing: offline it is absorbed and dropped.
class EventsCall final : public BackendCallOf<EventsCall> {
 public:
  using EventResponse = ::EventResponse;
  using EventRewardsResponse = ::EventResponse::EventRewardsResponse;
  std::string BasePath() const override { return "/events"; }
  std::string ClassName() const override { return "EventsCall"; }
  bool IsMergeable() const override { return true; }
  // The answer's "events" (an answer without them gives no events); an unknown event
  // type fails the whole answer.
  std::vector<EventResponse> ParseResponse() const;
  static void Describe(JsonFields<EventsCall>& f) { f.Base<BackendCall>(); }
};
