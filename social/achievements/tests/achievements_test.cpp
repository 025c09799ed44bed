// Achievements on the local game-services platform and on the fake, through the two
// commands the game starts: records stored and read back, completed ones not reported
// again, and no command left waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "shell/neighbours/achievement_commands.h"
#include "social/achievements/achievement_manager.h"
#include "social/achievements/achievement_mapping.h"
#include "social/achievements/game_services_record_codec.h"

namespace {

class AchievementsTest : public ::testing::Test {
 protected:
  engine::TempDataRoot root;
  engine::TestWorld world;
  Injection::Injector injector;
  // Built from injector, so it has to stay declared after it.
  CommandFactory factory{injector};
  engine::Ref<engine::GameObject> app = engine::GameObject::Create("Application");
  // A plain pointer to a component of app, so app must be declared earlier and live as long as the
  // pointer is used.
  Foundation::CoroutineRunner* runner = &*app->AddComponent<Foundation::CoroutineRunner>();
  // Worked out while the fixture is built and after root, because members are initialised in the
  // order they are declared.
  std::string file = engine::DataFolders::PersistentDataPath() + "/game_services.json";
  std::shared_ptr<GameServicesRecordCodec> codec = std::make_shared<GameServicesRecordCodec>();

  // Each call makes a new platform over the same file, which is how a test plays a restart.
  std::shared_ptr<sdk::LocalGameServices> Platform() {
    return std::make_shared<sdk::LocalGameServices>(file, codec);
  }
  // The factory is built on this injector, so a test binds its manager before it asks for the
  // first command.
  void Bind(std::shared_ptr<IAchievementManager> manager) {
    injector.BindReference<Foundation::CoroutineRunner>(*runner);
    injector.BindReference<CommandFactory>(factory);
    injector.Bind<IAchievementManager>(std::move(manager));
    injector.PostBindings();
  }
  // Runs the command's routine; true when it ended within a few frames.
  bool EndsSoon(const std::shared_ptr<engine::RoutineHandle>& handle) {
    // The bound of 10 frames turns a command that waits for a signal that never comes into a false
    // result instead of a hanging test.
    return world.StepUntil([&] { return handle->IsDone(); }, 10);
  }
};

TEST_F(AchievementsTest, local_platform_stores_reports_and_skips_completed_ones) {
  auto manager = std::make_shared<AchievementManager>(Platform());
  Bind(manager);
  // Opened before Initialize, so that its log line is there for the checks further down.
  engine::LogCapture log;
  manager->Initialize();

  // Signed out: nothing is reported, and the command does not wait.
  EXPECT_FALSE(manager->IsNativeUiAvaiable());
  manager->ShowNativeAchievementUi();
  // UnlockAchievement returns without a signal while signed out, so a command that waited for one
  // regardless would run out of frames here.
  EXPECT_TRUE(EndsSoon(factory.Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::HighScore)));
  // Neither making the platform, nor Initialize, nor the refused unlock may create the record
  // file.
  EXPECT_FALSE(engine::FileExists(file));

  int signIns = 0;
  // Counts successful answers alone, so a failed sign-in would leave it at 0.
  manager->AuthenticateSignal().AddListener(Callback<bool>([&](bool ok) { signIns += ok ? 1 : 0; }));
  manager->Authenticate();
  world.StepFrames(2);
  // An ASSERT, because the reports below are only sent while signed in.
  ASSERT_EQ(signIns, 1);
  manager->Authenticate();  // already signed in: a warning, no signal
  world.StepFrames(2);
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(manager->IsNativeUiAvaiable());

  // Keeps the answers in the order they arrive, so that both their number and their types can be
  // checked.
  std::vector<std::pair<bool, Achievement::Type>> answers;
  manager->AchievementUnlockedSignal().AddListener(
      Callback<bool, Achievement::Type>([&](bool ok, Achievement::Type type) { answers.emplace_back(ok, type); }));
  EXPECT_TRUE(EndsSoon(factory.Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::HighScore)));
  // Two increments of one type, 7 and then 8, show that amounts add up in one record.
  EXPECT_TRUE(EndsSoon(factory.Get<IncrementAchievementCommand>()->ExecuteAsync(Achievement::Type::LevelUp, 7)));
  EXPECT_TRUE(EndsSoon(factory.Get<IncrementAchievementCommand>()->ExecuteAsync(Achievement::Type::LevelUp, 8)));
  // Completed: not reported again, not announced, and the command still ends.
  EXPECT_TRUE(EndsSoon(factory.Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::HighScore)));
  // One unlock and two increments make three answers. The second unlock adds none, because
  // KeepReported has already brought in the completed record that IsCompleted finds. The ASSERT
  // also guards the indexing below.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], std::make_pair(true, Achievement::Type::HighScore));
  EXPECT_EQ(answers[2], std::make_pair(true, Achievement::Type::LevelUp));

  auto messages = log.Messages(engine::LogType::Log);
  auto has = [&](const std::string& line) { return std::find(messages.begin(), messages.end(), line) != messages.end(); };
  EXPECT_TRUE(has("[GPGS] Init 'GooglePlayAchievementManagerInternal' for achievements"));
  EXPECT_TRUE(has("[GPGS] Unlook achievement 'HighScore'"));
  EXPECT_TRUE(has("[GPGS] Increment achievement 'LevelUp' process to 8"));
  EXPECT_FALSE(has("[GPGS] Open nativ achievement ui."));  // asked only while signed out
  auto warnings = log.Messages(engine::LogType::Warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "[GPGS] User is already authenticated"), 1);

  // Read back by a new platform on the same file (a restart): the sign-in is restored.
  auto again = std::make_shared<AchievementManager>(Platform());
  // Nobody calls Authenticate on this manager, so the signed-in state can only come from the file.
  EXPECT_TRUE(again->IsAuthenticated());
  const auto& ids = Achievement::AchievementMapping();
  // A platform of its own, so that the checks see what the file holds and not what a manager keeps
  // in memory.
  sdk::LocalGameServices reread(file, codec);
  // One record for each achievement and not for each report: three accepted reports leave two
  // records, the one reported first in front.
  ASSERT_EQ(reread.records().achievements.size(), 2u);
  EXPECT_EQ(reread.records().achievements[0].id, ids.at(Achievement::Type::HighScore));
  EXPECT_TRUE(reread.records().achievements[0].completed);
  EXPECT_EQ(reread.records().achievements[1].steps, 15);  // the caller's steps, unchanged, added up
  EXPECT_FALSE(reread.records().achievements[1].completed);
}

TEST_F(AchievementsTest, a_damaged_record_file_is_set_aside_once) {
  // No platform has run yet in this test, so the folder is made here before the file is written.
  engine::CreateDirectory(engine::FolderOf(file));
  // Text that is not valid JSON, for which the codec's Read gives nullopt.
  engine::WriteAllText(file, "{not json");
  engine::LogCapture log;
  auto platform = Platform();
  EXPECT_FALSE(platform->IsSignedIn());
  // The damaged text is kept whole under the new name, and the old path is left free.
  EXPECT_EQ(engine::ReadAllText(file + ".damaged"), "{not json");
  EXPECT_FALSE(engine::FileExists(file));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  auto second = Platform();  // nothing left to set aside
  // Still 1 and not 2: the capture has been open since before the first platform, so it would have
  // counted a second warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(AchievementsTest, the_fake_answers_every_report_at_once) {
  auto manager = std::make_shared<AchievementManager>();
  Bind(manager);
  engine::LogCapture log;
  manager->Initialize();
  EXPECT_TRUE(manager->IsAuthenticated());
  // The front answers whether the player is signed in; the fake itself has no screen.
  EXPECT_TRUE(manager->IsNativeUiAvaiable());
  EXPECT_FALSE(manager->inner().IsNativeUiAvaiable());
  int answers = 0;
  manager->AchievementUnlockedSignal().AddListener(
      Callback<bool, Achievement::Type>([&](bool ok, Achievement::Type) { answers += ok ? 1 : 0; }));
  // The fake dispatches before UnlockAchievement returns, so this also shows that the command
  // copes with an answer that arrives during its own call.
  EXPECT_TRUE(EndsSoon(factory.Get<UnlockAchievementCommand>()->ExecuteAsync(Achievement::Type::BoostRound)));
  EXPECT_TRUE(EndsSoon(factory.Get<IncrementAchievementCommand>()->ExecuteAsync(Achievement::Type::LevelUp, 3)));
  EXPECT_EQ(answers, 2);
  manager->ShowNativeAchievementUi();
  // Compares the whole list, so one more warning from anywhere would fail the test too.
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"[GPGS] 'FakeAchievementManager' is Loadet can't open nativ ui."});
  EXPECT_EQ(log.Messages(engine::LogType::Log)[0], "[GPGS] Init 'FakeAchievementManager' for achievements");
}

TEST(AchievementMapping, every_type_has_its_own_identifier) {
  const auto& ids = Achievement::AchievementMapping();
  ASSERT_EQ(ids.size(), 6u);
  std::set<std::string> distinct;
  for (const auto& [type, id] : ids) {
    // A list that is too short shows up here, since AchievementMapping pads it with empty
    // identifiers of length 0. EXPECT lets the loop go on and name each type concerned.
    EXPECT_EQ(id.size(), 18u) << engine::EnumName(type);
    distinct.insert(id);
  }
  // The set drops repeats, so one identifier used for two types would leave 5.
  EXPECT_EQ(distinct.size(), 6u);
}

}  // namespace
