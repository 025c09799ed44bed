/*
 * Tests the wooden wheel's video limit, its countdown, its text and its stored form. The fixture
 * sets the clock to one known moment, and times are given as seconds from it, negative ones lying
 * in the past. The table tests reuse one inventory for all cases, so each case sets the fields
 * that its check reads.
 */
#include "economy/player/spinning_wheel_inventory.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/json/json.h"
#include "shell/localization/tests/english_texts.h"

namespace {

using engine::DateTime;

// A whole second in UTC, so the conversion to Unix seconds loses nothing and an offset of 0 is
// exactly now.
const DateTime Now = DateTime(2026, 3, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc);

DateTime In(int seconds) { return Now.AddSeconds(seconds); }

struct WoodInventoryTest : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  SpinningWheelWoodInventory wood;
  std::optional<localization_testing::EnglishTexts> texts;  // loaded once the prefs are fresh

  // The preferences are reopened on the fresh data root before the texts load; the labels below
  // need those English texts.
  WoodInventoryTest() {
    engine::PlayerPrefs::ReopenInstance();
    texts.emplace();
    engine::Clock::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(Now.UnixSeconds())));
  }
  ~WoodInventoryTest() override { engine::Clock::UseSystemClock(); }
};

TEST_F(WoodInventoryTest, a_video_needs_a_due_time_and_fewer_than_eight_today) {
  struct Case {
    int videos;
    int nextVideoIn;
    bool can;
  };
  // With 7 videos, a time equal to now passes and one second ahead fails. With 8, a time long past
  // does not help, as the count alone refuses.
  const Case cases[] = {{7, -1, true}, {7, 0, true}, {7, 1, false}, {8, -100, false}, {0, -100, true}};
  for (const auto& c : cases) {
    wood.VideosWatchedToday = c.videos;
    wood.NextVideoSpinTime = In(c.nextVideoIn);
    EXPECT_EQ(wood.CanWatchVideo(), c.can) << c.videos << " " << c.nextVideoIn;
  }
}

TEST_F(WoodInventoryTest, the_running_out_timer_takes_the_earliest_future_moment_with_its_label) {
  struct Case {
    std::optional<DateTime> freeSpin;
    int videos;
    DateTime nextVideo, reset;
    DateTime expected;
    const char* label;
  };
  // The minimum date serves both as the expected "no timer" result and as a time that was not set.
  const DateTime min = DateTime::MinValue();
  const Case cases[] = {
      // A free spin in 2 h, a video spin in 5 min (3 videos today): the video.
      {In(7200), 3, In(300), In(50000), In(300), "Video spin in"},
      // The free spin comes first.
      {In(200), 3, In(300), In(50000), In(200), "Free spin in"},
      // A video spin possible now: the free spin's time stays.
      {In(7200), 3, In(-5), In(50000), In(7200), "Free spin in"},
      // 8 videos, reset at midnight, no free spin pending: the reset.
      {std::nullopt, 8, In(-5), In(50000), In(50000), "Video spin in"},
      // 8 videos, both video times ahead: the later one.
      {std::nullopt, 8, In(60000), In(50000), In(60000), "Video spin in"},
      // Nothing ahead at all.
      {In(-1), 8, In(-5), In(-5), min, ""},
      {std::nullopt, 0, min, min, min, ""},
  };
  for (const auto& c : cases) {
    wood.NextFreeSpinTime = c.freeSpin;
    wood.VideosWatchedToday = c.videos;
    wood.NextVideoSpinTime = c.nextVideo;
    wood.NextVideosWatchedResetTime = c.reset;
    // Old text in the label must be replaced, or cleared when no timer runs, as the last two cases
    // expect.
    std::string label = "stale";
    EXPECT_EQ(wood.GetNextRunningOutTimer(label), c.expected) << c.videos;
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(WoodInventoryTest, its_text_lists_every_field_and_the_stored_form_keeps_an_absent_free_spin_as_null) {
  wood.VideosWatchedToday = 2;
  wood.SpinTickets = 3;
  wood.JackpotBarCounter = 4;
  wood.JackpotsWonCounter = 5;
  // Without a free spin the text has nothing after the field's name, hence the two spaces expected
  // below.
  wood.NextFreeSpinTime.reset();
  wood.NextVideoSpinTime = In(600);
  const std::string text = wood.ToString();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("VideosWatchedToday 2 | SpinTickets 3 | NextFreeSpinTime  | NextVideoSpinTime ", 0), 0u) << text;
  EXPECT_NE(text.find(" | JackpotBarCounter 4 | JackpotsWonCounter 5"), std::string::npos) << text;

  const std::string json = JSON::Serialize(wood);
  EXPECT_NE(json.find("\"NextFreeSpinTime\":null"), std::string::npos) << json;
  // Reading the text back shows that base-class fields, a date and the absent free spin survive
  // the round trip.
  auto back = JSON::Deserialize<SpinningWheelWoodInventory>(json);
  EXPECT_EQ(back.NextVideoSpinTime, wood.NextVideoSpinTime);
  EXPECT_EQ(back.GetJackpotsWonCounter(), 5);
  EXPECT_FALSE(back.GetNextFreeSpinTime());
}

}  // namespace
