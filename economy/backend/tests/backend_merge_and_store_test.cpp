/*
 * Checks how the client folds offline requests and how its queue survives in the preferences,
 * against the loopback server. Several tests go offline, queue calls, look at what the queue
 * became, then go online and compare the server's requests and the player with worked sums. Others
 * write or damage the stored text and load it again. The order of switching the network, flushing
 * and restarting is part of what each test sets up, so moving such a step changes what is tested.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "economy/backend/economy_calls.h"
#include "economy/backend/merge_call.h"
#include "economy/backend/round_calls.h"
#include "economy/backend/tests/backend_fixture.h"
#include "economy/backend/tests/stored_queue_sample.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "foundation/persistence/versioned_data.h"

namespace {

// Passed by address, since the round starts take a pointer to the list.
const std::vector<BoostType> BombAndTime{BoostType::MysticBomb(), BoostType::TimeBonus()};

TEST_F(BackendTest, offline_requests_fold_into_one_merge_call_sent_first_and_applied_when_online) {
  // Offline before the client starts, so none of the calls can leave before they are folded.
  SetOnline(false);
  Start();
  auto round = std::make_shared<WeeklyTournamentStartOfRoundCall>(&BombAndTime, true);
  auto lives = std::make_shared<BuyLifeCall>(12, 5);
  auto gold = std::make_shared<MissionCurrencySpendCall>(ResourceType::Gold, 3);
  // The round start takes a life, a bomb and a time boost, the purchase adds 5 lives for 12 gold,
  // and the last call takes 3 gold.
  auto a = Queue(round), b = Queue(lives), c = Queue(gold);
  auto setup = std::make_shared<GameSetupCall>();
  auto d = Queue(setup);
  // One frame is enough to end the waits of the folded calls. The set-up call is still queued, so
  // its wait goes on.
  world.Step();
  EXPECT_TRUE(*a && *b && *c);
  EXPECT_FALSE(*d);
  EXPECT_TRUE(round->Response().WasMerged && lives->Response().WasMerged && gold->Response().WasMerged);
  // Three of the four calls became one entry, which stands ahead of the set-up call.
  ASSERT_EQ(backend->Queue().size(), 2u);
  auto* merge = dynamic_cast<MergeCall*>(backend->Queue()[0]->Call.get());
  ASSERT_NE(merge, nullptr);
  // The calls were queued with Wait, the default of the fixture's Queue, yet the merge made from
  // them has KeepInQueue.
  EXPECT_EQ(backend->Queue()[0]->TimeoutBehaviour, TimeoutBehaviourType::KeepInQueue);
  EXPECT_EQ(merge->LivesDelta, -1 + 5);
  EXPECT_EQ(merge->RoundsPlayedDelta, 1);
  EXPECT_EQ(merge->BombBoostsDelta, -1);
  EXPECT_EQ(merge->TimeBoostsDelta, -1);
  EXPECT_EQ(merge->ColorBoostsDelta, 0);
  EXPECT_EQ(merge->GoldDelta, -12 - 3);
  EXPECT_EQ(merge->CurrentLevel, 7);
  // Larger than 32 bits can hold, so a narrower type anywhere on the way would show.
  EXPECT_EQ(merge->CurrentXp, 5'000'000'000);
  EXPECT_EQ(server.RequestCount(), 0u);

  SetOnline(true);
  // The set-up call is last in the queue, so by its end the merge has been dealt with too.
  ASSERT_TRUE(StepUntil([&] { return *d; }));
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/ios/merge_gamestate");
  EXPECT_TRUE(requests[0].verified);
  // Looked up in the raw text, so a number written with an exponent or cut short would be caught.
  EXPECT_NE(requests[0].body.find(R"("xp":5000000000)"), std::string::npos) << requests[0].body;
  EXPECT_NE(requests[0].body.find(R"("tb_battle_id":null)"), std::string::npos);
  EXPECT_EQ(requests[1].path, "/game/setup");
  // The server's merged game state reached the player.
  EXPECT_EQ(player->Lives().Amount(), 5 + 4);
  // The server starts from 50 gold and takes off 15, which leaves 35; the 5 lives above become 9.
  EXPECT_EQ(player->Gold().Amount(), 50 - 15);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 2);
  EXPECT_EQ(player->GetBoost(BoostBaseType::TimeBonus).Amount(), 2);
  EXPECT_EQ(player->Coins().Amount(), 1000);
  EXPECT_EQ(player->Experience(), 5'000'000'000);
  EXPECT_EQ(player->Level(), 7);
}

TEST_F(BackendTest, a_second_offline_request_absorbs_the_older_merge_call) {
  SetOnline(false);
  Start();
  Queue(std::make_shared<BuyLifeCall>(10, 1));
  // Changed between the two requests to show that the merge carries the newer level, 9 and not 7.
  SetPlayer({.Level = 9});
  Queue(std::make_shared<GlobalTournamentStartOfRoundCall>(&BombAndTime));
  ASSERT_EQ(backend->Queue().size(), 1u);
  auto& merge = dynamic_cast<MergeCall&>(*backend->Queue()[0]->Call);
  // The life bought and the life spent on the round cancel out, while the gold and the bomb below
  // show that both calls are in the one entry.
  EXPECT_EQ(merge.LivesDelta, 1 - 1);
  EXPECT_EQ(merge.GoldDelta, -10);
  EXPECT_EQ(merge.BombBoostsDelta, -1);
  EXPECT_EQ(merge.CurrentLevel, 9);
}

TEST_F(BackendTest, an_offline_request_that_changes_nothing_leaves_an_empty_queue) {
  SetOnline(false);
  Start();
  auto events = std::make_shared<EventsCall>();
  auto done = Queue(events);
  world.Step();
  EXPECT_TRUE(*done);
  EXPECT_TRUE(events->Response().WasMerged);
  // Merged and in error at once: the wait has ended, but there is no answer of its own to read.
  EXPECT_TRUE(events->IsError());
  EXPECT_TRUE(backend->Queue().empty());
}

TEST_F(BackendTest, a_failed_merge_answer_leaves_the_player_unchanged) {
  SetOnline(false);
  Start();
  // Unlike the server's own 5 lives and 50 gold, so an answer applied by mistake would show.
  SetPlayer({.Lives = 2, .Gold = 77});
  Queue(std::make_shared<BuyLifeCall>(10, 1));
  // In turn: nothing at all, an array where the object belongs, a word where a number belongs, and
  // text that is not JSON.
  for (const char* body : {"", "{\"gamestate\":[]}", "{\"gamestate\":{\"lifes\":\"many\"}}", "oops"}) {
    server.SetFault("/ios/merge_gamestate", game_testing::GameFault{.body = std::string(body)});
    // The first pass uses the call queued above. Later passes find the queue emptied by the one
    // before and need a new call.
    if (backend->Queue().empty()) Queue(std::make_shared<BuyLifeCall>(10, 1));
    SetOnline(true);
    // The queue empties although the answer is unusable, so a bad answer does not hold up what
    // comes after it.
    ASSERT_TRUE(StepUntil([&] { return backend->Queue().empty(); })) << body;
    SetOnline(false);
  }
  server.SetFault("/ios/merge_gamestate", game_testing::GameFault{.status = 500});
  Queue(std::make_shared<BuyLifeCall>(10, 1));
  SetOnline(true);
  ASSERT_TRUE(StepUntil([&] { return backend->Queue().empty(); }));
  EXPECT_EQ(player->Lives().Amount(), 2);
  EXPECT_EQ(player->Gold().Amount(), 77);
  EXPECT_EQ(player->Level(), 7);
}

TEST_F(BackendTest, the_stored_queue_survives_a_restart_in_order_with_its_timestamps) {
  SetOnline(false);
  // A fixed clock makes the timestamps predictable.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'700'000'000)));
  Start();
  Queue(std::make_shared<WeeklyTournamentStartOfRoundCall>(&BombAndTime, true));
  Queue(std::make_shared<GameSetupCall>());
  // Leaves no request of its own: after the restart just the merge and the set-up call reach the
  // server.
  Queue(std::make_shared<TermsCall>("s3cret", 4));
  backend->Flush();
  EXPECT_FALSE(backend->IsDirty());
  auto stored = VersionedData::Deserialize(engine::PlayerPrefs::Instance().GetString("qmu_BackendCalls"));
  ASSERT_TRUE(stored && stored->Data());
  EXPECT_NE(stored->Data()->find(R"("$values":[)"), std::string::npos);
  EXPECT_NE(stored->Data()->find(R"("$type":"Economy.Backend.MergeCall, Game")"), std::string::npos);
  // Kept as text, because the queue goes away with the client below.
  auto before = ToString(backend->Queue());

  // 500 seconds later, so a timestamp taken at sending would read 1700000500 and fail the check on
  // the queries.
  engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1'700'000'500)));
  backend.reset();
  SetOnline(true);
  Start();
  // Compared before a frame is stepped, since the network is on and sending would change the
  // queue.
  EXPECT_EQ(ToString(backend->Queue()), before);
  ASSERT_TRUE(StepUntil([&] { return backend->Queue().empty(); }));
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/ios/merge_gamestate");
  EXPECT_EQ(requests[1].path, "/game/setup");
  for (const auto& r : requests) {
    EXPECT_EQ(r.query.at("timestamp"), "1700000000");
    EXPECT_TRUE(r.verified);
  }
  // A stored merge call's answer is still applied.
  EXPECT_EQ(player->Lives().Amount(), server.Player().lives);
  EXPECT_EQ(player->Lives().Amount(), 5 - 1);
  // The set time belongs to engine::Clock and not to the fixture, so it has to be undone here.
  engine::Clock::UseSystemClock();
}

TEST_F(BackendTest, a_queue_from_the_previous_preferences_generation_is_never_sent_but_the_identity_is_kept) {
  SetOnline(false);
  Start();
  const std::string device = backend->GetDeviceId();
  Queue(std::make_shared<GameSetupCall>());
  backend->Flush();
  // A second change and a second flush, so that there is an older generation of the file to fall
  // back on.
  backend->Request(std::make_shared<GetLifeCall>(0));
  backend->Flush();
  backend.reset();
  // One flipped byte in the newest file: the generation before comes back.
  auto& prefs = engine::PlayerPrefs::Instance();
  auto bytes = engine::ReadAllBytes(prefs.FilePath());
  // Flips the lowest bit of the middle byte and leaves the length as it was.
  bytes[bytes.size() / 2] ^= 0x01;
  engine::WriteAllBytes(prefs.FilePath(), bytes);
  // The open instance does not look at the file again by itself here; reopening makes it read the
  // damaged bytes.
  engine::PlayerPrefs::ReopenInstance();
  ASSERT_TRUE(engine::PlayerPrefs::Instance().LoadedPreviousGeneration());

  SetOnline(true);
  Start();
  // An older generation can list calls that were sent since it was written, so its queue is
  // dropped while the device id is kept.
  EXPECT_TRUE(backend->Queue().empty());
  EXPECT_EQ(backend->GetDeviceId(), device);
  // The network is on, so a call that had slipped through would have these frames to go out.
  world.StepFrames(20);
  EXPECT_EQ(server.RequestCount(), 0u);

  // A restart within this run keeps what was queued since.
  SetOnline(false);
  Queue(std::make_shared<GameSetupCall>());
  backend->Flush();
  backend.reset();
  Start();
  EXPECT_FALSE(backend->Queue().empty());
}

TEST_F(BackendTest, a_stored_entry_of_an_unknown_type_is_dropped_and_the_rest_kept) {
  const std::string known = R"({"$type":"Economy.Backend.BackendCallContainer, Game","TimeoutBehaviour":0,)"
                            R"("SendTimestamp":"2024-01-01T00:00:00.5Z","RealtimeSinceRequest":1.5,)"
                            R"("Call":{"$type":"Economy.Backend.GetLifeCall, Game","user_id":null,)"
                            R"("device_id":null,"lives":2}})";
  // The type named for Call is not a call, so this entry cannot be loaded.
  const std::string hostile = R"({"$type":"Economy.Backend.BackendCallContainer, Game","TimeoutBehaviour":0,)"
                              R"("Call":{"$type":"System.Diagnostics.Process, System","user_id":null}})";
  // The good entry stands between two bad ones, so dropping one must not end the reading. The last
  // has a number where the type name belongs.
  const std::string data = R"({"$type":"Economy.Backend.Backend+CachedData, Game","BackendCallContainers":)"
                           R"({"$type":"Economy.Backend.BackendCallContainers, Game","$values":[)" +
                           hostile + "," + known + "," + R"({"$type":5})" + "]}}";
  // Stored as version 1, which loads. The loop below stores the same data as version 2 and gets an
  // empty queue.
  engine::PlayerPrefs::Instance().SetString("qmu_BackendCalls", VersionedData::Serialize(data, 1));
  auto queue = Backend::LoadQueue("BackendCalls");
  ASSERT_EQ(queue->BackendCallContainers.size(), 1u);
  auto& life = dynamic_cast<GetLifeCall&>(*queue->BackendCallContainers[0]->Call);
  EXPECT_EQ(life.Lives, 2);
  EXPECT_FLOAT_EQ(queue->BackendCallContainers[0]->RealtimeSinceRequest, 1.5f);

  // Text that is no JSON, an object with a number in place of the list, and good data under
  // another version: each gives an empty queue and not a failure.
  for (const std::string& text : {std::string("garbage"), std::string("{\"BackendCallContainers\":7}"),
                                  VersionedData::Serialize(data, 2)}) {
    engine::PlayerPrefs::Instance().SetString("qmu_BackendCalls", text);
    EXPECT_TRUE(Backend::LoadQueue("BackendCalls")->BackendCallContainers.empty());
  }
}

// The file is what the whole-queue save wrote for SampleStoredQueue().
TEST_F(BackendTest, a_queue_stored_by_the_earlier_save_loads_and_is_written_back_byte_for_byte) {
  // Binary mode keeps line ends untranslated, without which a comparison by bytes would not hold
  // everywhere.
  std::ifstream file(BACKEND_TEST_DATA "/stored_call_queue.txt", std::ios::binary);
  // The braces keep this from being parsed as a function declaration.
  const std::string stored{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // A file that could not be opened reads as empty text and stops the test here.
  ASSERT_FALSE(stored.empty());
  auto& prefs = engine::PlayerPrefs::Instance();
  prefs.SetString("qmu_BackendCalls", stored);
  auto queue = Backend::LoadQueue("BackendCalls");
  const Backend::CachedData sample = SampleStoredQueue();
  // An assertion and not an expectation, because the loop indexes both queues by the sample's
  // size.
  ASSERT_EQ(queue->BackendCallContainers.size(), sample.BackendCallContainers.size());
  for (std::size_t i = 0; i < sample.BackendCallContainers.size(); ++i) {
    const auto& loaded = *queue->BackendCallContainers[i];
    const auto& expected = *sample.BackendCallContainers[i];
    EXPECT_EQ(loaded.Call->ClassName(), expected.Call->ClassName());
    // Comparing the JSON covers the members a call describes without the test knowing its type.
    EXPECT_EQ(loaded.ConvertCallToJson(), expected.ConvertCallToJson());
    EXPECT_EQ(loaded.SendTimestamp, expected.SendTimestamp);
    EXPECT_EQ(loaded.TimeoutBehaviour, expected.TimeoutBehaviour);
  }
  // Written once from scratch, once from the texts kept by the first write.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(queue->SaveQueue("BackendCalls"));
    EXPECT_EQ(prefs.GetString("qmu_BackendCalls"), stored) << "pass " << pass;
  }
}

TEST_F(BackendTest, the_one_pass_save_writes_what_the_whole_queue_save_writes_as_the_queue_changes) {
  // The client is there for PrepareRequest further down; the queue under test is a separate one.
  Start();
  Backend::CachedData queue = SampleStoredQueue();
  auto& prefs = engine::PlayerPrefs::Instance();
  // Saves the same queue both ways under two keys, with the whole save as the reference. A failed
  // ASSERT_TRUE leaves just the lambda, so the later steps still run.
  auto expectSameAsWholeSave = [&](const char* step) {
    ASSERT_TRUE(queue.Save("Whole", &Backend::StoredQueueSettings()));
    ASSERT_TRUE(queue.SaveQueue("OnePass"));
    EXPECT_EQ(prefs.GetString("qmu_OnePass"), prefs.GetString("qmu_Whole")) << step;
  };
  expectSameAsWholeSave("first");
  // One entry leaves at the front and a new one joins at the back, so entries saved before are
  // mixed with one that was not.
  queue.BackendCallContainers.pop_front();
  queue.BackendCallContainers.push_back(std::make_shared<BackendCallContainer>(std::make_shared<BuyLifeCall>(10, 1)));
  expectSameAsWholeSave("answered and queued");
  // A text kept from the earlier save would be stale after this.
  backend->PrepareRequest(*queue.BackendCallContainers.front());  // the ids of a send change its text
  expectSameAsWholeSave("sent");
  queue.BackendCallContainers.clear();
  expectSameAsWholeSave("empty");
}

TEST_F(BackendTest, the_call_in_flight_is_never_merged) {
  Start();
  // Half a second of delay keeps the purchase in flight while the network is switched off.
  server.SetFault("/game/buy_boost", game_testing::GameFault{.delaySeconds = 0.5});
  auto buy = std::make_shared<BuyBoostCall>(BoostBaseType::ColorSplash, 7, ResourceType::Gold);
  auto done = Queue(buy);
  // Once the server has counted the request, the call is surely under way.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
  SetOnline(false);
  Queue(std::make_shared<BuyLifeCall>(3, 1));
  EXPECT_FALSE(buy->Response().WasMerged);
  ASSERT_EQ(backend->Queue().size(), 2u);
  auto& merge = dynamic_cast<MergeCall&>(*backend->Queue()[1]->Call);
  EXPECT_EQ(merge.ColorBoostsDelta, 0);
  // Just the life purchase: with the 7 of the boost folded in, it would be -10.
  EXPECT_EQ(merge.GoldDelta, -3);
  // The answer still arrives, as SetOnline changes what the client is told about the network and
  // not the loopback connection.
  ASSERT_TRUE(StepUntil([&] { return *done; }));
  EXPECT_EQ(buy->Response().ResponseCode, 200);
}

}  // namespace
