/*
 * Checks how ViewFactory picks a view key, reports an entity without one, refreshes an existing
 * view and raises the board-background event. The fixture binds a recording frame in the injector,
 * so the tests can see which events arrive.
 */
#include "puzzle_engine/views/view_factory.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

class RecordingFrame : public BoardBackgroundFrame {
 public:
  std::vector<IntVector2> sizes;
  void OnUpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>&) override { sizes.push_back(size); }
};

}  // namespace

GAME_TYPE_NAME(RecordingFrame, "RecordingFrame")

namespace {

class ViewFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bindings outlive a single test, so they are cleared before and after each one. The frame is
    // bound before the factory is resolved.
    Injector::ResetForTests();
    Injector::Bind<BoardBackgroundFrame, RecordingFrame>();
    factory = Injector::Get<ViewFactory>();
  }
  void TearDown() override { Injector::ResetForTests(); }
  std::shared_ptr<ViewFactory> factory;
};

TEST_F(ViewFactoryTest, an_entity_without_key_gets_no_view_and_an_error) {
  engine::TestWorld world;
  auto entity = std::make_shared<Entity>();
  entity->type = "";
  factory->Create(entity);
  auto errors = world.log().Messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The message ends after "on " because the entity's type is empty.
  EXPECT_EQ(errors[0], "UpdateView called with null view on ");
  EXPECT_FALSE(EntityViewExtensions::HasView(entity));
  EXPECT_EQ(factory->defaultBoardBackgroundPath, "FX/BoardBackground");
}

TEST_F(ViewFactoryTest, views_are_keyed_by_blueprint_before_type_and_an_existing_view_is_refreshed) {
  engine::TestWorld world;
  auto entity = std::make_shared<Entity>();
  entity->type = "Gem";
  EXPECT_EQ(ViewFactory::ViewKey(*entity), "Gem");
  entity->blueprint = "GoldDiamond";
  EXPECT_EQ(ViewFactory::ViewKey(*entity), "GoldDiamond");
  // Node and view are made by hand, as the base MakeView returns none. With a view already set,
  // Create goes straight to the refresh.
  auto node = engine::GameObject::Create("Gem");
  auto view = node->AddComponent<EntityView>();
  view->entity = entity;
  entity->view = view;
  // Set on the entity only, so the node's y of 5 must come from the refresh.
  entity->position = engine::Vector2(2, 5);
  factory->Create(entity);
  EXPECT_EQ(node->transform().localPosition.y, 5.f);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

TEST_F(ViewFactoryTest, the_board_view_raises_the_background_event_and_the_headless_factory_stays_silent) {
  // Resolved first, so that the frame exists when the event is raised.
  auto frame = Injector::Get<BoardBackgroundFrame>();
  factory->CreateBoardView({7, 8}, nullptr);
  auto& recorded = static_cast<RecordingFrame&>(*frame).sizes;
  EXPECT_EQ(recorded, std::vector<IntVector2>{IntVector2(7, 8)});
  HeadlessViewFactory headless;
  // Both factories share the same events, so anything the headless one raised would be recorded as
  // a second size.
  headless.events = factory->events;
  headless.CreateBoardView({7, 8}, nullptr);
  auto entity = std::make_shared<Entity>();
  entity->type = "";
  engine::TestWorld world;
  headless.Create(entity);
  EXPECT_EQ(recorded.size(), 1u);
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0u);
}

}  // namespace
