/*
 * Carries life requests between friends to the server in three steps. PrepareItemCall sends an
 * action with its recipients and gets back an array of digest records, SentItemCall sends two
 * lists split by action, and AcceptItemCall sends received requests and gets back the accepted
 * ones together with further digest records. FbData serves the first and the last answer, so a
 * change to its keys touches both.
 */
#pragma once
// The calls behind life requests between friends: prepare a request, report it sent,
// accept received ones.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/backend_call.h"
#include "engine/runtime/enum_table.h"

// SentItemCall repeats the two words of this table as literal keys, so a renamed word has to be
// changed there as well.
enum class RequestAction : int { SendLife = 0, AskLife = 1 };
GAME_ENUM(RequestAction, GAME_ENUM_WIRE(SendLife, "send_life"), GAME_ENUM_WIRE(AskLife, "ask_life"))

class PrepareItemCall final : public BackendCallOf<PrepareItemCall> {
 public:
  struct FbData {
    std::string Digest;
    std::vector<std::string> Recipients;
    static void Describe(JsonFields<FbData>& f) {
      f.Field("digest", &FbData::Digest).Field("recipients", &FbData::Recipients);
    }
  };
  PrepareItemCall() = default;
  // The type is written ::RequestAction because inside the class the plain name means the member.
  PrepareItemCall(::RequestAction action, std::vector<std::string> recipients)
      : RequestAction(action), Recipients(std::move(recipients)) {}
  ::RequestAction RequestAction = ::RequestAction::SendLife;
  std::vector<std::string> Recipients;
  std::string BasePath() const override { return "/requests/prepare"; }
  std::string ClassName() const override { return "PrepareItemCall"; }
  // The whole answer is an array; an object fails.
  std::vector<FbData> ParseResponse() const { return ParseWhole<std::vector<FbData>>(); }
  static void Describe(JsonFields<PrepareItemCall>& f);
};

class SentItemCall final : public BackendCallOf<SentItemCall> {
 public:
  // The action shows in which list a text stands, not in the text itself. The body nests both
  // lists under "requests".
  struct Requests {
    std::vector<std::string> AskLife;
    std::vector<std::string> SendLife;
    static void Describe(JsonFields<Requests>& f) {
      f.Field("ask_life", &Requests::AskLife).Field("send_life", &Requests::SendLife);
    }
  };
  SentItemCall() = default;
  // The braces fill Items in declaration order, so askLife has to come first, as AskLife does.
  // Both are lists of strings, so a swap would compile without a word.
  SentItemCall(std::vector<std::string> askLife, std::vector<std::string> sendLife)
      : Items{std::move(askLife), std::move(sendLife)} {}
  Requests Items;
  std::string BasePath() const override { return "/requests/sent"; }
  std::string ClassName() const override { return "SentItemCall"; }
  static void Describe(JsonFields<SentItemCall>& f) { f.Base<BackendCall>().Field("requests", &SentItemCall::Items); }
};

class AcceptItemCall final : public BackendCallOf<AcceptItemCall> {
 public:
  struct AcceptRequest {
    std::optional<std::string> Id;
    std::optional<std::string> Sender;  // the sender's social user id
    std::optional<std::string> Digest;
    // False unless set, whereas the texts above can also be none.
    bool CanRespond = false;
    static void Describe(JsonFields<AcceptRequest>& f) {
      f.Field("id", &AcceptRequest::Id)
          .Field("sender", &AcceptRequest::Sender)
          .Field("digest", &AcceptRequest::Digest)
          .Field("can_respond", &AcceptRequest::CanRespond);
    }
  };
  // The key "requests" means something else in each direction: here it holds digest records, while
  // in the body of the call it holds AcceptRequest records.
  struct AcceptResponse {
    std::vector<std::string> AcceptedList;
    std::vector<PrepareItemCall::FbData> FbDataList;
    static void Describe(JsonFields<AcceptResponse>& f) {
      f.Field("accepted", &AcceptResponse::AcceptedList).Field("requests", &AcceptResponse::FbDataList);
    }
  };
  AcceptItemCall() = default;
  explicit AcceptItemCall(std::vector<AcceptRequest> requests) : Requests(std::move(requests)) {}
  std::vector<AcceptRequest> Requests;
  std::string BasePath() const override { return "/requests/accept"; }
  std::string ClassName() const override { return "AcceptItemCall"; }
  AcceptResponse ParseResponse() const { return ParseWhole<AcceptResponse>(); }
  static void Describe(JsonFields<AcceptItemCall>& f) {
    f.Base<BackendCall>().Field("requests", &AcceptItemCall::Requests);
  }
};
