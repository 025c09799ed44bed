// Objective icons on a loaded board: their assets load with the board, and each icon is
// the objective's own sprite, else the colour's sprite of a view, else a hit-point view's
// first sprite, else none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/test_world.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "puzzle_engine/assets/objective_proxies.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/level_loading/testing/board_setup.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/hitpoints_view.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

SpriteList SpritesOf(int count, int width) {
  SpriteList sprites;
  for (int i = 0; i < count; ++i) sprites.push_back(engine::Sprite::Create(engine::Texture(width, i + 1)));
  return sprites;
}

std::shared_ptr<Objective> ObjectiveOf(const std::string& type, EntityColor color) {
  auto objective = std::make_shared<Objective>();
  objective->type = type;
  objective->color = color;
  objective->targetAmount = 5;
  return objective;
}

struct ObjectiveSpritesTest : ::testing::Test {
  engine::TestWorld world;
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("objective_sprites_" + std::to_string(::getpid()));
  SpriteList gemSprites = SpritesOf(6, 2);  // index = colour
  SpriteList crateSprites = SpritesOf(3, 3);
  SpriteList flowerSprites = SpritesOf(2, 4);

  ObjectiveSpritesTest() {
    AssetLoader::ResetForTests();
    PrepareHeadlessBoard();
    Injector::Bind<ResourcesLoader, ResourcesLoaderFeature>();
    std::filesystem::create_directories(root / "Objective");
    engine::Resources::SetRoot(root);
    engine::PngCodec::Write(engine::Texture(5, 5), root / "Objective" / "Blue_Gem.png");
    // The sprite view sits on a child, below an empty one.
    engine::Resources::RegisterTemplate("Entities/Gem", [this] {
      auto node = engine::GameObject::Create("Gem");
      node->AddComponent<EntityView>();
      engine::GameObject::Create("Shadow")->SetParent(&*node);
      auto body = engine::GameObject::Create("Body");
      body->SetParent(&*node);
      body->AddComponent<SpriteView>()->sprites = gemSprites;
      return node;
    });
    engine::Resources::RegisterTemplate("Entities/Crate", [this] {
      auto node = engine::GameObject::Create("Crate");
      node->AddComponent<EntityView>();
      node->AddComponent<HitpointsView>()->sprites = crateSprites;
      return node;
    });
    // A hit-point view ahead of a sprite view: the colour's sprite comes from the sprite view.
    engine::Resources::RegisterTemplate("Entities/Flower", [this] {
      auto node = engine::GameObject::Create("Flower");
      node->AddComponent<EntityView>();
      node->AddComponent<HitpointsView>()->sprites = crateSprites;
      auto petals = engine::GameObject::Create("Petals");
      petals->SetParent(&*node);
      petals->AddComponent<SpriteView>()->sprites = flowerSprites;
      return node;
    });
  }
  ~ObjectiveSpritesTest() override {
    Injector::ResetForTests();
    AssetLoader::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void Run(engine::RoutinePtr routine) {
    auto host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    auto handle = host->StartCoroutine(std::move(routine));
    ASSERT_TRUE(world.StepUntil([&] { return handle->IsDone(); }, 100));
  }
};

TEST_F(ObjectiveSpritesTest, a_levels_objective_icons_load_with_the_board_and_follow_the_fetch_order) {
  auto level = LevelOf(3, 3);
  level->objectives = {ObjectiveOf("Gem", EntityColor::Blue), ObjectiveOf("Gem", EntityColor::Red),
                       ObjectiveOf("Gem", EntityColor::None), ObjectiveOf("Crate", EntityColor::None),
                       ObjectiveOf("Flower", EntityColor::Green), ObjectiveOf("Nothing", EntityColor::Yellow)};
  engine::LogCapture log;
  Run(Injector::Get<InitLevel>()->Initialize(level, -1, false));

  auto round = Injector::Get<Round>();
  ASSERT_EQ(round->objectiveProgress.size(), 6u);
  for (const auto& objective : round->objectiveProgress) {
    auto sprite = ProxyForObjectiveSprite(*objective);
    auto node = ProxyForObjectiveEntityTypeSceneNode(*objective);
    EXPECT_TRUE(sprite->finishedLoading() && sprite->ignoreAssetNotFound()) << objective->ToString();
    EXPECT_TRUE(node->finishedLoading() && node->ignoreAssetNotFound()) << objective->ToString();
  }
  EXPECT_EQ(AssetLoader::LoadLater<engine::Sprite>("Objective/Blue_Gem", ".png")->asset->rect().width, 5);

  const auto& goals = round->objectiveProgress;
  EXPECT_EQ(goals[0]->GetSprite()->rect().width, 5);            // its own sprite asset
  EXPECT_EQ(goals[1]->GetSprite(), gemSprites[1]);              // the blueprint's sprite for red
  EXPECT_EQ(goals[2]->GetSprite(), gemSprites[0]);              // no colour: the first
  EXPECT_EQ(goals[3]->GetSprite(), crateSprites[0]);            // only a hit-point view
  EXPECT_EQ(goals[4]->GetSprite(), flowerSprites[1]);           // clamped to the sprites it has
  EXPECT_EQ(goals[5]->GetSprite(), nullptr);                    // neither asset nor blueprint
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "everything was preloaded";
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(ObjectiveSpritesTest, the_credited_pieces_own_view_stands_before_the_blueprint) {
  auto loader = Injector::Get<ResourcesLoader>();  // the board's loader, with nothing preloaded
  auto objective = ObjectiveOf("Gem", EntityColor::Green);
  auto piece = std::make_shared<Entity>();
  piece->type = "Gem";
  auto view = engine::GameObject::Create("Piece");
  piece->view = view->AddComponent<EntityView>();
  SpriteList own = SpritesOf(3, 7);
  view->AddComponent<SpriteView>()->sprites = own;

  engine::LogCapture log;
  EXPECT_EQ(objective->GetSprite(piece), own[2]);
  // Not preloaded: the objective's own sprite was looked for now, with the usual warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_FALSE(AssetLoader::Has<engine::GameObject>("Entities/Gem", ".blueprint"));
  EXPECT_EQ(ObjectiveOf("Gem", EntityColor::Green)->GetSprite(), gemSprites[2]);  // without a piece: the blueprint
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
}

}  // namespace
