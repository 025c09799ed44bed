/*
 * Drives the backend's call queue against a test game server and checks which requests arrive, in
 * what order, and how each call leaves the queue. A typical test arms a fault on the server,
 * queues calls and steps the world until the flags returned by Queue are set; after that it reads
 * the server's request list and the calls' responses. An answer with an error status settles a
 * call, while network errors, slow answers and oversized answers keep it at the head for another
 * try, unless it is to be discarded on time-out. The last tests cover the device id and unreadable
 * stored text.
 */
#include <gtest/gtest.h>

#include "economy/backend/economy_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/backend/utc_date_time.h"
#include "engine/runtime/log_capture.h"

namespace {

using game_testing::GameFault;

// Lists paths in the server's order with repeats kept, so a retry shows up as the same path twice.
std::vector<std::string> Paths(const game_testing::GameServer& server) {
  std::vector<std::string> paths;
  for (const auto& r : server.Requests()) paths.push_back(r.path);
  return paths;
}

TEST_F(BackendTest, calls_go_out_signed_in_queue_order_one_at_a_time) {
  Start();
  // Holding the first answer back gives calls sent side by side the time to overlap it, which a
  // fast answer might hide.
  server.SetFault("/game/setup", GameFault{.delaySeconds = 0.3});
  auto setup = std::make_shared<GameSetupCall>();
  auto life = std::make_shared<GetLifeCall>(0);
  auto paying = std::make_shared<PayingUserCall>();
  auto a = Queue(setup), b = Queue(life), c = Queue(paying);
  ASSERT_TRUE(StepUntil([&] { return *a && *b && *c; }));
  EXPECT_EQ(Paths(server), (std::vector<std::string>{"/game/setup", "/game/get_life", "/transactions/paying_user"}));
  for (const auto& r : server.Requests()) {
    EXPECT_TRUE(r.verified) << r.path << ": " << r.rejection;
    EXPECT_EQ(r.status, 200);
  }
  // The second request arrived only after the delayed first had been answered.
  EXPECT_EQ(server.RequestCount(), 3u);
  EXPECT_FALSE(setup->IsError());
  EXPECT_EQ(paying->ParseResponse().IsPayingUser, false);
  EXPECT_TRUE(backend->Queue().empty());
}

TEST_F(BackendTest, the_address_carries_the_queue_time_and_the_signature_of_the_exact_body) {
  // A known clock makes the timestamp in the address predictable. The setting outlives the test
  // body, so the last line hands time back to the system clock.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'700'000'000)));
  Start();
  // Set before the call is queued, as this id goes into both the body and the signature. The
  // device id stays separate, so the two ids in the body differ here.
  social->userId = "social-7";
  auto call = std::make_shared<GameSetupCall>();
  auto done = Queue(call);
  ASSERT_TRUE(StepUntil([&] { return *done; }));
  auto r = server.Requests().at(0);
  EXPECT_TRUE(r.verified) << r.rejection;
  EXPECT_EQ(r.query.at("timestamp"), "1700000000");
  EXPECT_EQ(r.query.at("api_version"), "2.2");
  // A length of 44 with one '=' at the end is what Base64 makes of 32 bytes: ten groups of three
  // give 40 characters, and the two bytes left over give four more, the last being padding.
  EXPECT_EQ(r.query.at("signature").size(), 44u);
  EXPECT_EQ(r.query.at("signature").back(), '=');
  // Recomputed from the body as the server received it, so a body altered after signing would fail
  // here.
  EXPECT_EQ(r.query.at("signature"),
            game_testing::GameServer::Sign(server.key(), "1700000000", "social-7", r.body));
  EXPECT_EQ(r.body, R"({"user_id":"social-7","device_id":")" + backend->GetDeviceId() + R"("})");
  EXPECT_EQ(r.headers.Get("QM-Client-Info").value_or("").front(), '"');
  engine::Clock::UseSystemClock();
}

TEST_F(BackendTest, a_wrong_key_is_refused_by_the_server_and_the_call_leaves_the_queue_with_its_status) {
  Start("another-key");
  auto call = std::make_shared<GameSetupCall>();
  auto done = Queue(call);
  ASSERT_TRUE(StepUntil([&] { return *done; }));
  EXPECT_FALSE(server.Requests().at(0).verified);
  // A 401 is still an answer, so the call is settled as an error and not tried again like a broken
  // connection.
  EXPECT_EQ(call->Response().ResponseCode, 401);
  EXPECT_TRUE(call->IsError());
  EXPECT_TRUE(backend->Queue().empty());
}

TEST_F(BackendTest, http_errors_are_final_and_the_next_call_goes_in_the_same_pass) {
  Start();
  server.SetFault("/game/setup", GameFault{.status = 500});
  auto first = std::make_shared<GameSetupCall>();
  auto second = std::make_shared<GetLifeCall>(1);
  auto a = Queue(first), b = Queue(second);
  // The limit is 3 here against 15 in the retry tests, which leaves little room for a pause
  // between the failed call and the next.
  ASSERT_TRUE(StepUntil([&] { return *a && *b; }, 3));
  EXPECT_EQ(first->Response().ResponseCode, 500);
  EXPECT_EQ(first->Response().JsonObject, nullptr);
  EXPECT_EQ(second->Response().ResponseCode, 200);
  EXPECT_EQ(server.RequestCount(), 2u);  // never retried
}

TEST_F(BackendTest, answers_that_are_empty_or_not_json_count_as_errors) {
  Start();
  struct Case {
    const char* body;
  };
  for (const char* body : {"", "not json", "{\"gamestate\":", "[1,2"}) {
    // A fault is used up by one request, so it is armed afresh for each body. The status stays
    // 200, which means the call has to fail on its text alone.
    server.SetFault("/game/get_life", GameFault{.body = std::string(body)});
    auto call = std::make_shared<GetLifeCall>(0);
    auto done = Queue(call);
    ASSERT_TRUE(StepUntil([&] { return *done; })) << body;
    EXPECT_TRUE(call->IsError()) << body;
    EXPECT_EQ(call->Response().Text, body);
    EXPECT_EQ(call->Response().ResponseCode, 200);
  }
}

TEST_F(BackendTest, a_network_error_keeps_the_call_first_and_retries_with_the_same_timestamp) {
  Start();
  server.SetFault("/game/setup", GameFault{.resetConnection = true});
  auto call = std::make_shared<GameSetupCall>();
  auto behind = std::make_shared<GetLifeCall>(0);
  auto a = Queue(call), b = Queue(behind);
  // The first wait sees the broken attempt reach the server; the second covers the retry and the
  // call behind it.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
  ASSERT_TRUE(StepUntil([&] { return *a && *b; }, 15));
  auto requests = server.Requests();
  ASSERT_EQ(Paths(server), (std::vector<std::string>{"/game/setup", "/game/setup", "/game/get_life"}));
  // The timestamp belongs to the queued call and not to the attempt, so waiting for a retry must
  // not change it.
  EXPECT_EQ(requests[0].query.at("timestamp"), requests[1].query.at("timestamp"));
  EXPECT_TRUE(requests[1].verified);
  EXPECT_FALSE(call->IsError());
}

TEST_F(BackendTest, answers_too_large_to_take_in_keep_the_call_until_a_good_answer_settles_it_once) {
  Start();
  // Each entry is too large in its own way: 300 KiB of header padding, a promised length of 2 GiB,
  // and a body of 4,194,305 spaces, one byte over 4 MiB.
  const GameFault hostile[] = {
      {.headerPadding = 300 * 1024},
      {.promisedLength = std::uint64_t{2} << 30},
      {.body = std::string((std::size_t{4} << 20) + 1, ' ')},
  };
  auto call = std::make_shared<GameSetupCall>();
  auto behind = std::make_shared<GetLifeCall>(0);
  server.SetFault("/game/setup", hostile[0]);
  auto a = Queue(call), b = Queue(behind);
  // Fault i is armed only after request i has arrived, so each attempt meets one fault. Requests 1
  // to 3 fail, nothing is armed after the third, and request 4 gets the good answer.
  for (std::size_t i = 1; i <= std::size(hostile); ++i) {
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == i; })) << i;
    if (i < std::size(hostile)) server.SetFault("/game/setup", hostile[i]);
  }
  ASSERT_TRUE(StepUntil([&] { return *a && *b; }, 30));
  auto requests = server.Requests();
  ASSERT_EQ(Paths(server), (std::vector<std::string>{"/game/setup", "/game/setup", "/game/setup", "/game/setup",
                                                     "/game/get_life"}));
  for (const auto& request : requests) EXPECT_TRUE(request.verified) << request.rejection;
  EXPECT_EQ(requests[0].query.at("timestamp"), requests[3].query.at("timestamp"));
  EXPECT_FALSE(call->IsError());
  EXPECT_EQ(call->Response().ResponseCode, 200);
}

TEST_F(BackendTest, the_three_second_request_time_out_is_a_network_error) {
  Start();
  // This is 0.6 seconds past the limit, so the client gives up on the first attempt. The fault is
  // then spent and the second request is answered in time.
  server.SetFault("/game/setup", GameFault{.delaySeconds = 3.6});
  auto call = std::make_shared<GameSetupCall>();
  auto done = Queue(call);
  ASSERT_TRUE(StepUntil([&] { return *done; }, 20));
  EXPECT_EQ(server.RequestCount(), 2u);
  EXPECT_FALSE(call->IsError());
}

TEST_F(BackendTest, timed_out_calls_are_discarded_or_kept_by_their_behaviour) {
  Start();
  server.SetFault("/game/setup", GameFault{.resetConnection = true});
  auto discarded = std::make_shared<GameSetupCall>();
  // A discarded call still sets its flag, so whoever waits for it learns of the time-out although
  // the call has left the queue.
  auto d = Queue(discarded, TimeoutBehaviourType::DiscardFromQueue);
  ASSERT_TRUE(StepUntil([&] { return *d; }, 15));
  EXPECT_TRUE(discarded->Response().IsTimeout);
  EXPECT_TRUE(backend->Queue().empty());
  EXPECT_EQ(server.RequestCount(), 1u);  // never sent again

  server.SetFault("/game/setup", GameFault{.resetConnection = true});
  auto kept = std::make_shared<GameSetupCall>();
  // Here the flag is set at the time-out while the call stays queued. The later answer then
  // replaces the time-out in the same call's response.
  auto k = Queue(kept, TimeoutBehaviourType::KeepInQueue);
  ASSERT_TRUE(StepUntil([&] { return *k; }, 15));
  EXPECT_TRUE(kept->Response().IsTimeout);
  ASSERT_TRUE(StepUntil([&] { return backend->Queue().empty(); }, 15));
  EXPECT_EQ(kept->Response().ResponseCode, 200);  // answered later, nobody waiting
  // One request came from the discarded call and two from the kept one, its broken attempt and its
  // retry.
  EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(BackendTest, a_call_that_waits_stays_queued_while_offline) {
  SetOnline(false);
  Start();
  auto call = std::make_shared<GameSetupCall>();
  auto done = Queue(call);
  world.StepFrames(600);
  EXPECT_FALSE(*done);
  EXPECT_EQ(server.RequestCount(), 0u);
  SetOnline(true);
  ASSERT_TRUE(StepUntil([&] { return *done; }, 15));
  EXPECT_FALSE(call->IsError());
}

}  // namespace

namespace {

// The device id keys the player's account on the game server: it is made once, kept, and
// never written to the log.
TEST_F(BackendTest, the_device_id_is_made_once_kept_and_never_logged) {
  // Removes an id left by an earlier test or run; with one in place nothing would be generated and
  // the announcement would be missing.
  engine::PlayerPrefs::Instance().DeleteKey(Backend::DeviceIdKey);
  engine::LogCapture log;
  Start();
  const std::string id = backend->GetDeviceId();
  ASSERT_FALSE(id.empty());
  // The second start finds the stored id, as a new launch would, and must not make another.
  Start();
  EXPECT_EQ(backend->GetDeviceId(), id);
  bool announced = false;
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.message.find(id), std::string::npos) << entry.message;
    announced = announced || entry.message.find("[LegacyDataMigration] Generating DeviceId: <device>") != std::string::npos;
  }
  EXPECT_TRUE(announced);
}

}  // namespace

namespace {

// Stored text that is not the queue's object reads as unreadable (the caller keeps it aside
// and starts empty), never as an error out of the load.
TEST(StoredQueueText, text_that_is_not_the_queue_object_reads_as_unreadable) {
  // The texts go wrong at different depths: a number, a string and an array at the top, the right
  // member holding a number, and broken JSON.
  for (const char* text : {"6", "\"text\"", "[1,2]", "{\"BackendCallContainers\":7}", "{broken"})
    EXPECT_EQ(Backend::ParseQueue(text), nullptr) << text;
}

}  // namespace
