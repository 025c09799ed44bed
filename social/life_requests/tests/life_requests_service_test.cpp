// The service's consume queue over the scripted social SDK: one deletion at a time, the
// queue advanced by any deletion answer, failures kept in the inbox; and a send to nobody.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/log_capture.h"
#include "foundation/injection/injector.h"
#include "sdk/social/scripted_social_sdk.h"
#include "social/life_requests/life_requests_service.h"

namespace {

using Action = FacebookAppRequestData::ActionType;

// The fixture binds a scripted SDK and the real service into one injector. Start and result
// signals append to the same events list, so a test can assert the order between them as well as
// their contents.
struct ServiceTest : ::testing::Test {
  engine::LogCapture log;
  Injection::Injector injector;
  std::shared_ptr<sdk::ScriptedSocialSdk> sdk = std::make_shared<sdk::ScriptedSocialSdk>();
  std::shared_ptr<LifeRequestsService> service = std::make_shared<LifeRequestsService>();
  std::vector<std::string> events;

  ServiceTest() {
    injector.Bind<sdk::ISocialSdk>(sdk);
    injector.Bind<ILifeRequestsService>(service);
    injector.PostBindings();
    service->ConsumeLifeRequestStartedSignal.AddListener(
        Callback<LifeRequestPtr>([this](LifeRequestPtr r) { events.push_back("start " + r->appRequestId); }));
    service->ConsumeLifeRequestResultSignal.AddListener(
        Callback<ILifeRequestsService::ConsumeRequestResult>([this](const ILifeRequestsService::ConsumeRequestResult& r) {
          events.push_back((r.isSuccess ? "ok " : "failed ") + r.lifeRequest->appRequestId);
        }));
  }
  static LifeRequestPtr Request(Action action, const std::string& id, const std::string& sender) {
    return std::make_shared<LifeRequest>(FacebookAppRequestData{action, FacebookAppRequestData::Gift::Life, 1, 1, ""},
                                         id, sender);
  }
  // Reads the service's current inbox rather than the object a test handed in, so the result shows
  // which requests the service still holds, in list order.
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& r : service->InboxData()->LifeRequestList()) ids.push_back(r->appRequestId);
    return ids;
  }
};

TEST_F(ServiceTest, queued_requests_are_deleted_one_at_a_time_and_any_answer_starts_the_next) {
  auto inbox = std::make_shared<LifeRequestsInboxData>();
  // The mix separates the two filters: s1 shares sender 1 with a1 but has the other action, and a4
  // has the right action but a sender that is not asked for below.
  for (auto r : {Request(Action::AskFor, "a1", "1"), Request(Action::Send, "s1", "1"), Request(Action::AskFor, "a2", "2"),
                 Request(Action::AskFor, "a3", "3"), Request(Action::AskFor, "a4", "4")})
    inbox->AddLifeRequest(r);
  int completed = 0;
  service->RefreshInboxCompleteSignal.AddListener(Callback<>([&] { ++completed; }));
  // Makes this inbox the current one, which the bulk consume below reads its requests from, and
  // raises the completion signal once.
  service->FinishRefreshInbox(inbox);
  EXPECT_EQ(completed, 1);
  sdk->graph["/a2"] = {};  // deleted; the others have no route and fail
  sdk->graph["/s1"] = {};
  sdk->graph["/a3"] = {};

  // Three requests match: a1, a2 and a3. They go out in inbox order, not in the order 3, 1, 2 of
  // the user list. The first is sent at once, which leaves two in the queue.
  service->ConsumeAllRequestsOfTypeForUsers(Action::AskFor, {"3", "1", "2"});
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"DELETE /a1"}));
  EXPECT_EQ(service->QueuedCount(), 2u);
  // A deletion started elsewhere: its answer moves the queue on as well.
  service->ConsumeLifeRequest({inbox->LifeRequestList()[1]});
  // This poll answers the two open deletions. The failure of a1 starts a2, and the success of s1
  // starts a3 although a2 is still unanswered, so two queued deletions are now open together. The
  // second poll answers those.
  sdk->Poll();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"DELETE /a1", "DELETE /s1", "DELETE /a2", "DELETE /a3"}));
  sdk->Poll();
  // Each result is signalled before the next queued request starts: "failed a1" comes before
  // "start a2", and "ok s1" before "start a3".
  EXPECT_EQ(events, (std::vector<std::string>{"start a1", "start s1", "failed a1", "start a2", "ok s1", "start a3",
                                              "ok a2", "ok a3"}));
  // A request leaves the inbox when its deletion succeeds, so s1, a2 and a3 are gone. The failed
  // a1 stays, and a4 was not asked for.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a1", "a4"}));
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"LifeRequestsService: Failed to delete requestType: AskFor, RequestId: a1, Error: no route"});
  // Ids that are not Graph ids never reach a path: the deletion fails at once.
  events.clear();
  // Both events are there without a Poll, and the call count stays at the four deletions made
  // above.
  service->ConsumeLifeRequest({Request(Action::Send, "1/../me", "5")});
  EXPECT_EQ(events, (std::vector<std::string>{"start 1/../me", "failed 1/../me"}));
  EXPECT_EQ(sdk->calls.size(), 4u);
}

// No FinishRefreshInbox runs here, so the service has no inbox to pick requests from, and the bulk
// consume must return without an SDK call.
TEST_F(ServiceTest, without_a_current_inbox_nothing_is_queued_and_a_send_to_nobody_fails_at_once) {
  service->ConsumeAllRequestsOfTypeForUsers(Action::AskFor, {"1"});
  EXPECT_TRUE(sdk->calls.empty());
  std::vector<ILifeRequestsService::SendRequestResult> results;
  service->SendLifeRequestsResultSignal.AddListener(Callback<ILifeRequestsService::SendRequestResult>(
      [&](const ILifeRequestsService::SendRequestResult& r) { results.push_back(r); }));
  // With an empty recipient list the result arrives during the call itself, with no Poll. It still
  // carries the request type, while the recipients are unset and the request id is empty.
  service->SendLifeRequests(LifeRequestType::SendLife, {}, {});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].IsSuccess);
  EXPECT_EQ(results[0].LifeRequestType, LifeRequestType::SendLife);
  EXPECT_FALSE(results[0].Recipients.has_value());
  EXPECT_TRUE(results[0].RequestId.empty());
  EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(ServiceTest, result_signals_are_shared_and_a_once_listener_takes_the_first_result_after_it_subscribed) {
  sdk->appRequestAnswer = {"", false, {"7"}, "request-1"};
  // This send goes out before the listener below exists, but its answer waits for Poll, so the
  // listener is subscribed by the time the result is raised.
  service->SendLifeRequests(LifeRequestType::AskForLife, {}, {"7"});
  std::vector<LifeRequestType> taken;
  service->SendLifeRequestsResultSignal.AddListenerOnce(Callback<ILifeRequestsService::SendRequestResult>(
      [&](const ILifeRequestsService::SendRequestResult& r) { taken.push_back(r.LifeRequestType); }));
  service->SendLifeRequests(LifeRequestType::SendLife, {}, {"7"});
  // Both sends are open before the first answer arrives; the service does not hold the second one
  // back.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"apprequest 1", "apprequest 1"}));
  sdk->Poll();
  // A result signal is not tied to the send made after subscribing. The listener gets the
  // AskForLife result and is then removed, so the SendLife result adds no second entry.
  EXPECT_EQ(taken, std::vector<LifeRequestType>{LifeRequestType::AskForLife}) << "the earlier send's result";
}

}  // namespace
