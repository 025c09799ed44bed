// The level editor's hooks of the gem and spawner features: brushes from the editor's
// view settings, and the spawner view that stands on a spawner cell while editing.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

// The tests compare these sprites by pointer, so an equal result means the very same sprite was
// handed on.
std::shared_ptr<const engine::Sprite> SpriteOf(int width) {
  return engine::Sprite::Create(engine::Texture(width, 4));
}

// Sets the editor's view settings on both features by hand. The features keep plain pointers to
// them, so the component has to live as long as the features are used.
struct EditorHooksTest : ::testing::Test {
  // Declared first and so destroyed last, after the reference and the features below it.
  engine::TestWorld world;
  engine::Ref<LevelEditorViewConfig> config;
  std::shared_ptr<GemFeature> gem;
  std::shared_ptr<SpawnerFeature> spawner;

  EditorHooksTest() {
    // Has to come before the features are asked for, because it resets the injector and binds
    // them.
    PrepareHeadlessBoard();
    config = engine::GameObject::Create("Editor")->AddComponent<LevelEditorViewConfig>();
    gem = std::dynamic_pointer_cast<GemFeature>(Injector::Get<Gem>());
    spawner = std::dynamic_pointer_cast<SpawnerFeature>(Injector::Get<Spawner>());
    gem->levelEditorViewConfig = config.Get();
    spawner->levelEditorViewConfig = config.Get();
  }
  // The destructor body runs before the members are destroyed, so the injector is reset while the
  // world still exists.
  ~EditorHooksTest() override { Injector::ResetForTests(); }
};

TEST_F(EditorHooksTest, every_sprite_of_the_gem_sprite_view_becomes_a_gem_brush_by_colour) {
  auto view = engine::GameObject::Create("GemSprites")->AddComponent<SpriteView>();
  view->sprites = {SpriteOf(1), SpriteOf(2), SpriteOf(3)};
  config->gemSpriteView = view;
  config->gemBrushGroupSprite = SpriteOf(9);
  std::vector<std::shared_ptr<BrushGroup>> groups;
  gem->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->name, "Gem BrushGroup");
  EXPECT_EQ(groups[0]->sprite, config->gemBrushGroupSprite);
  ASSERT_GE(groups[0]->brushes.size(), 3u);
  for (std::size_t c = 0; c < 3; ++c) {
    auto brush = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[c]);
    ASSERT_TRUE(brush);
    // Colour 0 is written as an empty configuration, a gem without a fixed colour, and is the one
    // brush here that is not spawnable.
    EXPECT_EQ(brush->Component().configuration, c == 0 ? "" : std::to_string(c));
    EXPECT_EQ(brush->sprite, view->sprites[c]);
    EXPECT_EQ(brush->Component().spawnable, c > 0);
  }
}

TEST_F(EditorHooksTest, spawner_brushes_show_the_group_icon_without_a_spawner_blueprint) {
  auto blueprint = engine::GameObject::Create("SpawnerView");
  auto icon = engine::GameObject::Create("Icon");
  icon->SetParent(blueprint.Get(), false);
  icon->AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(5);
  // This blueprint only supplies the group's icon. The brushes look for their sprites under
  // "Entities/Spawner", find none here and fall back to that icon.
  config->spawnerBlueprint = blueprint->AddComponent<EntityView>();
  std::vector<std::shared_ptr<BrushGroup>> groups;
  spawner->OnLevelEditorInitBrushes(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->sprite, icon->GetComponent<engine::SpriteRenderer>()->sprite);
  auto a = std::make_shared<SpawningSet>();
  a->id = 0;
  auto b = std::make_shared<SpawningSet>();
  // The gap between ids 0 and 3 shows that a brush carries the id of its set: the second brush
  // must say "3", not "1".
  b->id = 3;
  spawner->OnLevelEditorSpawningSetsChanged({a, b});
  ASSERT_GE(groups[0]->brushes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto brush = std::dynamic_pointer_cast<SimpleBrush>(groups[0]->brushes[i]);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Component().configuration, i == 0 ? "0" : "3");
    EXPECT_EQ(brush->sprite, groups[0]->sprite);
    EXPECT_EQ(brush->Component().GetLayer(), Layer::Field);
  }
}

TEST_F(EditorHooksTest, a_spawner_cell_shows_a_copy_of_the_spawner_view_with_its_id_turned_by_its_direction) {
  auto blueprint = engine::GameObject::Create("SpawnerView");
  auto text = engine::GameObject::Create("Id");
  text->SetParent(blueprint.Get(), false);
  text->AddComponent<engine::Label>();
  config->spawnerBlueprint = blueprint->AddComponent<BoardEntityView>();
  struct Case {
    const char* configuration;
    const char* label;
    float degrees;
  };
  // The last case has no direction part, so it checks the default, Down with no turn.
  for (const Case c : {Case{"2:l", "2", 270.f}, Case{"5:r", "5", 90.f}, Case{"1:u", "1", 180.f}, Case{"0", "0", 0.f}}) {
    auto e = std::make_shared<Entity>();
    e->definition = "s";
    e->configuration = c.configuration;
    e->position = {3.f, 4.f};
    // Fills the spawning component from which the hook reads the label and the direction.
    SpawnerFeature::ConfigureEntity(e);
    spawner->OnLevelEditorInitField(e);
    ASSERT_TRUE(e->view) << c.configuration;
    // The cell must get its own copy; sharing the blueprint would let one cell's label and turn
    // change it for the others.
    EXPECT_NE(e->view.Get(), config->spawnerBlueprint.Get());
    EXPECT_EQ(e->view->GetComponentInChildren<engine::Label>(true)->text, c.label);
    const engine::Quaternion expected = engine::Quaternion::Euler(0.f, 0.f, c.degrees);
    const engine::Quaternion actual = e->view->transform().localRotation;
    // A quaternion and its negative describe the same turn, so the absolute dot product is
    // compared with 1. Comparing the parts one by one could reject an equal rotation.
    EXPECT_NEAR(std::abs(actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w),
                1.f, 1e-4f)
        << c.configuration;
    EXPECT_FLOAT_EQ(e->view->transform().position().x, 3.f);
  }
  // A cell of code "o" is not the spawner's, so the hook must leave it without a view.
  auto gemCell = std::make_shared<Entity>();
  gemCell->definition = "o";
  spawner->OnLevelEditorInitField(gemCell);
  EXPECT_FALSE(gemCell->view);
}

}  // namespace
