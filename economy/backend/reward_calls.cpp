/*
 * Ties the reward records to their JSON keys and turns gift words and amounts into typed values.
 * While a gift answer is read, the status goes through its enum's own table and the type through
 * the list from GiftWireNames, but the amount stays text until Amount parses it.
 */
#include "economy/backend/reward_calls.h"

#include "economy/backend/wire_enum_converter.h"
#include "engine/runtime/int_parse.h"

namespace {
// Walks the enum's table, so a gift type added there is covered here as long as
// GiftTypes::WireName knows its word.
WireEnumConverter<GiftType>::Names GiftWireNames() {
  WireEnumConverter<GiftType>::Names names;
  for (GiftType type : engine::EnumValues<GiftType>()) names.emplace_back(type, GiftTypes::WireName(type));
  return names;
}
}  // namespace

void DailySpinSetupResponse::Jackpot::Describe(JsonFields<Jackpot>& f) {
  f.Field("won", &Jackpot::Won).Field("level", &Jackpot::Level);
}

void DailySpinSetupResponse::Wheel::Describe(JsonFields<Wheel>& f) {
  f.Field("jackpot", &Wheel::Jackpot).Field("free_spins", &Wheel::FreeSpins);
}

void DailySpinSetupResponse::Describe(JsonFields<DailySpinSetupResponse>& f) {
  f.Field("wood", &DailySpinSetupResponse::Wood).Field("diamond", &DailySpinSetupResponse::Diamond);
}

std::int32_t ClaimFacebookGiftCall::ClaimFacebookGiftCallResponse::Amount() const {
  // Parsed anew on each call. "25" gives 25, but "abc" and 2147483648 both give 0, so a 0 does not
  // prove that the server sent one.
  return engine::ParseInt32OrNone(AmountAsString).value_or(0);
}

void ClaimFacebookGiftCall::ClaimFacebookGiftCallResponse::Describe(JsonFields<ClaimFacebookGiftCallResponse>& f) {
  using R = ClaimFacebookGiftCallResponse;
  f.Field("status", &R::ClaimStatus, UseConverter<WireEnumConverter<Status>>())
      .Field("type", &R::Type, UseConverter<WireEnumConverter<GiftType>>(GiftWireNames()))
      .Field("amount", &R::AmountAsString);
}

Fyber2Call Fyber2Call::FromJson(std::string_view json) { return JSON::Deserialize<Fyber2Call>(json); }
