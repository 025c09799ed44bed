/*
 * Turns game actions into analytics events: the Track methods collect their values in a
 * ParameterMap and hand it to Tracking::Track under a short event name. Spins, resource gains,
 * rewards and jackpot claims all pass through TrackInc, so they share one "inc" event shape. The
 * only state kept here is the device culture, which ProgressText reads for its decimal separator.
 * Round ids are fetched from the round tracker at the moment of the call.
 */
#include "telemetry/game_tracking/tracking_calls.h"

#include <charconv>

#include "engine/runtime/enum_table.h"
#include "telemetry/tracking/round_tracker.h"
#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::Tracking;

namespace {
// Changes only the ASCII letters A to Z, so the result does not depend on the process locale and
// bytes of multi-byte characters pass through untouched.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

template <class E>
std::string LowerName(E value) {
  return Lower(engine::EnumName(value));
}

// The culture is read from the engine on first use and then kept. Returning a reference lets
// SetDeviceCulture replace that one shared value.
engine::CultureInfo& DeviceCulture() {
  static engine::CultureInfo culture = engine::CultureInfo::CurrentCulture();
  return culture;
}

void TrackInc(const std::string& category, const std::string& source, const std::string& currency,
              std::int32_t quantity, const std::string& transactionId) {
  ParameterMap data;
  data.Set("category", category);
  data.Set("isource", source);
  // Lowering the currency here covers both kinds of caller, those with free text and those with an
  // enumeration name. Category, source and transaction id go out exactly as given.
  data.Set("currency", Lower(currency));
  data.Set("quantity", quantity);
  data.Set("tid", transactionId);
  Tracking::Track("inc", std::move(data));
}
}  // namespace

void TrackingCalls::SetDeviceCulture(engine::CultureInfo culture) { DeviceCulture() = std::move(culture); }

std::string TrackingCalls::ProgressText(double progress) {
  char buffer[64];
  // Without a format argument to_chars writes the shortest text that reads back as the same
  // double, with '.' as separator whatever the locale: 0.25 gives "0.25".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, progress);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  // The culture's decimal separator, as its fixed-point text of one half shows it.
  const std::string half = DeviceCulture().FormatNumber(0.5, "F1");
  // A culture that writes one half as "0,5" yields three bytes, so the middle one is the separator
  // and 0.25 becomes "0,25". Text of any other length, such as one with a multi-byte separator,
  // falls back to '.'.
  const char separator = half.size() == 3 ? half[1] : '.';
  for (char& c : text)
    if (c == '.') c = separator;
  return Lower(text);
}

std::string TrackingCalls::CurrentRoundId() {
  // With tracking disabled the round tracker is not touched and the id is empty.
  return Tracking::IsDisabled() ? std::string() : Tracking::roundTracker().PersistentRoundData().data().roundId;
}

void TrackingCalls::TrackRequestSend(LifeRequestType type, const std::vector<std::string>& recipientIds) {
  // Any type other than the two tested gets the last name, so a new enumeration value would be
  // reported as "hsl_rqs_lives" until it has its own case.
  const char* name = type == LifeRequestType::SendResponseLife ? "response_rqs_lives"
                     : type == LifeRequestType::AskForLife     ? "inbox_rqs_lives"
                                                               : "hsl_rqs_lives";
  std::string ids;
  // The comma goes before each id except the first: "a" and "b" give "a,b", and an empty list
  // gives an empty string with "num_sent" as "0".
  for (std::size_t i = 0; i < recipientIds.size(); ++i) ids += (i ? "," : "") + recipientIds[i];
  ParameterMap data;
  data.Set("type", std::string(name));
  data.Set("user_ids", ids);
  data.Set("num_sent", std::to_string(recipientIds.size()));
  Tracking::Track("rqs", std::move(data));
}

void TrackingCalls::TrackSpend(const std::string& itemType, const std::string& itemId, std::int32_t quantity,
                               ResourceType currency, std::int32_t price) {
  ParameterMap data;
  data.Set("itype", Lower(itemType));
  data.Set("itemid", Lower(itemId));
  data.Set("qt", quantity);
  data.Set("currency", LowerName(currency));
  data.Set("price", price);
  Tracking::Track("spend", std::move(data));
}

void TrackingCalls::TrackSpin(const RewardsDelta& rewards, const std::string& wheelTypeName) {
  const std::string tid = Lower(wheelTypeName);
  // One "inc" event per entry of the delta, all with the lowered wheel type as transaction id; an
  // empty delta sends nothing.
  for (const auto& [key, amount] : rewards.ToDictionary()) TrackInc("reward", "spinner", key, amount, tid);
}

void TrackingCalls::TrackMission(const std::string& action, const TrackedMission* mission) {
  ParameterMap data{{"action", action}};
  if (mission) {
    data.Set("id", mission->id);
    data.Set("progress", ProgressText(mission->progress));
    data.Set("kind", Lower(mission->kind));
    data.Set("goal", std::to_string(mission->goal));
    data.Set("type", LowerName(mission->type));
  } else {
    // Without a mission the event still goes out with the same five keys, each holding the text
    // "NULL", so its set of parameters does not vary.
    for (const char* key : {"id", "progress", "kind", "goal", "type"}) data.Set(key, std::string("NULL"));
  }
  Tracking::Track("mission", std::move(data));
}

void TrackingCalls::TrackResourceIncrease(const std::string& category, const std::string& source,
                                          const std::string& resourceName, std::int32_t quantity,
                                          const std::string& transactionId) {
  TrackInc(category, source, resourceName, quantity, transactionId);
}

void TrackingCalls::TrackResourceIncrease(const std::string& category, const std::string& source,
                                          ResourceType resource, std::int32_t quantity,
                                          const std::string& transactionId) {
  TrackInc(category, source, std::string(engine::EnumName(resource)), quantity, transactionId);
}

void TrackingCalls::TrackGtEot(const std::vector<TrackedReward>* rewards) {
  if (!rewards) return;
  for (const auto& reward : *rewards) {
    // An entry without a type has no currency name to report and is skipped; amounts are not
    // filtered, so a zero is sent too.
    if (!reward.type) continue;
    TrackInc("gt", "eot", std::string(engine::EnumName(*reward.type)), reward.amount, CurrentRoundId());
  }
}

void TrackingCalls::TrackTbEotClaim(const std::optional<TrackedJackpot>& jackpot) {
  if (!jackpot) return;
  // Coins and gold are separate events, coins first, and only positive amounts count: 50 coins and
  // 0 gold send one event.
  if (jackpot->coins > 0) TrackInc("tb", "eot", "coins", jackpot->coins, CurrentRoundId());
  if (jackpot->gold > 0) TrackInc("tb", "eot", "gold", jackpot->gold, CurrentRoundId());
}

void TrackingCalls::TrackBoostUsage(BoostBaseType type) {
  Tracking::Track("boost", ParameterMap{{"type", LowerName(type)}});
}
