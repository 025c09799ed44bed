// The life-request data text, the received-request reader, the inbox and the paging helper.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log_capture.h"
#include "foundation/json/json.h"
#include "foundation/json/json_node.h"
#include "sdk/social/scripted_social_sdk.h"
#include "social/life_requests/facebook_api_helper.h"
#include "social/life_requests/received_life_request.h"

namespace {

using Data = FacebookAppRequestData;
using Action = Data::ActionType;
using Gift = Data::Gift;

// Each text is read, compared and written back. The written form can differ from the input: an
// empty third field reads as 0 and is written as "0", and " 7 " loses its spaces.
TEST(AppRequestData, reads_and_writes_the_five_fields_as_the_table_says) {
  struct Case {
    const char* text;
    Data read;
    const char* written;
  } cases[] = {
      {"ask_life:lives:1:17:", {Action::AskFor, Gift::Life, 1, 17, ""}, "ask_life:lives:1:17:"},
      {"send_life:coins::17:abc", {Action::Send, Gift::Coins, 0, 17, "abc"}, "send_life:coins:0:17:abc"},
      {"send_life_response:lives:2:-3:p q", {Action::SendResponse, Gift::Life, 2, -3, "p q"},
       "send_life_response:lives:2:-3:p q"},
      {"ask_life_response:coins:0:0:", {Action::AskResponse, Gift::Coins, 0, 0, ""}, "ask_life_response:coins:0:0:"},
      // Unknown names read as the first value; the case counts.
      {"gift_life:gold:5:1:x", {Action::Send, Gift::Life, 5, 1, "x"}, "send_life:lives:5:1:x"},
      {"ASK_LIFE:Lives: 7 :1:", {Action::Send, Gift::Life, 7, 1, ""}, "send_life:lives:7:1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Data read = Data::FromBackendString(c.text);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(Data::ToBackendString(read), c.written);
  }
  // A third field of -1 is written as empty. Since empty reads back as 0, this value does not
  // survive a round trip.
  EXPECT_EQ(Data::ToBackendString({Action::Send, Gift::Life, -1, 17, ""}), "send_life:lives::17:");
}

// Two kinds of failure are kept apart: a text without exactly five fields gives an
// `ArgumentException`, while a bad number within five fields gives a `FormatException` or an
// `OverflowException`.
TEST(AppRequestData, other_field_counts_and_numbers_throw_the_parts_exceptions) {
  engine::LogCapture log;
  for (const char* text : {"send_life:lives:1:17:a:b", "send_life:lives:1:17", "", "digest-send_life"}) {
    SCOPED_TRACE(text);
    // Caught by hand rather than with `EXPECT_THROW`, so that the message can be compared as well.
    try {
      Data::FromBackendString(text);
      ADD_FAILURE() << "no exception";
    } catch (const engine::ArgumentException& error) {
      EXPECT_STREQ(error.what(), Data::TemplateMismatch);
    }
    // The rejected text itself is logged as an error. The capture spans the whole loop, so the
    // last message belongs to this case.
    EXPECT_EQ(log.Messages(engine::LogType::Error).back(), text);
  }
  // The second text has an empty fourth field, which is an error, although an empty third field is
  // accepted as 0.
  for (const char* text : {"send_life:lives:x:17:", "send_life:lives:1::", "send_life:lives:1:1.5:"})
    EXPECT_THROW(Data::FromBackendString(text), engine::FormatException) << text;
  // 2147483648 is one more than the largest signed 32-bit integer.
  EXPECT_THROW(Data::FromBackendString("send_life:lives:1:2147483648:"), engine::OverflowException);
}

// A null parse result and a rejected entry both come back as none.
std::optional<LifeRequest> Parse(const std::string& json) {
  auto node = JSON::Deserialize(std::string_view(json));
  return node ? ParseReceivedLifeRequest(*node) : std::nullopt;
}

// A complete entry is accepted first, with text ids and then with numeric ones. The entries after
// it are each rejected for a single defect.
TEST(ReceivedLifeRequest, takes_only_whole_entries_with_plain_ids) {
  auto request = Parse(R"({"id":"7_1002","from":{"id":"1001","name":"Ada"},"data":"ask_life:lives:1:5:"})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->appRequestId, "7_1002");
  EXPECT_EQ(request->senderFacebookUserId, "1001");
  EXPECT_EQ(request->data.Action, Action::AskFor);
  EXPECT_TRUE(Parse(R"({"id":7,"from":{"id":1001},"data":"send_life:lives:1:5:"})")) << "numbers are ids too";

  // The ids with "?", "/" or "." contain characters `IsPlainGraphId` refuses, and the empty sender
  // id fails its length check. A list as data fails because only strings and integers count as
  // text. The last case is a list at the top level, so it fails before any key is looked up.
  for (const char* json : {
           R"({"from":{"id":"1"},"data":"send_life:lives:1:5:"})",            // no id
           R"({"id":"7","data":"send_life:lives:1:5:"})",                    // no sender
           R"({"id":"7","from":{"id":"1"}})",                                // no data
           R"({"id":"7","from":"1","data":"send_life:lives:1:5:"})",         // from is no dictionary
           R"({"id":"7","from":{"name":"x"},"data":"send_life:lives:1:5:"})",  // the sender has no id
           R"({"id":"7","from":{"id":"1"},"data":"a life"})",                // no data text
           R"({"id":"7","from":{"id":"1"},"data":"send_life:lives:1:x:"})",  // not a number
           R"({"id":"7","from":{"id":"1"},"data":["send_life:lives:1:5:"]})",
           R"({"id":"7?method=delete","from":{"id":"1"},"data":"send_life:lives:1:5:"})",
           R"({"id":"../me/friends","from":{"id":"1"},"data":"send_life:lives:1:5:"})",
           R"({"id":"7","from":{"id":"1/picture"},"data":"send_life:lives:1:5:"})",
           R"({"id":"7","from":{"id":""},"data":"send_life:lives:1:5:"})",
           R"(["id","from","data"])",
       })
    EXPECT_FALSE(Parse(json)) << json;
}

TEST(LifeRequestsInboxData, removes_by_identity_and_matches_by_action_and_sender) {
  LifeRequestsInboxData inbox;
  EXPECT_FALSE(inbox.HasRequests());
  auto ask = std::make_shared<LifeRequest>(Data{Action::AskFor, Gift::Life, 1, 1, ""}, "1_9", "1001");
  // Same contents at another address, to tell identity from equality.
  auto same = std::make_shared<LifeRequest>(*ask);
  inbox.AddLifeRequest(ask);
  inbox.RemoveLifeRequest(same);
  EXPECT_EQ(inbox.LifeRequestList().size(), 1u) << "an equal copy is another request";
  // Matches although the gift, both numbers, the text and the request id differ; the next two
  // checks change only the action or only the sender and no longer match.
  EXPECT_TRUE(inbox.ContainsSameRequest(LifeRequest(Data{Action::AskFor, Gift::Coins, 9, 2, "p"}, "2_9", "1001")));
  EXPECT_FALSE(inbox.ContainsSameRequest(LifeRequest(Data{Action::Send, Gift::Life, 1, 1, ""}, "3_9", "1001")));
  EXPECT_FALSE(inbox.ContainsSameRequest(LifeRequest(Data{Action::AskFor, Gift::Life, 1, 1, ""}, "4_9", "1003")));
  inbox.RemoveLifeRequest(ask);
  EXPECT_FALSE(inbox.HasRequests());
}

// The cursor is added with "?" or, when the path already has a query, with "&". It is escaped
// first, so "a=b&c" becomes "a%3Db%26c" and stays one value. A cursor without "next", or "next"
// without an "after" cursor, asks for nothing.
TEST(FacebookAPIHelper, asks_for_the_next_page_only_with_next_and_an_after_cursor) {
  sdk::ScriptedSocialSdk sdk;
  struct Case {
    const char* path;
    const char* result;
    const char* asked;  // null: no request
  } cases[] = {
      {"/me/apprequests", R"({"paging":{"next":"x","cursors":{"after":"QVFI"}}})", "GET /me/apprequests?after=QVFI"},
      {"/me/apprequests?limit=5", R"({"paging":{"next":"x","cursors":{"after":"a=b&c"}}})",
       "GET /me/apprequests?limit=5&after=a%3Db%26c"},
      {"/me/apprequests", R"({"paging":{"cursors":{"after":"1"}}})", nullptr},
      {"/me/apprequests", R"({"paging":{"next":"x","cursors":{"before":"1"}}})", nullptr},
      {"/me/apprequests", R"({"paging":{"next":"x"}})", nullptr},
      {"/me/apprequests", R"({"data":[]})", nullptr},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the comparison below sees only this case's request.
    sdk.calls.clear();
    auto result = JSON::Deserialize(std::string_view(c.result));
    // The callback is empty because the test looks only at the return value and the recorded call,
    // not at an answer.
    bool asked = FacebookAPIHelper::RetrieveNextPageOfAPIResult(sdk, *result, c.path, [](sdk::GraphAnswer) {});
    EXPECT_EQ(asked, c.asked != nullptr) << c.result;
    if (c.asked) {
      EXPECT_EQ(sdk.calls, std::vector<std::string>{c.asked});
    }
  }
}

}  // namespace
