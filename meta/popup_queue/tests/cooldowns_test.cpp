// The cool-down record: its arithmetic at the second's edge, a clock set back, and what
// it keeps across a restart or when its stored text cannot be read.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "foundation/persistence/common_serializer.h"
#include "meta/popup_queue/cooldowns.h"

namespace {

using namespace std::chrono;
using Type = Cooldowns::Type;

// The constructor empties the stored preferences, so no test starts from a record that another one
// left behind. At fixes the clock for the whole process through a static call, so the destructor
// has to give the system clock back to whatever test runs next.
struct CooldownsTest : ::testing::Test {
  engine::TestWorld world;
  const engine::SystemTime noon = sys_days{year{2026} / 5 / 4} + hours{12};
  CooldownsTest() { engine::PlayerPrefs::Instance().DeleteAll(); }
  ~CooldownsTest() override { engine::Clock::UseSystemClock(); }
  static void At(engine::SystemTime t) { engine::Clock::SetUtcNow(t); }
};

TEST_F(CooldownsTest, RemainingSecondsDropTheFractionAndTheKindFreesOneSecondAfterItsTime) {
  Cooldowns cooldowns;
  cooldowns.Initialize();
  // A kind that was never triggered has no remaining time at all, which is not the same as 0: it
  // is free, while a kind at 0 is still blocked.
  EXPECT_EQ(cooldowns.GetRemainingSeconds(Type::Interstitials), std::nullopt);
  EXPECT_TRUE(cooldowns.CanTrigger(Type::Interstitials));
  At(noon);
  cooldowns.Trigger(Type::Interstitials);
  struct Case {
    milliseconds after;
    std::optional<std::int64_t> remaining;
    bool free;
  };
  // The full wait is 3600 seconds. After 3600.9 seconds -0.9 is left, which loses its fraction and
  // becomes 0, still blocked; after 3601 it is -1 and free. With the clock 10.5 seconds back,
  // 3610.5 becomes 3610.
  for (const Case& c : {Case{0ms, 3600, false}, Case{3600900ms, 0, false}, Case{3601000ms, -1, true},
                        Case{-10500ms, 3610, false}}) {  // the last: a clock set back
    SCOPED_TRACE(c.after.count());
    At(noon + c.after);
    EXPECT_EQ(cooldowns.GetRemainingSeconds(Type::Interstitials), c.remaining);
    EXPECT_EQ(cooldowns.CanTrigger(Type::Interstitials), c.free);
  }
  EXPECT_TRUE(cooldowns.CanTrigger(Type::Sale));  // kinds are apart
}

TEST_F(CooldownsTest, TriggersAreStoredByNameAndReadBackAfterARestart) {
  At(noon);
  {
    // This instance dies with the block, so the next one can learn of the trigger only from the
    // stored preferences.
    Cooldowns cooldowns;
    cooldowns.Initialize();
    cooldowns.Trigger(Type::SpinningWheel);
  }
  const std::string stored = engine::PlayerPrefs::Instance().GetString(StoredModels::Key(Cooldowns::PrefStoreKey));
  EXPECT_NE(stored.find("_lastTriggerDates"), std::string::npos);
  EXPECT_NE(stored.find("SpinningWheel"), std::string::npos);
  At(noon + hours{1});
  Cooldowns again;
  again.Initialize();
  // One of the 24 hours has gone by, so 82800 seconds are left.
  EXPECT_EQ(again.GetRemainingSeconds(Type::SpinningWheel), 86400 - 3600);
  EXPECT_EQ(again.GetRemainingSeconds(Type::Mfs), std::nullopt);
}

TEST_F(CooldownsTest, AnUnreadableRecordIsKeptAsideAndEveryKindStartsNeverTriggered) {
  auto& prefs = engine::PlayerPrefs::Instance();
  // The broken text has to be in place before Initialize, which is where the record is read.
  prefs.SetString(StoredModels::Key(Cooldowns::PrefStoreKey), "{not json");
  Cooldowns cooldowns;
  cooldowns.Initialize();
  for (Type t : {Type::IngameVideoAds, Type::Interstitials, Type::Mfs, Type::Sale, Type::SpinningWheel, Type::LevelOffer})
    EXPECT_TRUE(cooldowns.CanTrigger(t));
  EXPECT_EQ(prefs.GetString(StoredModels::UnreadableKey(Cooldowns::PrefStoreKey)), "{not json");
}

}  // namespace
