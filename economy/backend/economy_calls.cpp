/*
 * Implements the purchase, spending, account and event calls: how their fields map to JSON, and
 * what the mergeable ones add to a merge call. Merging turns each purchase into signed deltas,
 * units gained as positive amounts and currency paid as negative ones. Calls may have been read
 * back from the store, so Merge works from the stored fields and treats anything else as possibly
 * absent.
 */
#include "economy/backend/economy_calls.h"

#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/wire_enum_converter.h"
#include "engine/runtime/exceptions.h"

BuyBoostCall::BuyBoostCall(BoostBaseType boostBaseType, std::int32_t price, ResourceType currency)
    : price_(price), currency_(currency) {
  // Throwing here means no call object ever exists for a boost without a wire word.
  auto word = BaseStartOfRoundCall::WireWord(boostBaseType);
  if (!word)
    throw engine::ArgumentOutOfRangeException(
        "boostBaseType", "Specified argument was out of the range of valid values. (Parameter 'boostBaseType')\n"
                         "Actual value was " + std::string(engine::EnumName(boostBaseType)) + ".");
  ItemType = *word;
}

// price_ and currency_ are left out, so neither is sent nor survives storing.
void BuyBoostCall::Describe(JsonFields<BuyBoostCall>& f) {
  f.Base<BackendCall>().Field("item_type", &BuyBoostCall::ItemType).Field("packet", &BuyBoostCall::Packet);
}

void BuyBoostCall::Merge(MergeCall& m) const {
  // Only the wire word is stored, so the kind is recovered from it. An unknown word becomes Lucky,
  // which falls to the default and adds no unit.
  switch (BaseStartOfRoundCall::BaseOfWireWord(ItemType).value_or(BoostBaseType::Lucky)) {
    case BoostBaseType::MysticBomb: MergeCall::Add(m.BombBoostsDelta, 1); break;
    case BoostBaseType::TimeBonus: MergeCall::Add(m.TimeBoostsDelta, 1); break;
    case BoostBaseType::ColorSplash: MergeCall::Add(m.ColorBoostsDelta, 1); break;
    case BoostBaseType::BlackHole: MergeCall::Add(m.BlackHoleBoostsDelta, 1); break;
    case BoostBaseType::SuperCube: MergeCall::Add(m.SuperCubeBoostsDelta, 1); break;
    default: break;
  }
  // The price is empty on a call built by the default constructor, as when it is read back; the
  // unit above still counts.
  if (!price_) return;
  // Widened before negating, since the lowest 32-bit value has no positive counterpart. A price of
  // 50 gold adds -50.
  if (currency_ == ResourceType::Gold) MergeCall::Add(m.GoldDelta, -std::int64_t{*price_});
  else if (currency_ == ResourceType::Coins) MergeCall::Add(m.CoinsDelta, -std::int64_t{*price_});
}

// Both amounts are stored fields, so this gives the same deltas before and after a restart.
void BuyLifeCall::Merge(MergeCall& m) const {
  MergeCall::Add(m.LivesDelta, AmountBought);
  MergeCall::Add(m.GoldDelta, -std::int64_t{CashSpent});
}

// The currency is kept as its wire word, which Merge compares later; the two spellings have to
// agree.
MissionCurrencySpendCall::MissionCurrencySpendCall(ResourceType currency, std::int32_t amount) : Amount(amount) {
  if (currency == ResourceType::Coins) Currency = "coins";
  else if (currency == ResourceType::Gold) Currency = "gold";
  else throw engine::ArgumentOutOfRangeException("currency");
}

// A word other than these two, such as the empty one of a default-built call, adds nothing.
void MissionCurrencySpendCall::Merge(MergeCall& m) const {
  if (Currency == "gold") MergeCall::Add(m.GoldDelta, -std::int64_t{Amount});
  else if (Currency == "coins") MergeCall::Add(m.CoinsDelta, -std::int64_t{Amount});
}

// The keys are wire names and differ from the members, "lifes" for one, so renaming a member must
// not change its key.
void MergeUserCall::GameState::Describe(JsonFields<GameState>& f) {
  f.Field("level", &GameState::CurrentLevel)
      .Field("lifes", &GameState::CurrentLives)
      .Field("xp", &GameState::CurrentXp)
      .Field("coins", &GameState::CurrentCoins)
      .Field("gold", &GameState::CurrentGold)
      .Field("week_highscore", &GameState::WeekHighscore)
      .Field("all_time_highscore", &GameState::AllTimeHighscore)
      .Field("bomb_boosts", &GameState::BombBoosts)
      .Field("time_boosts", &GameState::TimeBoosts);
}

namespace {
// The wire names cannot be derived from the enum names: EmpoweredHoleBinary is "empowered_hole1".
// A new event type needs an entry here to be readable.
const WireEnumConverter<RegularEventType>::Names& EventWireNames() {
  static const WireEnumConverter<RegularEventType>::Names names = {
      {RegularEventType::DoubleXp, "double_xp"},
      {RegularEventType::DoubleCoins, "double_coins"},
      {RegularEventType::TripleXp, "triple_xp"},
      {RegularEventType::EmpoweredColor, "empowered_color"},
      {RegularEventType::EmpoweredHoleBinary, "empowered_hole1"},
      {RegularEventType::EmpoweredHoleSuperNova, "empowered_hole2"},
      {RegularEventType::EmpoweredCube, "empowered_cube"},
      {RegularEventType::EmpoweredFire, "empowered_fire"},
      {RegularEventType::EmpoweredPlasma, "empowered_plasma"},
      {RegularEventType::MoreLuckyGems, "more_lucky_gems"},
      {RegularEventType::LaserDiamond, "laser_diamond"},
  };
  return names;
}
}  // namespace

void EventResponse::EventRewardsResponse::Describe(JsonFields<EventRewardsResponse>& f) {
  f.Field("rewards", &EventRewardsResponse::Rewards).Field("claimed", &EventRewardsResponse::Claimed);
}

void EventResponse::Describe(JsonFields<EventResponse>& f) {
  f.Field("id", &EventResponse::Id)
      .Field("starts_at", &EventResponse::StartsAt)
      .Field("ends_at", &EventResponse::EndsAt)
      .Field("type", &EventResponse::Type, UseConverter<WireEnumConverter<RegularEventType>>(EventWireNames()))
      .Field("client", &EventResponse::Client)
      .Field("min_level", &EventResponse::MinLevel)
      .Field("ios_min_version", &EventResponse::iOSMinVersion)
      .Field("tutorial", &EventResponse::Tutorial);
}

// RequireSuccess has to come first, because JsonObject is null without a usable answer and the
// next line dereferences it.
std::vector<EventResponse> EventsCall::ParseResponse() const {
  RequireSuccess(ParseErrorMessage);
  JSONNode* events = Response().JsonObject->GetNode("events");
  // A missing "events" and an explicit null are treated alike.
  if (!events || events->IsNull()) return {};
  // The node is written back to text and read again, so EventResponse::Describe does the mapping,
  // event type names included.
  return JSON::Deserialize<std::vector<EventResponse>>(JSON::Serialize(*events));
}
