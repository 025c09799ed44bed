/*
 * Sets up a playable board as a scene and runs it. RegisterPresentedBoardScene prepares the art
 * and blueprints once, then registers a builder that creates the camera, the board view, the
 * blueprint collection and the PresentedBoard component. Start binds the features and gets the
 * core; the coroutine Run then loads the level, starts it, lays the cell backgrounds and drops the
 * gems. The optional hooks in the shared setup can replace the level or add steps on the way.
 */
#include "puzzle_engine/board_scene/presented_board.h"

#include <string>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/presentation_view_factory.h"
#include "puzzle_engine/presentation/presented_hit_entity.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "puzzle_engine/presentation/sprite_views.h"

std::shared_ptr<Level> PresentedBoard::FullLevel(std::int32_t width, std::int32_t height) {
  auto level = std::make_shared<Level>();
  level->width = width;
  level->height = height;
  std::vector<std::string> rows;
  for (std::int32_t row = 0; row < height; ++row) {  // top row first
    // Rows are written from the top but y counts from the bottom: with a height of 8, row 0 is y =
    // 7.
    const std::int32_t y = height - 1 - row;
    std::string text;
    for (std::int32_t x = 0; x < width; ++x) {
      if (x) text += '|';
      // Gives each cell a colour from 1 to 5 with no three equal ones side by side in a row or
      // column, so the level starts without a ready line. For y = 2 the cells x = 0, 1, 2 come to
      // 4, 9 and 11, which gives colours 5, 5 and 2: a pair can occur, a third cannot.
      text += "o" + std::to_string((x * 3 + y * 2 + (x * y) % 3) % 5 + 1);
    }
    rows.push_back(std::move(text));
  }
  level->items = rows;
  // The game's five colours; without a set of its own the level would take the engine's
  // default of six, and a refill or reshuffle would draw a colour the gems cannot show.
  std::vector<SpawningSet::Entry> entries;
  // The entries are alike except for the colour.
  for (const char* colour : {"1", "2", "3", "4", "5"}) entries.push_back({"o", colour, 0, "", 10, 0, -1});
  level->spawningSets = {std::make_shared<SpawningSet>(0, std::move(entries))};
  return level;
}

void PresentedBoard::Start() {
  BindBoardFeatures();
  Injector::Bind<ViewFactory, PresentationViewFactory>();
  Injector::Bind<ResourcesLoader, ResourcesLoaderFeature>();
  Injector::Bind<HitEntity, PresentedHitEntity>();
  // The setup's own bindings come after the defaults and before the core is requested, so they are
  // in place when the core is put together. Both the setup and each hook in it may be absent.
  if (setup && setup->bindFeatures) setup->bindFeatures();
  core_ = Injector::Get<Core>();
  StartCoroutine(Run());
}

engine::Coroutine PresentedBoard::Run() {
  if (setup && setup->beforeLevel) setup->beforeLevel();
  // A named level: GCC 12 releases a ?: temporary inside co_yield twice.
  std::shared_ptr<Level> level;
  if (setup && setup->makeLevel)
    level = setup->makeLevel(width, height);
  else
    level = FullLevel(width, height);
  auto init = core_->InitLevel(level, -1);
  // Run pauses here until InitLevel has finished; StartLevel and the steps after it need the
  // loaded level.
  co_yield init;
  core_->StartLevel();
  if (setup && setup->afterStart) setup->afterStart();
  PlaceCellBackgrounds();
  DropGems();
  // Set last, so a board that reports ready has its level started and its cells placed. The fall
  // of the gems is not waited for.
  ready_ = true;
}

// Without a board view or art in the scene no backgrounds are made, and the level runs on without
// them.
void PresentedBoard::PlaceCellBackgrounds() {
  auto board = engine::FindObjectOfType<BoardView>();
  if (!board || !art) return;
  for (std::int32_t x = 0; x < width; ++x)
    for (std::int32_t y = 0; y < height; ++y) {
      auto cell = engine::GameObject::Create("Cell");
      cell->SetParent(&board->gameObject(), false);
      // One unit per cell in the board view's own space, so the cells follow the view when it is
      // moved or scaled.
      cell->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.f};
      auto renderer = cell->AddComponent<engine::SpriteRenderer>();
      renderer->sortingLayer = SortingLayerConstants::ZururoDore_BoardBackground;
      SpriteView view;
      view.sprites = {art->cells[0], art->cells[1]};
      cell->AddComponent<SpriteView>(view);
      // Handed over last, when the cell already has its renderer and both sprites to choose from.
      board->UpdateBackgroundAtPos(IntVector2(x, y), cell);
    }
}

// Lets the views fall into place while the entities already count as standing on their cells.
// Spawners and other pieces outside the Item layer, and items without a view, are passed over.
void PresentedBoard::DropGems(float secondsPerRow) {
  auto pool = Injector::Get<Pool>();
  for (const auto& e : pool->entities) {
    if (!e || e->layer != Layer::Item || !e->view) continue;
    const engine::Vector2 target{e->position.x, e->position.y};
    // One row more than the board is high, so that even the bottom row starts above the top: with
    // a height of 8, y = 0 starts at 9. All gems fall the same distance, and each column takes
    // 0.03 seconds longer than the one to its left, which makes a wave.
    const float fall = static_cast<float>(height) + 1.f;
    e->view->MoveView({target.x, target.y + fall}, target, secondsPerRow * fall + 0.03f * target.x);
  }
}

void PresentedBoard::OnDestroy() {
  // The board lets go of its own reference first, so that clearing the injector can release the
  // core. Start binds everything anew when the scene is loaded again.
  core_.reset();
  Injector::ClearAll();
}

void RegisterPresentedBoardScene(std::int32_t width, std::int32_t height, PresentedBoardSetup setup) {
  auto art = BoardArt::Make();
  BoardBlueprints::Register(art);
  // Shared and constant because the scene builder may run more than once and must find the same
  // setup each time. The blueprints are registered before it, since the builder loads the gem
  // template by path.
  auto shared = std::make_shared<const PresentedBoardSetup>(std::move(setup));
  engine::SceneManager::RegisterScene(kPresentedBoardScene, [art, width, height, shared](engine::Scene) {
    auto cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    camera->backgroundColor = engine::Color::FromRgb(0x101A3C);

    // The rectangle kept for the board (world units), under the top bar.
    auto container = engine::GameObject::Create("BoardContainer");
    auto rect = container->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {0.f, -0.4f};
    rect->sizeDelta = {6.9f, 9.6f};

    auto boardObject = engine::GameObject::Create("BoardView");
    boardObject->SetTag("Injectable");  // the board's features find it
    auto entities = engine::GameObject::Create("Entities");
    entities->SetParent(&*boardObject, false);
    // Filled in completely before it is added, so the component has its camera and containers from
    // the start.
    BoardView view;
    view.boardCamera = camera;
    view.entitiesContainer = entities;
    view.boardContainer = rect;
    boardObject->AddComponent<BoardView>(view);

    if (shared->sceneFrame) {
      auto frame = engine::GameObject::Create("BoardFrameView");
      frame->transform().localPosition = {0.f, -0.4f, 0.f};
      // The frame sprite is 128 pixels at 100 per unit, or 1.28 units; dividing by that makes it
      // 7.3 by 8.4 units.
      frame->transform().localScale = {7.3f / 1.28f, 8.4f / 1.28f, 1.f};
      auto frameRenderer = frame->AddComponent<engine::SpriteRenderer>();
      frameRenderer->sprite = art->frame;
      frameRenderer->sortingLayer = SortingLayerConstants::ZururoDore_Background;
      frameRenderer->sortingOrder = 1;
    }

    BlueprintCollection collection;
    // A setup may bring its own blueprints; otherwise the collection holds just the gem.
    if (shared->collection)
      collection._availableBlueprints = shared->collection();
    else
      collection._availableBlueprints = {{"Gem", engine::Resources::LoadTemplate(BoardBlueprints::kGemCollectionPath)}};
    engine::GameObject::Create("BlueprintCollection")->AddComponent<BlueprintCollection>(collection);

    engine::GameObject::Create("Create Engine")->AddComponent<CreateEngine>();
    auto board = engine::GameObject::Create("Board")->AddComponent<PresentedBoard>();
    // Start and Run read these four fields, so they must be filled before Start is called.
    board->width = width;
    board->height = height;
    board->art = art;
    board->setup = shared;
  });
}
