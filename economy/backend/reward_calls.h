/*
 * Sends reward claims and reads what the server answers. A call with body members takes them in
 * its constructor and lists them in Describe after the base members, and answers are parsed on
 * demand into small records that have key lists of their own. The gift answer holds its status as
 * an enum, read by the words of the table that follows the class, and its amount as text.
 * Fyber2Call can also be rebuilt from JSON text.
 */
#pragma once
// The calls that grant rewards: an event's claim, the daily wheels, gift links and the
// rewarded-video settlement.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "economy/backend/backend_call.h"
#include "economy/records/gift_type.h"
#include "engine/runtime/enum_table.h"

class ClaimEventCall final : public BackendCallOf<ClaimEventCall> {
 public:
  struct ClaimEventResponse {
    std::string Message;
    static void Describe(JsonFields<ClaimEventResponse>& f) { f.Field("message", &ClaimEventResponse::Message); }
  };
  ClaimEventCall() = default;
  explicit ClaimEventCall(std::optional<std::string> id) : Id(std::move(id)) {}
  std::optional<std::string> Id;
  // The path is the same whatever the id is; the id travels in the body.
  std::string BasePath() const override { return "/events/tutorial"; }
  std::string ClassName() const override { return "ClaimEventCall"; }
  ClaimEventResponse ParseResponse() const { return ParseWhole<ClaimEventResponse>(); }
  static void Describe(JsonFields<ClaimEventCall>& f) { f.Base<BackendCall>().Field("id", &ClaimEventCall::Id); }
};

struct DailySpinSetupResponse {
  struct Jackpot {
    // A number and not a flag, so compare it with 0 rather than treating it as true or false in
    // JSON.
    std::int32_t Won = 0;
    std::int32_t Level = 0;
    static void Describe(JsonFields<Jackpot>& f);
  };
  struct Wheel {
    // The struct keyword lets the member share the name of its type. It finds the Jackpot declared
    // before Wheel, so that declaration has to stay first.
    struct Jackpot Jackpot;
    std::int32_t FreeSpins = 0;
    static void Describe(JsonFields<Wheel>& f);
  };
  // Both wheels have the same shape, so each has a jackpot and free spins of its own.
  Wheel Wood;
  Wheel Diamond;
  static void Describe(JsonFields<DailySpinSetupResponse>& f);
};

class DailySpinSetupCall final : public BackendCallOf<DailySpinSetupCall> {
 public:
  using BackendResponse = DailySpinSetupResponse;
  std::string BasePath() const override { return "/daily_spin/setup"; }
  std::string ClassName() const override { return "DailySpinSetupCall"; }
  BackendResponse ParseResponse() const { return ParseWhole<BackendResponse>(); }
  static void Describe(JsonFields<DailySpinSetupCall>& f) { f.Base<BackendCall>(); }
};

class ClaimFacebookGiftCall final : public BackendCallOf<ClaimFacebookGiftCall> {
 public:
  // A new status also needs a word in the table after the class, or an answer that uses it cannot
  // be read.
  enum class Status : int { Accepted = 0, NotAvailable = 1, AlreadyAccepted = 2 };
  using GiftType = ::GiftType;

  // An unknown status or gift type fails the whole answer.
  struct ClaimFacebookGiftCallResponse {
    // Accepted and Life are the defaults, so a response that never went through a parse already
    // looks like an accepted gift of a life.
    Status ClaimStatus = Status::Accepted;
    GiftType Type = GiftType::Life;
    // Kept as received. The conversion is left to Amount, so a text that is not a number does not
    // fail the answer the way an unknown status does.
    std::string AmountAsString;
    // The amount as a 32-bit decimal number; 0 when it is not one.
    std::int32_t Amount() const;
    static void Describe(JsonFields<ClaimFacebookGiftCallResponse>& f);
  };

  ClaimFacebookGiftCall() = default;
  // None when made without a link.
  explicit ClaimFacebookGiftCall(std::optional<std::string> hash) : Hash(std::move(hash)) {}
  std::optional<std::string> Hash;
  std::string BasePath() const override { return "/gift_links/gift_link"; }
  std::string ClassName() const override { return "ClaimFacebookGiftCall"; }
  ClaimFacebookGiftCallResponse ParseResponse() const { return ParseWhole<ClaimFacebookGiftCallResponse>(); }
  static ClaimFacebookGiftCallResponse ParseResponse(const ClaimFacebookGiftCall* call) {
    return BackendParse::Response(call);
  }
  static ClaimFacebookGiftCallResponse ParseResponseFromString(std::string_view json) {
    return BackendParse::FromString<ClaimFacebookGiftCallResponse>(json);
  }
  static void Describe(JsonFields<ClaimFacebookGiftCall>& f) {
    f.Base<BackendCall>().Field("hash", &ClaimFacebookGiftCall::Hash);
  }
};

// Pairs each status with its wire word, so "not_available" in an answer becomes NotAvailable. It
// names the nested enum and therefore has to follow the class.
GAME_ENUM(ClaimFacebookGiftCall::Status, GAME_ENUM_WIRE(Accepted, "accepted"),
          GAME_ENUM_WIRE(NotAvailable, "not_available"), GAME_ENUM_WIRE(AlreadyAccepted, "already_accepted"))

// The rewarded-video settlement. 400: the transaction id was settled before.
class Fyber2Call final : public BackendCallOf<Fyber2Call> {
 public:
  static constexpr std::int64_t AlreadySettledStatus = 400;
  struct FyberResponse {
    std::string ResponseMessage;
    static void Describe(JsonFields<FyberResponse>& f) { f.Field("response", &FyberResponse::ResponseMessage); }
  };
  Fyber2Call() = default;
  // Both arguments are taken by value and then moved, so a caller that passes a named map keeps
  // its own copy.
  Fyber2Call(std::optional<std::string> transactionId, std::map<std::string, std::int32_t> rewards)
      : TransactionId(std::move(transactionId)), Rewards(std::move(rewards)) {}
  // A call read from JSON text (its body members); malformed text fails.
  static Fyber2Call FromJson(std::string_view json);

  std::optional<std::string> TransactionId;
  // A std::map holds each reward key once and in sorted order, so two calls with the same rewards
  // hold them alike.
  std::map<std::string, std::int32_t> Rewards;
  std::string BasePath() const override { return "/fyber2"; }
  std::string ClassName() const override { return "Fyber2Call"; }
  FyberResponse ParseResponse() const { return ParseWhole<FyberResponse>(); }
  // FromJson reads through this same list, so renaming a key changes what is sent and what can be
  // read back.
  static void Describe(JsonFields<Fyber2Call>& f) {
    f.Base<BackendCall>().Field("transaction_id", &Fyber2Call::TransactionId).Field("rewards", &Fyber2Call::Rewards);
  }
};
