/*
 * Checks how the injector deals with scene objects: views that inject themselves when they wake,
 * and behaviours that are looked up in the scene instead of being constructed. A view caches
 * itself on waking, so tests of the search add their components first and then reset the injector;
 * after that, Get can succeed only by searching. The search covers objects tagged "Injectable" and
 * their children. The remaining tests cover components that act on waking or destruction, namely
 * Context, CreateEngine and DebugOnAwake.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "kernel_test_support.h"
#include "puzzle_engine/kernel/context.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/kernel/debug_on_awake.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/view.h"

namespace scene_test {

class Score : public Model {};
class Local : public Model {};

class IBoardView {
 public:
  virtual ~IBoardView() = default;
};
class BoardView : public View, public IBoardView {
 public:
  Score* score = nullptr;
  // The copy takes over the score pointer as it stands, so both views refer to the same Score.
  std::shared_ptr<Component> Clone() const override { return std::make_shared<BoardView>(*this); }
  GAME_INJECT(View, score)
};
class HudView : public View {};
// Stands for IBoardView too, but nobody registers it.
class UnregisteredBoardView : public View, public IBoardView {
 public:
  std::shared_ptr<Component> Clone() const override { return std::make_shared<UnregisteredBoardView>(*this); }
};
// Both fields are behaviours, so they are filled from the scene and stay null when the search
// finds nothing.
class Presenter : public Controller {
 public:
  IBoardView* board = nullptr;
  HudView* hud = nullptr;
  GAME_INJECT(Controller, board, hud)
};
class Clock : public engine::Copyable<Clock> {};

}  // namespace scene_test

using namespace scene_test;
GAME_TYPE_NAME(Score, "Tests.Score")
GAME_TYPE_NAME(Local, "Tests.Local")
GAME_TYPE_NAME(IBoardView, "Tests.IBoardView")
GAME_TYPE_NAME(BoardView, "Tests.BoardView")
GAME_TYPE_NAME(HudView, "Tests.HudView")
GAME_TYPE_NAME(Presenter, "Tests.Presenter")
GAME_TYPE_NAME(Clock, "Tests.Clock")
GAME_BOARD_REGISTER_AS(BoardView, IBoardView)
GAME_BOARD_REGISTER_AS(UnregisteredBoardView, IBoardView)

namespace {

class SceneObjectsTest : public BoardKernelTest {
 protected:
  void SetUp() override {
    BoardKernelTest::SetUp();
    BoardTypes::Register<BoardView, HudView, Score>();
  }
  // As a fixture member the world exists before SetUp and is destroyed after TearDown, so the
  // injector is reset while the world is still there.
  engine::TestWorld world;
};

TEST_F(SceneObjectsTest, a_view_injects_itself_when_it_wakes) {
  auto go = engine::GameObject::Create("Board");
  auto view = go->AddComponent<BoardView>();
  ASSERT_NE(view->score, nullptr);
  EXPECT_EQ(view->score, Injector::Get<Score>().get());
  EXPECT_EQ(Injector::Get<BoardView>().get(), view.Get());
}

TEST_F(SceneObjectsTest, a_view_of_an_unregistered_type_fails_loudly_when_it_injects_itself) {
  engine::GameObject::Create("Board")->AddComponent<UnregisteredBoardView>();
  // The failure does not reach the test as a C++ exception; it has to be read from the world's
  // log.
  const auto failures = world.log().Messages(engine::LogType::Exception);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("does not know the type scene_test::UnregisteredBoardView"), std::string::npos)
      << failures[0];
  EXPECT_FALSE(Injector::Has<IBoardView>());
}

TEST_F(SceneObjectsTest, behaviours_are_found_under_injectable_objects_including_inactive_children) {
  auto root = engine::GameObject::Create("Root");
  root->SetTag("Injectable");
  auto child = engine::GameObject::Create("Hud");
  child->transform().SetParent(&root->transform());
  // An inactive child must still be found, since it lies under the tagged root.
  child->SetActive(false);
  auto hud = child->AddComponent<HudView>();
  auto untagged = engine::GameObject::Create("Other")->AddComponent<BoardView>();
  Injector::ResetForTests();  // forget what the view cached when it woke

  auto presenter = Injector::Get<Presenter>();
  EXPECT_EQ(presenter->hud, hud.Get());
  EXPECT_EQ(presenter->board, nullptr);  // only on an untagged object
  // A search that found nothing leaves no entry, whereas the HudView that was found is cached.
  EXPECT_FALSE(Injector::Has<IBoardView>());
  EXPECT_TRUE(Injector::Has<HudView>());
}

TEST_F(SceneObjectsTest, register_as_on_a_behaviour_makes_the_interface_resolvable_by_the_search) {
  auto root = engine::GameObject::Create("Root");
  root->SetTag("Injectable");
  auto view = root->AddComponent<BoardView>();
  Injector::ResetForTests();
  auto board = Injector::Get<IBoardView>();
  // The view is converted to its IBoardView base so that both sides point at the same part of the
  // object.
  EXPECT_EQ(board.get(), static_cast<IBoardView*>(view.Get()));
  // Cached: the same component comes back after the scene changed.
  engine::Object::DestroyImmediate(root.Get());
  // With the root destroyed a new search could not find the view, so an equal result must come
  // from the cache.
  EXPECT_EQ(Injector::Get<IBoardView>(), board);
}

TEST_F(SceneObjectsTest, a_behaviour_not_found_is_null_and_searched_again_next_time) {
  EXPECT_EQ(Injector::Get<HudView>(), nullptr);
  EXPECT_FALSE(Injector::Has<HudView>());
  // The first failed lookup was not cached, so a HudView added afterwards is found by the next Get
  // without any reset.
  auto root = engine::GameObject::Create("Root");
  root->SetTag("Injectable");
  auto hud = root->AddComponent<HudView>();
  EXPECT_EQ(Injector::Get<HudView>().get(), hud.Get());
}

TEST_F(SceneObjectsTest, destroying_a_context_clears_the_local_instances) {
  auto local = Injector::Get<Local>();
  auto go = engine::GameObject::Create("Context");
  go->AddComponent<Context>();
  engine::Object::Destroy(go.Get());
  // The test steps the world once so that the destruction requested by Destroy is carried out
  // before the cache is examined.
  world.Step();
  EXPECT_FALSE(Injector::Has<Local>());
}

TEST_F(SceneObjectsTest, create_engine_instantiates_the_blueprint_only_when_no_clock_is_active) {
  BoardTypes::RegisterEngine<Clock>();
  int built = 0;
  engine::Resources::RegisterTemplate("Engine", [&] {
    // Counts runs of the template, which shows whether CreateEngine used the blueprint or left it
    // alone.
    ++built;
    auto go = engine::GameObject::Create("Engine");
    go->AddComponent<Clock>();
    return go;
  });
  engine::GameObject::Create("Boot")->AddComponent<CreateEngine>();
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(BoardTypes::IsEngineActive());
  // A Clock is already active, so this second CreateEngine must build nothing and the world keeps
  // a single Clock.
  engine::GameObject::Create("Boot again")->AddComponent<CreateEngine>();
  EXPECT_EQ(engine::FindObjectsOfType<Clock>().size(), 1u);
}

TEST_F(SceneObjectsTest, debug_on_awake_logs_where_it_was_loaded) {
  engine::GameObject::Create("Marker")->AddComponent<DebugOnAwake>();
  auto messages = world.log().Messages(engine::LogType::Log);
  ASSERT_FALSE(messages.empty());
  // Looks at the last message only, so earlier log entries do not matter.
  EXPECT_EQ(messages.back(), "Was loaded here!");
}

}  // namespace
