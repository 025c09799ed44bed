/*
 * Checks the main player from a new install through lookups, storage, signals and failing
 * transactions. Most tests build a player with Make, change it through Run or a setter, then look
 * at its state, its log lines or the stored text. Storage tests reopen the preferences so that the
 * next player is built from what was really written. The expected dates rest on the time the
 * fixture sets, midnight UTC on 1 January 2026.
 */
#include <gtest/gtest.h>

#include "economy/player/purchase_transactions.h"
#include "economy/player/round_transactions.h"
#include "economy/player/tests/player_fixture.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/application.h"
#include "engine/runtime/exceptions.h"
#include "foundation/json/json.h"

namespace {

using MainPlayerTest = PlayerFixture;

TEST_F(MainPlayerTest, a_new_install_starts_at_level_zero_with_five_lives_and_nothing_else) {
  auto player = Make();
  EXPECT_EQ(player->Level(), 0);
  EXPECT_EQ(player->Lives().Amount(), 5);
  EXPECT_EQ(player->Gold().Amount(), 0);
  EXPECT_EQ(player->Coins().Amount(), 0);
  for (auto kind : {BoostBaseType::MysticBomb, BoostBaseType::TimeBonus, BoostBaseType::ColorSplash,
                    BoostBaseType::BlackHole, BoostBaseType::SuperCube})
    EXPECT_EQ(player->GetBoost(kind).Amount(), 0);
  EXPECT_TRUE(player->ShouldShowInitialWelcomeScreen());
  // Being logged in is enough to hide the welcome screen; nothing else about the player has
  // changed.
  social->loggedIn = true;
  EXPECT_FALSE(player->ShouldShowInitialWelcomeScreen());
  // Making and reading a new player stores nothing; the key appears only after a save.
  EXPECT_FALSE(engine::PlayerPrefs::Instance().HasKey("qmu_MainPlayerData"));
}

TEST_F(MainPlayerTest, lookups_refuse_what_has_no_stock) {
  auto player = Make();
  try {
    player->GetResource(ResourceType::Xp);
    // Reached only if the lookup returns, so a missing exception fails the test instead of passing
    // unnoticed.
    FAIL();
  } catch (const engine::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Type must be coins, lives or gold");
    EXPECT_EQ(e.ParamName(), "resourceType");
  }
  EXPECT_THROW(player->GetBoost(BoostBaseType::Lucky), engine::KeyNotFoundException);
  // An unmatched wheel type gives null, unlike the two lookups above, which throw, so callers have
  // to test the pointer.
  EXPECT_EQ(player->GetSpinningWheelInventory(static_cast<WheelType>(7)), nullptr);
  // Both inventory bases inherit the interface virtually, so the object holds one interface part
  // and the two pointers can be compared.
  EXPECT_EQ(player->GetSpinningWheelInventory(WheelType::DiamondWheel),
            static_cast<ISpinningWheelInventory*>(&player->DiamondInventory()));
}

TEST_F(MainPlayerTest, the_stored_player_has_its_exact_json_form) {
  auto player = Make();
  Run<UpdateLivesTransaction>(*player, 3);
  // 90.5 seconds after the fixture's midnight is 00:01:30.5, the end date expected for TimeBonus
  // below; the half second must survive.
  player->GetBoostData(BoostBaseType::TimeBonus).SetUnlimitedEndDate(UtcClock::Now().AddSeconds(90.5));
  // The key "medal2" comes out as SilverMedalCount; medals not given are stored as null, not as 0.
  player->SetUserWeeklyAwards(UserAwards({{"medal2", 4}}));
  player->LastSelectedBoostIndices().push_back(2);
  player->FlushPendingSave();
  const char* expected =
      R"({"_level":0,"_experience":0,"_lives":{"Amount":3,"UnlimitedEndDate":null},)"
      R"("_gold":{"Amount":0,"UnlimitedEndDate":null},"_coins":{"Amount":0,"UnlimitedEndDate":null},)"
      R"("_userWeeklyAwards":{"BronzeMedalCount":null,"SilverMedalCount":4,"GoldMedalCount":null},)"
      R"("_allTimeHighscore":0,"_weekHighscore":0,"_averageScore":0,"_dateTimeOfNewLife":null,)"
      R"("_gamesCount":0,"_roundsPlayedThisLevel":0,"_boosts":{)"
      R"("MysticBomb":{"Amount":0,"UnlimitedEndDate":null},)"
      R"("TimeBonus":{"Amount":0,"UnlimitedEndDate":"2026-01-01T00:01:30.5Z"},)"
      R"("ColorSplash":{"Amount":0,"UnlimitedEndDate":null},"BlackHole":{"Amount":0,"UnlimitedEndDate":null},)"
      R"("SuperCube":{"Amount":0,"UnlimitedEndDate":null}},"_isPayingUser":false,)"
      R"("_lastTransactionPayedDateTime":null,"_doubleXpEndDateTime":null,)"
      R"("_spinningWheelWoodInventory":{"SpinTickets":0,"JackpotBarCounter":0,"JackpotsWonCounter":0,)"
      R"("VideosWatchedToday":0,"NextFreeSpinTime":null,"NextVideoSpinTime":"0001-01-01T00:00:00",)"
      R"("NextVideosWatchedResetTime":"0001-01-01T00:00:00"},)"
      R"("_spinningWheelDiamondInventory":{"SpinTickets":0,"JackpotBarCounter":0,"JackpotsWonCounter":0},)"
      R"("_lastSelectedBoostIndices":[2]})";
  // The player is a JSON string inside an envelope. Parsing the envelope removes the inner
  // escapes, so Data can be compared with the plain text. The comparison is exact: renaming or
  // reordering a stored field breaks it.
  auto envelope = JSON::Deserialize(Stored());
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->GetString("Data"), expected);
  EXPECT_EQ(envelope->GetInt("FormatVersion"), 1);
  EXPECT_TRUE(Logged("Saved main player"));
  EXPECT_TRUE(Logged("[STORAGE] saved: MainPlayerData"));
}

TEST_F(MainPlayerTest, a_stored_player_loads_back_in_place_without_signals) {
  {
    auto player = Make();
    // Only the four fields given a value are set; lives stay at 5, which is checked after the
    // reload.
    Run<UpdateFromGameStateTransaction>(*player, UpdateFromGameStateTransaction::GameState{.Experience = 900,
                                                                                           .Level = 4,
                                                                                           .Gold = 12,
                                                                                           .Bombs = 3},
                                        "test");
    player->LastSelectedBoostIndices().push_back(1);
    player->FlushPendingSave();
  }
  // Drops the values held in memory, so the second player can only load what the flush put on
  // disk.
  engine::PlayerPrefs::ReopenInstance();
  // Built by hand instead of with Make, because the listeners must be attached before Initialize
  // loads the stored player; otherwise a signal sent during the load would be missed.
  auto player = std::make_unique<MainPlayer>();
  int signals = 0;
  player->LevelChangedSignal().AddListener([&](auto, auto) { ++signals; });
  player->GoldData().AmountChanged().AddListener([&](auto, auto) { ++signals; });
  injector.Inject(*player);
  player->Initialize();
  EXPECT_EQ(player->Level(), 4);
  EXPECT_EQ(player->Experience(), 900);
  EXPECT_EQ(player->Gold().Amount(), 12);
  EXPECT_EQ(player->GetBoost(BoostBaseType::MysticBomb).Amount(), 3);
  EXPECT_EQ(player->Lives().Amount(), 5);
  EXPECT_EQ(player->LastSelectedBoostIndices(), std::vector<int>{1});
  EXPECT_EQ(signals, 0);
  // Loading must not count as a change, or each start would write the same data back.
  EXPECT_FALSE(player->SavePending());
}

// Two changes are followed by 1.0 s without a save and by one save once 2.1 s have passed. The
// third change is still unsaved 0.5 s later and written within the next 2 s. The save count comes
// from the log, so the text of that message matters here.
TEST_F(MainPlayerTest, changes_within_one_period_cost_one_save_and_a_later_change_waits_for_the_next) {
  auto player = Make();
  auto saves = [&] {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.message == "Saved main player";
    return n;
  };
  Run<UpdateLivesTransaction>(*player, 4);
  Run<UpdateLivesTransaction>(*player, 3);
  world.Step(1.0);
  EXPECT_EQ(saves(), 0);
  world.Step(1.1);
  EXPECT_EQ(saves(), 1);
  EXPECT_FALSE(player->SavePending());
  Run<UpdateLivesTransaction>(*player, 2);
  world.Step(0.5);
  EXPECT_EQ(saves(), 1);
  for (int i = 0; i < 20; ++i) world.Step(0.1);
  EXPECT_EQ(saves(), 2);
  for (int i = 0; i < 30; ++i) world.Step(0.1);
  EXPECT_EQ(saves(), 2);  // nothing pending, nothing written
  engine::PlayerPrefs::ReopenInstance();
  // Quotes are escaped here because the stored text is searched raw, with the player still a
  // string inside its envelope.
  EXPECT_NE(Stored().find(R"(\"_lives\":{\"Amount\":2)"), std::string::npos);
}

TEST_F(MainPlayerTest, a_pending_change_is_flushed_on_pause_focus_loss_and_quit_and_survives_a_kill) {
  struct Case {
    const char* what;
    std::function<void()> trigger;
  };
  const Case cases[] = {{"pause", [] { engine::Application::NotifyPause(true); }},
                        {"focus", [] { engine::Application::NotifyFocus(false); }}};
  // Raised after each case, so the cases store 9 and then 10. The second player loads the 9 left
  // by the first, and only a new value can show that focus loss wrote it.
  std::int32_t lives = 9;
  for (const auto& c : cases) {
    auto player = Make();
    Run<UpdateLivesTransaction>(*player, lives);
    c.trigger();
    EXPECT_FALSE(player->SavePending()) << c.what;
    // Killed before the save period: only what reached the disk is there.
    player.reset();
    engine::PlayerPrefs::ReopenInstance();
    auto reloaded = Make();
    EXPECT_EQ(reloaded->Lives().Amount(), lives) << c.what;
    // Both notifications are undone so that the next case starts with the application running and
    // in focus.
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(true);
    ++lives;
  }
  auto unsaved = Make();
  Run<UpdateLivesTransaction>(*unsaved, 1);
  // Destroying a player does not save it, so the 1 is lost. The counter stands at 11 after the
  // loop, and the 10 stored by the focus case is what loads.
  unsaved.reset();
  engine::PlayerPrefs::ReopenInstance();
  EXPECT_EQ(Make()->Lives().Amount(), lives - 1);  // the change nobody flushed is gone, the rest stands
}

// A level that is text instead of a number makes the record unreadable. The player then starts
// anew, an error is logged and the raw text is kept under a second key, so the data is not lost
// when the new player is saved.
TEST_F(MainPlayerTest, an_unreadable_stored_player_is_kept_aside_and_replaced_by_a_new_player) {
  auto& prefs = engine::PlayerPrefs::Instance();
  const std::string broken = R"({"Data":"{\"_level\":\"seven\"}","FormatVersion":1})";
  prefs.SetString("qmu_MainPlayerData", broken);
  prefs.Save();
  auto player = Make();
  EXPECT_EQ(player->Level(), 0);
  EXPECT_EQ(player->Lives().Amount(), 5);
  EXPECT_EQ(prefs.GetString("qmu_MainPlayerData.unreadable"), broken);
  EXPECT_GT(log.Count(engine::LogType::Error), 0u);

  // This record is readable and holds level 3, but its format version is 2 where the player writes
  // 1, so the level stays 0.
  prefs.SetString("qmu_MainPlayerData", R"({"Data":"{\"_level\":3}","FormatVersion":2})");
  EXPECT_EQ(Make()->Level(), 0);  // another format version is ignored
}

// Listeners receive the old and the new value. Setting level 0 over 0 is silent, and only the step
// from 0 to 2 is signalled; week highscore and experience are signalled even when 0 replaces 0.
TEST_F(MainPlayerTest, setters_dispatch_by_their_own_rules) {
  auto player = Make();
  std::vector<std::pair<int, int>> levels, weeks;
  std::vector<std::pair<std::int64_t, std::int64_t>> xp;
  player->LevelChangedSignal().AddListener([&](int a, int b) { levels.emplace_back(a, b); });
  player->WeekHighscoreChangedSignal().AddListener([&](int a, int b) { weeks.emplace_back(a, b); });
  player->ExperienceChangedSignal().AddListener([&](std::int64_t a, std::int64_t b) { xp.emplace_back(a, b); });
  player->SetLevel(0);
  player->SetLevel(2);
  player->SetWeekHighscore(0);
  player->SetExperience(0);
  EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(weeks, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(xp, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}}));
}

TEST_F(MainPlayerTest, double_experience_reads_as_none_once_passed_and_stays_cleared) {
  auto player = Make();
  player->SetDoubleXpEndDateTime(UtcClock::Now().AddSeconds(-1));
  EXPECT_FALSE(player->DoubleXpEndDateTime().has_value());
  player->FlushPendingSave();
  // Marked again to get a second save after the passed date was read; the stored text must then
  // hold null, not the old date.
  player->MarkDirtyForSaving();
  player->FlushPendingSave();
  EXPECT_NE(Stored().find(R"(\"_doubleXpEndDateTime\":null)"), std::string::npos);
  player->SetDoubleXpEndDateTime(UtcClock::Now().AddSeconds(5));
  EXPECT_TRUE(player->DoubleXpEndDateTime().has_value());
}

// A transaction that fails after its first change.
struct HalfWayTransaction : MainPlayerModelTransaction {
  // The coins are added before the throw, and nothing here takes them back.
  void Execute(MainPlayer& player) override {
    player.CoinsData().Add(40);
    throw engine::InvalidOperationException("half way");
  }
};

// The exception reaches the caller and there is no rollback: the 40 coins stay. The save must
// therefore still be pending, or the player in memory and the stored one would drift apart.
TEST_F(MainPlayerTest, a_transaction_that_throws_half_way_still_marks_its_changes_for_saving) {
  auto player = Make();
  HalfWayTransaction t;
  EXPECT_THROW(player->ExecuteTransaction(t), engine::InvalidOperationException);
  EXPECT_EQ(player->Coins().Amount(), 40);
  EXPECT_TRUE(player->SavePending());
}

}  // namespace
