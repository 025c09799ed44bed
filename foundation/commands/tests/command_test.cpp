/*
 * Follows commands from creation to the end of their routines. The fixture binds a runner, the
 * factory and a player in one injector; the factory fills each command from it, and ExecuteAsync
 * hands the command's routine to the runner. The first step runs inside that call and world.Step()
 * advances one frame, so the journal shows exactly which steps have run. Bindings must exist
 * before a command is requested, since Get injects at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/test_world.h"
#include "foundation/commands/async_command.h"
#include "foundation/commands/backend_async_command.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/context.h"

namespace command_test {
struct Player {
  int lives = 0;
};

// Counts down the player's lives one per frame.
class DrainLivesAsyncCommand : public AsyncCommand {
 public:
  std::shared_ptr<Player> player;
  // Not injected: a test must set it before ExecuteAsync, because the first step already writes to
  // it.
  std::vector<int>* journal = nullptr;
  engine::RoutinePtr Run() override { return Body().Share(); }

 private:
  engine::Coroutine Body() {
    // Each step takes a life and records the rest before it yields, so 3 lives give 2 at the
    // start, then 1 and 0 in the next two frames. One more step is needed to find the loop over
    // and end the routine.
    while (player->lives > 0) {
      --player->lives;
      journal->push_back(player->lives);
      co_yield nullptr;
    }
  }
  GAME_INJECT(AsyncCommand, player)
};

class SyncCallAsyncCommand : public BackendAsyncCommand {
 public:
  TimeoutBehaviourType seen = TimeoutBehaviourType::Wait;
  engine::RoutinePtr Run(TimeoutBehaviourType timeout) override {
    seen = timeout;
    return Body().Share();
  }

 private:
  // Has no yield, so it ends within its first step and the handle is done as soon as ExecuteAsync
  // returns.
  engine::Coroutine Body() { co_return; }
};

struct NotACommand {};

class NeedsArgument : public BaseCommand {
 public:
  // With this as the only constructor, Type::Of supplies a create function that throws, while
  // NotACommand gets a null one.
  explicit NeedsArgument(int) {}
};
}  // namespace command_test

// These names appear in the failure messages checked below.
GAME_TYPE_NAME(command_test::Player, "Game.Tests.Player")
GAME_TYPE_NAME(command_test::DrainLivesAsyncCommand, "Game.Tests.DrainLivesAsyncCommand")
GAME_TYPE_NAME(command_test::NotACommand, "Game.Tests.NotACommand")
GAME_TYPE_NAME(command_test::NeedsArgument, "Game.Tests.NeedsArgument")

namespace {

using namespace command_test;

struct CommandTest : ::testing::Test {
  engine::TestWorld world;
  // Must be declared before the factory, which takes its injector on construction: members are
  // built in declaration order.
  Injection::Context root;
  CommandFactory factory{root.Injector};
  engine::Ref<Foundation::CoroutineRunner> runner;
  std::shared_ptr<Player> player = std::make_shared<Player>();
  std::vector<int> journal;

  void SetUp() override {
    auto app = engine::GameObject::Create("Application");
    runner = app->AddComponent<Foundation::CoroutineRunner>();
    root.Injector.BindReference<Foundation::CoroutineRunner>(*runner.Get());
    root.Injector.BindReference<CommandFactory>(factory);
    root.Injector.Bind<Player>(player);
  }
};

TEST_F(CommandTest, a_command_from_the_factory_is_filled_and_knows_its_factory) {
  auto command = factory.Get<DrainLivesAsyncCommand>();
  EXPECT_EQ(command->player, player);
  EXPECT_EQ(command->commandFactory(), &factory);
}

TEST_F(CommandTest, execute_runs_the_first_step_at_once_and_the_rest_per_frame) {
  player->lives = 3;
  auto command = factory.Get<DrainLivesAsyncCommand>();
  command->journal = &journal;
  auto handle = command->ExecuteAsync();
  std::weak_ptr<DrainLivesAsyncCommand> alive = command;
  command.reset();  // the running routine keeps the command
  EXPECT_EQ(journal, std::vector<int>{2});
  world.Step();
  world.Step();
  EXPECT_EQ(journal, (std::vector<int>{2, 1, 0}));
  // The last life is gone, but the routine is still suspended at its yield and therefore still
  // holds the command. The next step ends it, and only then is the command released.
  EXPECT_FALSE(alive.expired());
  world.Step();
  EXPECT_TRUE(handle->IsDone());
  EXPECT_TRUE(alive.expired());
}

TEST_F(CommandTest, backend_commands_run_with_their_timeout_behaviour) {
  auto command = factory.Get<SyncCallAsyncCommand>();
  auto handle = command->ExecuteAsync(TimeoutBehaviourType::KeepInQueue);
  EXPECT_EQ(command->seen, TimeoutBehaviourType::KeepInQueue);
  EXPECT_TRUE(handle->IsDone());
}

TEST_F(CommandTest, a_missing_binding_keeps_the_command_from_being_made) {
  // A context of its own without bindings; those made in SetUp belong to root and do not help
  // here.
  Injection::Context bare;
  CommandFactory lonely(bare.Injector);
  try {
    lonely.Get<DrainLivesAsyncCommand>();
    FAIL();
  } catch (const Injection::InjectorException& e) {
    EXPECT_EQ(e.Message(), "Could not get Game.Tests.Player from injector");
  }
}

TEST_F(CommandTest, the_run_time_form_makes_only_commands) {
  auto made = factory.Get(CommandFactory::Type::Of<DrainLivesAsyncCommand>());
  ASSERT_NE(std::dynamic_pointer_cast<DrainLivesAsyncCommand>(made), nullptr);
  EXPECT_EQ(made->commandFactory(), &factory);

  try {
    factory.Get(CommandFactory::Type::Of<NotACommand>());
    // Reached only if no exception came. The injector handler below stands first so that an
    // injection failure is not taken for the plain engine exception expected here.
    FAIL();
  } catch (const Injection::InjectorException&) {
    FAIL() << "must not be an injector failure";
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.TypeName(), "System.Exception");
    EXPECT_EQ(e.Message(), "Trying to get Game.Tests.NotACommand from CommandFactory and it's not a BaseCommand!");
  }
  // The exception comes from the create function, before any injection is tried.
  EXPECT_THROW(factory.Get(CommandFactory::Type::Of<NeedsArgument>()), MissingMethodException);
}

TEST_F(CommandTest, a_failing_command_routine_is_reported_by_the_host) {
  struct FailingAsyncCommand : AsyncCommand {
    engine::RoutinePtr Run() override { return Body().Share(); }
    engine::Coroutine Body() {
      // Yielding first lets ExecuteAsync return normally, so the throw happens in the next frame,
      // under the host.
      co_yield nullptr;
      throw engine::InvalidOperationException("broken");
    }
  };
  // The command is a temporary; the started routine alone keeps it alive until the throw.
  auto handle = factory.Get<FailingAsyncCommand>()->ExecuteAsync();
  world.Step();
  EXPECT_TRUE(handle->IsDone());
  EXPECT_EQ(world.log().Count(engine::LogType::Exception), 1u);
}

TEST_F(CommandTest, the_runner_stops_its_routines) {
  player->lives = 5;
  auto command = factory.Get<DrainLivesAsyncCommand>();
  command->journal = &journal;
  auto handle = command->ExecuteAsync();
  runner->StopRoutine(handle);
  world.Step();
  // Only the step made by ExecuteAsync has run: 5 lives became 4, and the stopped routine adds
  // nothing in the new frame.
  EXPECT_EQ(journal, std::vector<int>{4});
  auto second = factory.Get<DrainLivesAsyncCommand>();
  second->journal = &journal;
  second->ExecuteAsync();
  runner->StopAllRoutines();
  world.Step();
  // Both commands share one player, so the second started from 4 lives and recorded 3 before it
  // was stopped.
  EXPECT_EQ(journal, (std::vector<int>{4, 3}));
}

}  // namespace
