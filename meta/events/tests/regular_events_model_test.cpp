/*
 * Tests the events model without a server, against a temporary store, a clock set to t0 and a fake
 * player of level 5. Store writes a list and makes the model load it, while Merge passes JSON
 * straight to MergeAnswer. The cases cover the edges of the active window, claims, the merge
 * rules, and input that must be refused.
 */
#include "meta/events/regular_events_model.h"

#include <gtest/gtest.h>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/injection/injector.h"
#include "foundation/json/json.h"
#include "foundation/persistence/versioned_data.h"
#include "shell/neighbours/testing/fake_main_player.h"

namespace {

using engine::DateTime;

// 2026-01-02T12:00:00Z
constexpr std::int64_t t0 = 1767355200;
// Seconds relative to the test's present: At(-100) is 11:58:20 UTC and At(100) is 12:01:40 UTC.
DateTime At(std::int64_t offset) { return DateTime::FromUnixSeconds(t0 + offset).WithKind(engine::DateTimeKind::Utc); }

// Each event carries a gift of two bombs, and the default minimum level 1 is met by the fixture's
// level 5.
RegularEventModel Event(std::string id, RegularEventType type, std::int64_t from, std::int64_t to, int minLevel = 1,
                        bool claimed = false) {
  return RegularEventModel(type, std::move(id), At(from), At(to), minLevel, {{{"bomb", 2}}, claimed});
}

struct EventsTest : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  Injection::Injector injector;
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<RegularEventsModel> model = std::make_shared<RegularEventsModel>();

  EventsTest() {
    // The preferences are reopened after the temporary root member has been constructed, so they
    // use it and do not carry over what an earlier test loaded.
    engine::PlayerPrefs::ReopenInstance();
    engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(t0)));
    player->level = 5;
    injector.Bind<IMainPlayer>(player);
    // With no backend a refresh would return null, so these tests call the merge directly.
    injector.Bind<Backend>(nullptr);
    injector.Bind<Foundation::CoroutineRunner>(nullptr);
    injector.Bind<RegularEventsModel>(model);
    injector.PostBindings();
  }
  // The clock setting outlives the fixture, so it is handed back for the tests that follow.
  ~EventsTest() override { engine::Clock::UseSystemClock(); }

  // Goes through the real store, so the model reads the events as it would at startup. A second
  // call replaces the earlier list.
  void Store(std::vector<RegularEventModel> events) {
    RegularEventsModel::CachedData data;
    data.AllEvents = std::move(events);
    data.Save(RegularEventsModel::StoreName, nullptr);
    model->Initialize();
  }
  // The text must parse here, so that a refused answer is the work of MergeAnswer and not of the
  // parser.
  void Merge(const std::string& answer) {
    auto node = JSON::Deserialize(answer);
    ASSERT_TRUE(node);
    model->MergeAnswer(*node);
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& e : model->GetAllEvents()) ids.push_back(e.Id);
    return ids;
  }
};

TEST_F(EventsTest, an_event_is_active_from_its_start_to_its_end_inclusive_from_its_minimum_level) {
  // With the present at offset 0, the first two events sit exactly on their start and end, while
  // "over" ended one second ago and "later" starts in one second. The last two straddle the
  // player's level 5.
  Store({Event("starts-now", RegularEventType::DoubleXp, 0, 100), Event("ends-now", RegularEventType::DoubleCoins, -100, 0),
         Event("over", RegularEventType::TripleXp, -100, -1), Event("later", RegularEventType::EmpoweredCube, 1, 100),
         Event("level-6", RegularEventType::EmpoweredColor, -100, 100, 6),
         Event("level-5", RegularEventType::LaserDiamond, -100, 100, 5)});
  std::vector<std::string> active;
  for (const auto& e : model->GetActiveEvents()) active.push_back(e.Id);
  EXPECT_EQ(active, (std::vector<std::string>{"starts-now", "ends-now", "level-5"}));
  EXPECT_TRUE(model->IsEventActive(RegularEventType::DoubleCoins));
  EXPECT_FALSE(model->IsEventActive(RegularEventType::TripleXp));
  EXPECT_FALSE(model->IsEventActive(RegularEventType::EmpoweredColor));
  // The level is asked of the player on each query, so the event becomes active with no reload.
  player->level = 6;
  EXPECT_TRUE(model->IsEventActive(RegularEventType::EmpoweredColor));
  EXPECT_FALSE(model->IsEventActive(RegularEventType::MoreLuckyGems));
  // "over" ended at -1, so the time left is negative and not clamped to zero.
  EXPECT_LT(model->GetAllEvents()[2].TimeLeft().TotalSeconds(), 0);
}

TEST_F(EventsTest, unhandled_events_are_active_ones_with_an_unclaimed_gift_once_initialised) {
  EXPECT_FALSE(model->IsInitialized());
  EXPECT_FALSE(model->HasUnhandledEvents());
  // Each event misses one condition: the first is unclaimed but over, the second is active but
  // claimed.
  Store({Event("ended-unclaimed", RegularEventType::DoubleXp, -100, -1),
         Event("active-claimed", RegularEventType::DoubleCoins, -100, 100, 1, true)});
  EXPECT_TRUE(model->IsInitialized());
  EXPECT_FALSE(model->HasUnhandledEvents());
  model->ClaimRewardLocal("ended-unclaimed");
  Store({Event("active", RegularEventType::DoubleXp, -100, 100)});
  EXPECT_TRUE(model->HasUnhandledEvents());
}

TEST_F(EventsTest, a_local_claim_marks_the_first_event_of_that_id_and_is_stored) {
  Store({Event("twin", RegularEventType::DoubleXp, -100, 100), Event("twin", RegularEventType::DoubleCoins, -100, 100)});
  model->ClaimRewardLocal("nobody");
  // The second twin is passed, but this overload forwards just the id, so the first twin is the
  // one marked.
  model->ClaimRewardLocal(model->GetAllEvents()[1]);
  model->Initialize();  // read back what was saved
  ASSERT_EQ(model->GetAllEvents().size(), 2u);
  EXPECT_TRUE(model->GetAllEvents()[0].Reward.Claimed);
  EXPECT_FALSE(model->GetAllEvents()[1].Reward.Claimed);
  EXPECT_EQ(model->GetAllEvents()[0].StartAtUtc, At(-100));
  EXPECT_EQ(model->GetAllEvents()[0].Reward.Rewards.at("bomb"), 2);
}

TEST_F(EventsTest, an_answer_replaces_the_list_keeping_local_claims_and_dropping_unknown_types) {
  // "a" and "b" are claimed on the device; "gone" is absent from the answer and must disappear.
  Store({Event("a", RegularEventType::DoubleXp, -100, 100, 1, true), Event("b", RegularEventType::DoubleXp, -100, 100, 1, true),
         Event("gone", RegularEventType::DoubleXp, -100, 100)});
  // "a" comes back unclaimed with another type, "x" has an unknown type, "b" comes back claimed,
  // and "c" is new. The keys "client" and "ios_min_version" are not read by the merge.
  Merge(R"({"events":[
      {"id":"a","starts_at":"2026-01-02T13:00:00+01:00","ends_at":"2026-01-03T00:00:00Z","type":"empowered_hole2",
       "client":"android","min_level":4,"ios_min_version":"1","tutorial":{"rewards":{"hole":3},"claimed":false}},
      {"id":"x","starts_at":"2026-01-02T00:00:00Z","ends_at":"2026-01-03T00:00:00Z","type":"golden_gems","min_level":1},
      {"id":"b","starts_at":"2026-01-02T00:00:00Z","ends_at":"2026-01-03T00:00:00Z","type":"more_lucky_gems",
       "min_level":9,"tutorial":{"claimed":true}},
      {"id":"c","starts_at":"2026-01-02T00:00:00Z","ends_at":"2026-01-03T00:00:00Z","type":"laser_diamond","min_level":2}]})");
  EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b", "c"}));
  const auto& events = model->GetAllEvents();
  // "a": claimed here, unclaimed there: the local copy stays, whole.
  EXPECT_EQ(events[0].EventType, RegularEventType::DoubleXp);
  EXPECT_TRUE(events[0].Reward.Claimed);
  // "b": the server's own claimed record replaces it; "c" has no tutorial: a fresh record.
  EXPECT_EQ(events[1].EventType, RegularEventType::MoreLuckyGems);
  EXPECT_EQ(events[1].MinLevel, 9);
  EXPECT_TRUE(events[1].Reward.Claimed && events[1].Reward.Rewards.empty());
  EXPECT_FALSE(events[2].Reward.Claimed);
  const auto warnings = world.log().Messages(engine::LogType::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Event not implemented: golden_gems"), warnings.end());
  // The warning names the type from the answer, not the DoubleXp of the copy that was kept.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Found local claimed event 'empowered_hole2'. Skip BE data!"),
            warnings.end());

  // Offsets become UTC.
  Store({});
  Merge(R"({"events":[{"id":"z","starts_at":"2026-01-02T13:00:00+01:00","ends_at":"2026-01-03T00:00:00Z",
                       "type":"double_xp","min_level":1,"tutorial":{"rewards":{"bomb":1},"claimed":false}}]})");
  // 13:00 at +01:00 is 12:00 UTC, which is t0, and the inclusive start makes the event active at
  // that very second.
  EXPECT_EQ(model->GetAllEvents().at(0).StartAtUtc, At(0));
  EXPECT_TRUE(model->IsEventActive(RegularEventType::DoubleXp));

  // An empty list is a valid answer and clears the events. Loading again shows that the empty list
  // was also saved.
  Merge(R"({"events":[]})");
  model->Initialize();
  EXPECT_TRUE(model->GetAllEvents().empty());
}

TEST_F(EventsTest, malformed_answers_and_stored_lists_of_another_version_change_nothing_or_start_empty) {
  Store({Event("kept", RegularEventType::DoubleXp, -100, 100)});
  // Each answer fails at a different reader: an element that is no object, a text as minimum
  // level, an unreadable date, and a text as reward amount. In the last three the type is known,
  // so the merge does reach the bad field.
  for (const char* bad : {R"({"events":[3]})", R"({"events":[{"type":"double_xp","min_level":"high"}]})",
                          R"({"events":[{"type":"double_xp","starts_at":"yesterday"}]})",
                          R"({"events":[{"type":"double_xp","tutorial":{"rewards":{"bomb":"x"}}}]})"}) {
    Merge(bad);
    EXPECT_EQ(Ids(), std::vector<std::string>{"kept"}) << bad;
  }
  RegularEventsModel::CachedData other;
  other.AllEvents = {Event("v2", RegularEventType::DoubleXp, -100, 100)};
  // Written under the raw preferences key with version 2, while the model expects
  // StoreFormatVersion 1. The event inside is well formed, so the version alone makes the model
  // start empty.
  engine::PlayerPrefs::Instance().SetString("qmu_Events", VersionedData::Serialize(JSON::Serialize(other), 2));
  model->Initialize();
  EXPECT_TRUE(model->IsInitialized());
  EXPECT_TRUE(model->GetAllEvents().empty());
}

}  // namespace
