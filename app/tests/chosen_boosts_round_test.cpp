// The boosts a returning player picks in boost selection, through the real start-up: from
// the first scene over the consent and the main menu to boost selection, where the player
// swaps one of the offered boosts for another, and on into the round that the play button
// loads. The round's spawns are the picked kinds alone, each at the shipped table's
// seconds for that choice.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/start_up_fixture.h"
#include "economy/experience/experience_calculator.h"
#include "economy/player/main_player.h"
#include "economy/player/round_transactions.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/boost_selection/boost_selection_root.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/specials/boosts/boost_spawn_timings.h"
#include "round/specials/boosts/boost_system.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/prompts/consent_popup_roots.h"
#include "shell/welcome/welcome_root.h"

namespace {

using Base = BoostType::BaseType;
using View = BoostEntry::ViewState;

struct ChosenBoostsRoundTest : ::testing::Test, StartUpFixture {
  template <class T>
  engine::Ref<T> WaitFor(int frames = 600) {
    world.StepUntil([] { return static_cast<bool>(SceneRoot::GetInstance<T>()); }, frames);
    world.StepFrames(45);  // shown
    return SceneRoot::GetInstance<T>();
  }
};

TEST_F(ChosenBoostsRoundTest, the_boosts_picked_in_boost_selection_spawn_alone_at_the_tables_seconds) {
  ASSERT_TRUE(engine::SceneManager::LoadScene(kLauncherScene));
  auto consent = WaitFor<GDPRPopupRoot>();
  ASSERT_TRUE(consent);
  consent->_button->Press();
  ASSERT_TRUE(WaitFor<WelcomeRoot>());

  // A returning player at level 12 with two of every boost.
  auto app = engine::FindObjectOfType<Application>(true);
  ASSERT_TRUE(app && app->initialized());
  auto& injector = app->context().Injector;
  UpdateFromGameStateTransaction::GameState state;
  state.Level = 12;
  state.Experience = ExperienceCalculator::CalculateXpNeededForLevel(12) + 300;
  state.Coins = 2450;
  state.Lives = 5;
  state.Bombs = state.Time = state.ColorSplash = state.BlackHoles = state.SuperCubes = 2;
  UpdateFromGameStateTransaction transaction(state, "chosen boosts");
  injector.GetInstance<MainPlayer>()->ExecuteTransaction(transaction);
  injector.GetInstance<ViewModelController>()->UpdateAll(false);
  app->_coroutineRunner->StartRoutine(injector.GetInstance<ILoadMainScreenOperation>()->Run(false));
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("MainMenu").IsValid(); }, 600));
  world.StepFrames(60);

  // Offered: the last three kinds. The player adds the bomb and gives up the super cube.
  app->commandFactory().Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
  auto selection = WaitFor<BoostSelectionRoot>();
  ASSERT_TRUE(selection);
  auto& entries = selection->_boosterEntries;
  ASSERT_EQ(entries.size(), 5u);
  ASSERT_EQ(entries[4]->State(), View::Active);
  ASSERT_EQ(entries[0]->State(), View::Unselected);
  entries[0]->_unselectedState->_deselectBtn->Press();
  ASSERT_EQ(selection->State(), BoostSelectionRoot::ViewState::DeselectBoost);
  entries[4]->_deselectState->_deselectBtn->Press();
  ASSERT_EQ(selection->State(), BoostSelectionRoot::ViewState::Default);
  world.StepFrames(10);
  selection->_playButton->Press();
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Ingame").IsValid(); }, 900));
  std::shared_ptr<IngameFlow> flow;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
        return flow && flow->IsPlaying();
      },
      1200));

  // The picked kinds' rows of the shipped table (bomb, colour, hole: "10101").
  auto timings = Injector::Get<BoostSpawnTimings>();
  ASSERT_EQ(timings->Scenario(), "10101");
  std::map<Base, std::vector<int>> expected;
  for (const BoostType& type : {BoostType::MysticBomb(), BoostType::ColorSplash(), BoostType::BlackHole()})
    expected[type.Base()] = timings->GetSpawnTimings(type);

  // Every new spawn with the countdown's second; no tap, so no group breaks and nothing is
  // queued again: each spawn is a due time of the table.
  auto boosts = Injector::Get<BoostSystem>();
  auto& clock = static_cast<TimeBasedObjectiveFeature&>(*Injector::Get<TimeBasedObjectiveSystem>());
  std::map<Base, std::vector<int>> spawned;
  std::set<std::pair<const SpawnItem*, float>> seen;  // an item's address may be reused
  for (int frame = 0; frame < 60 * 70 && !flow->GameHasFinished(); ++frame) {
    world.Step();
    for (const auto& [id, item] : boosts->SpawnedBoosts) {
      if (!seen.insert({item.get(), item->Deadline}).second) continue;
      const Base kind = item->Type.Base();
      if (kind == Base::Lucky) continue;  // the lucky gem has its own schedule
      spawned[kind].push_back(clock.Time().CountdownTimeInSeconds());
    }
  }
  ASSERT_TRUE(flow->GameHasFinished());
  EXPECT_EQ(spawned, expected);
  for (const auto& [kind, seconds] : spawned) EXPECT_FALSE(seconds.empty()) << static_cast<int>(kind);
}

}  // namespace
