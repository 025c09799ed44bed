/*
 * Runs the refill manager on hand-stepped game time and checks the player's lives, the next-life
 * timer, the backend paths called and the notification calls. The fixture binds a recording
 * notification service, injects the manager and stops it again at the end. SetLives puts the
 * player into a state, Initialize starts the loop, and StepSeconds lets its one-second checks run.
 * A timer set before Initialize leaves no notification call, since the manager is not listening
 * yet.
 */
#include "economy/lives/player_life_refill_manager.h"

#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/lives_and_wheel_transactions.h"
#include "economy/player/round_transactions.h"
#include "economy/resources/utc_clock.h"
#include "foundation/routines/coroutine_runner.h"

using namespace economy_testing;

namespace {
// Keeps the call order in calls; a cancel adds no entry to times, so the two vectors do not share
// indices.
struct Notifications : LocalNotifications {
  std::vector<std::string> calls;
  std::vector<std::chrono::system_clock::time_point> times;
  void Schedule(Type, std::chrono::system_clock::time_point time) override {
    calls.push_back("schedule");
    times.push_back(time);
  }
  void Cancel(Type) override { calls.push_back("cancel"); }
};

struct LifeRefillTest : EconomyTest {
  std::shared_ptr<Notifications> scheduled = std::make_shared<Notifications>();
  std::shared_ptr<PlayerLifeRefillManager> manager = std::make_shared<PlayerLifeRefillManager>();

  LifeRefillTest() {
    // Must come before Inject, so that the manager receives this recorder.
    injector.Bind<LocalNotifications>(scheduled);
    Start();
    injector.Inject(*manager);
  }
  ~LifeRefillTest() override {
    manager->Reset();
    CoroutineRunner::Shutdown();
  }
  // Sets the lives before the timer, so a listener told of the new time already sees the new
  // count. A negative offset makes the life overdue, and none clears the timer.
  void SetLives(std::int32_t lives, std::optional<std::int64_t> nextLifeOffsetSeconds) {
    Apply<UpdateLivesTransaction>(lives);
    if (nextLifeOffsetSeconds) {
      auto t = engine::Clock::UtcNow() + std::chrono::seconds(*nextLifeOffsetSeconds);
      player->SetDateTimeOfNewLife(UtcClock::FromSystem(t));
    } else {
      Apply<EmptyLifeRefillCooldownTransaction>();
    }
  }
  // Game seconds on the manual stepper.
  void StepSeconds(int seconds) { world.StepFrames(seconds * 60); }
};
}  // namespace

TEST_F(LifeRefillTest, absence_refills_one_life_a_second_with_a_lives_call_each_then_clears_the_timer) {
  auto serverPlayer = server.Player();
  serverPlayer.lives = 2;
  server.SetPlayer(serverPlayer);
  // Three missing lives take 3 * 483 = 1449 seconds, so 2000 seconds away cover them all: the
  // timer goes from -2000 to -1517, -1034 and -551, still in the past when the lives are full.
  SetLives(2, -2000);
  manager->Initialize();
  // Each refill's answer is awaited with game time held, as on a quick connection.
  auto settle = [&] {
    return StepUntil([&] {
      world.Step(1e-6);
      return backend->Queue().empty();
    });
  };
  for (int expected : {3, 4, 5}) {
    StepSeconds(1);
    EXPECT_EQ(player->Lives().Amount(), expected);
    ASSERT_TRUE(settle());
    EXPECT_EQ(player->Lives().Amount(), expected);
  }
  StepSeconds(2);
  EXPECT_EQ(player->Lives().Amount(), 5);
  EXPECT_EQ(player->DateTimeOfNewLife(), std::nullopt);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/game/get_life", "/game/get_life", "/game/get_life"}));
  // Lives 3 and 4 give a cancel and a schedule each, life 5 just a cancel, and clearing the timer
  // the last cancel.
  EXPECT_EQ(server.Player().lives, 5);
  // Every change of the timer cancels the notice and, while lives are missing, sets it again.
  EXPECT_EQ(scheduled->calls, (std::vector<std::string>{"cancel", "schedule", "cancel", "schedule", "cancel", "cancel"}));
}

TEST_F(LifeRefillTest, missing_timer_starts_at_483_seconds_and_requests_a_game_setup) {
  SetLives(4, std::nullopt);
  manager->Initialize();
  StepSeconds(1);
  ASSERT_TRUE(player->DateTimeOfNewLife().has_value());
  EXPECT_EQ(*player->DateTimeOfNewLife(), engine::Clock::UtcNow() + std::chrono::seconds(483));
  EXPECT_EQ(player->Lives().Amount(), 4);
  ASSERT_TRUE(StepUntil([&] { return !Paths().empty(); }));
  EXPECT_EQ(Paths().front(), "/game/setup");
  // With four lives the next life fills them.
  ASSERT_FALSE(scheduled->times.empty());
  EXPECT_EQ(scheduled->times.back(), *player->DateTimeOfNewLife());
}

TEST_F(LifeRefillTest, full_lives_clear_a_leftover_timer_and_a_due_time_only_waits) {
  SetLives(5, 100);
  manager->Initialize();
  StepSeconds(1);
  EXPECT_EQ(player->DateTimeOfNewLife(), std::nullopt);
  EXPECT_EQ(scheduled->calls.back(), "cancel");

  SetLives(3, 100);
  StepSeconds(3);
  EXPECT_EQ(player->Lives().Amount(), 3);
  EXPECT_TRUE(backend->Queue().empty());

  manager->Reset();
  // The life is overdue by 10 seconds, yet stays unclaimed because Reset has stopped the loop.
  SetLives(3, -10);
  StepSeconds(3);
  EXPECT_EQ(player->Lives().Amount(), 3);
}

TEST_F(LifeRefillTest, full_refill_time_adds_a_period_per_missing_life_after_the_next) {
  SetLives(1, 60);
  auto full = manager->GetTimeTillFullRefill();
  ASSERT_TRUE(full.has_value());
  // Four lives are missing: the first comes in 60 seconds, the other three take 3 * 483 = 1449
  // more.
  EXPECT_EQ(UtcClock::ToSystem(*full), engine::Clock::UtcNow() + std::chrono::seconds(60 + 1449));
  SetLives(5, 60);
  EXPECT_EQ(manager->GetTimeTillFullRefill(), std::nullopt);
  SetLives(2, std::nullopt);
  EXPECT_EQ(manager->GetTimeTillFullRefill(), std::nullopt);
}
