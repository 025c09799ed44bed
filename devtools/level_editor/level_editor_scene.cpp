/*
 * Builds the editor's scene from code: a camera, the board, the panels around it and the context
 * that ties them together. RegisterLevelEditorScene checks the game name, registers the art and
 * blueprints, and hands BuildScene to the scene manager as the scene's builder. BuildScene takes
 * one Layout and derives from it both the board's world rectangle and the canvas's reference size,
 * so the two stay aligned. The context is filled while inactive and switched on before the panels,
 * since it binds the game they use.
 */
#include "devtools/level_editor/level_editor_scene.h"

#include <stdexcept>

#include "devtools/level_editor/level_editor_context.h"
#include "devtools/level_editor/level_editor_game.h"
#include "devtools/level_editor/level_editor_screen_ratio_adapter.h"
#include "devtools/level_editor/level_editor_view_factory.h"
#include "devtools/level_editor/level_files_panel.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/clipboard.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/editor/testing/editor_panels.h"
#include "puzzle_engine/features/art/library_art.h"
#include "puzzle_engine/features/art/library_blueprints.h"
#include "puzzle_engine/features/fields/field_blueprints.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/presentation/presented_hit_entity.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {

struct Layout {
  engine::Vector2 reference;
  // The board's rectangle in reference pixels: left, bottom, width, height.
  float left, bottom, width, height;
  // Half the visible height in world units, so the camera shows 12.8 units from bottom to top in
  // either orientation.
  float orthographicSize = 6.4f;
};

Layout LayoutFor(bool landscape) {
  // These numbers must agree with the insets in BuildPanels. The board spans x 302 to 714, between
  // a left column ending at 296 and a right one starting at 720, and its top at 8 + 516 = 524
  // stays below the toolbar band at 526.
  if (landscape) return {{1280.f, 720.f}, 302.f, 8.f, 412.f, 516.f};
  // In portrait the board fills y 446 to 1086: the panels end at 440 below it and the toolbar band
  // starts at 1086.
  return {{720.f, 1280.f}, 6.f, 446.f, 708.f, 640.f};
}

std::shared_ptr<const engine::Sprite> Swatch(engine::Color32 colour) {
  return engine::Sprite::Create(std::make_shared<engine::Texture>(16, 16, colour));
}

// The brushes' pictures: the board's own art where it has some.
void FillViewConfig(LevelEditorViewConfig& config) {
  AssetLoader::logWarningWhenLoadingSync = false;  // the editor loads what it paints on demand
  AssetHandle<EntityView> gem;
  // If the gem blueprint can't be loaded, both gem pictures stay unset and the rest is still
  // filled in. The group picture also needs a second sprite, because index 1 is read.
  if (AssetLoader::TryLoad<EntityView>("Entities/Gem", ".blueprint", gem)) {
    config.gemSpriteView = gem->GetComponentInChildren<SpriteView>(true);
    if (config.gemSpriteView && config.gemSpriteView->sprites.size() > 1)
      config.gemBrushGroupSprite = config.gemSpriteView->sprites[1];
  }
  FieldBlueprints::FillEditorViewConfig(config);
  config.addRowOrColumnBrushGroupSprite = Swatch({120, 144, 156, 255});
  config.addRowBrushSprite = Swatch({255, 183, 77, 255});
  config.addColumnBrushSprite = Swatch({129, 199, 132, 255});
  config.clearBrushSprite = Swatch({229, 115, 115, 255});
}

// The panels around the board, built with the editor panels' builders.
void BuildPanels(EditorPanels& p, engine::UiNode& root, bool landscape) {
  using P = EditorPanels;
  // Either way the band is 188 high, matching the toolbar's layout height: 720 - 526 - 6 in
  // landscape, 1280 - 1086 - 6 in portrait.
  engine::UiNode top = root.Child("Toolbar Band").Stretch(6, landscape ? 526 : 1086, 6, 6);
  top.VerticalLayout(0.f);
  P::BuildToolbar(p, top.Child("Toolbar").LayoutSize(-1, 188.f), /*landscape=*/false);
  if (landscape) {
    engine::UiNode left = root.Child("Left").Stretch(6, 6, 1280 - 296, 200);
    left.VerticalLayout(6.f);
    P::BuildBrushPanel(p, left, -1.f);
    engine::UiNode right = root.Child("Right").Stretch(720, 6, 6, 200);
    right.HorizontalLayout(6.f);
    engine::UiNode a = right.Child("Column A").LayoutSize(274, 514, 0, -1);
    a.VerticalLayout(6.f);
    engine::UiNode b = right.Child("Column B").LayoutSize(274, 514, 0, -1);
    b.VerticalLayout(6.f);
    P::BuildConfig(p, a, -1.f);
    P::BuildMovesAndObjectives(p, a, b, -1.f, -1.f);
    P::BuildSpawning(p, b, -1.f);
  } else {
    // The area is 1280 - 840 - 6 = 434 high, which holds rows of 200 and 222 with the gap of 6
    // between them.
    engine::UiNode below = root.Child("Panels").Stretch(6, 6, 6, 840);
    below.VerticalLayout(6.f);
    engine::UiNode first = P::Row(below, "Panels Top", 200);
    engine::UiNode second = P::Row(below, "Panels Bottom", 222);
    P::BuildBrushPanel(p, first, 250.f);
    P::BuildConfig(p, first, 250.f);
    P::BuildMovesAndObjectives(p, first, second, 196.f, 300.f);
    P::BuildSpawning(p, second, 402.f);
  }
  // The toolbar is built before the brush panel, so its actions can be linked to the brush parts
  // only here, once both exist.
  p.actions->brushGroupPanel = p.brushPanel;
  p.actions->brushesPanel = p.brushes;
  // Runs after all the panels are built so that it reaches each of their dropdowns; passing true
  // includes inactive objects, such as a closed dropdown's item template.
  for (auto& dropdown : root.object().GetComponentsInChildren<engine::Dropdown>(true)) {
    if (dropdown->captionText) dropdown->captionText->fontSize = 22;
    for (auto& item : dropdown->gameObject().GetComponentsInChildren<engine::DropdownItem>(true))
      if (item->text) item->text->fontSize = 22;
  }
  engine::UiNode alert = root.Child("Alert").Center(560, 180).Image(engine::Color::FromRgb(0xFFF3E0)).Active(false);
  p.alert = engine::Ref<AlertView>(&alert.Add<AlertView>());
  alert.Child("Message").Stretch(16, 60, 16, 12).Text("", 22).Wrap(engine::HorizontalWrapMode::Wrap).Bind(p.alert->label);
  engine::UiNode ok = alert.Child("Ok").Bottom(44, 10).Width(120).Image(P::Key()).Button().Caption("OK", 22);
  // The button's listener keeps a plain pointer to the box. The button is a child of the object
  // that carries the box, so the two must stay in that hierarchy for the pointer to remain valid.
  AlertView* box = p.alert.Get();
  ok.Get<engine::Button>()->onClick.AddPersistentListener([box] { box->Hide(); });
}

void BuildScene(const LevelEditorSceneOptions& options) {
  const Layout layout = LayoutFor(options.landscape);
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = layout.orthographicSize;
  camera->backgroundColor = engine::Color::FromRgb(0x263238);

  // The board's rectangle in world units (the camera shows the reference height).
  const float unit = 2.f * layout.orthographicSize / layout.reference.y;
  // Reference pixels count from the lower left corner but the camera looks at the origin, so half
  // the reference size is subtracted before scaling. In portrait one pixel is 12.8 / 1280 = 0.01
  // units, which puts the centre at x = (6 + 354 - 360) * 0.01 = 0 and y = (446 + 320 - 640) *
  // 0.01 = 1.26.
  const float cx = (layout.left + layout.width / 2.f - layout.reference.x / 2.f) * unit;
  const float cy = (layout.bottom + layout.height / 2.f - layout.reference.y / 2.f) * unit;
  auto container = engine::GameObject::Create("BoardContainer");
  auto rect = container->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = {cx, cy};
  rect->sizeDelta = {layout.width * unit, layout.height * unit};

  auto boardObject = engine::GameObject::Create("BoardView");
  boardObject->SetTag("Injectable");
  auto entities = engine::GameObject::Create("Entities");
  entities->SetParent(&*boardObject, false);
  LevelEditorBoardView view;
  view.boardCamera = camera;
  view.entitiesContainer = entities;
  view.boardContainer = rect;
  auto boardView = boardObject->AddComponent<LevelEditorBoardView>(view);
  // The editor's factory keeps the board where it is: from the rectangle's lower left.
  boardObject->transform().localPosition = {cx - layout.width * unit / 2.f + 0.5f, cy - layout.height * unit / 2.f + 1.f, 0.f};

  BlueprintCollection collection;
  // The template is looked up by path, so BoardBlueprints::Register must have run before the scene
  // is built.
  collection._availableBlueprints = {{"Gem", engine::Resources::LoadTemplate(BoardBlueprints::kGemCollectionPath)}};
  engine::GameObject::Create("BlueprintCollection")->AddComponent<BlueprintCollection>(collection);

  auto configObject = engine::GameObject::Create("LevelEditorViewConfig");
  configObject->SetActive(false);
  auto viewConfig = configObject->AddComponent<LevelEditorViewConfig>();

  engine::UiScreen screen("LevelEditor");
  engine::UiScreen::CanvasOptions canvasOptions;
  // This is the same size the board's rectangle was converted from. With a different one, the gap
  // left between the panels would no longer match the board.
  canvasOptions.referenceResolution = layout.reference;
  canvasOptions.sortingOrder = 10;
  engine::UiNode& root = screen.Canvas("Level Editor", canvasOptions);
  engine::EnsureEventSystem();
  root.Active(false);  // the panels wake once the context has bound the board's game
  EditorPanels panels;
  panels.canvas = engine::Ref<engine::GameObject>(&root.object());
  BuildPanels(panels, root, options.landscape);
  panels.brushPanel->boardView = boardView;
  panels.brushPanel->ignoreTouchesOverInterface = true;
  panels.actions->Board = boardView;
  auto preview = engine::GameObject::Create("Brush Preview");
  // As a child of the board the preview follows it when the screen ratio adapter moves the board;
  // the high sorting order and 0.6 alpha below draw it over the pieces as a translucent picture.
  preview->transform().SetParent(&boardObject->transform(), false);
  auto previewRenderer = preview->AddComponent<engine::SpriteRenderer>();
  previewRenderer->sortingOrder = 1000;
  previewRenderer->color = engine::Color(1.f, 1.f, 1.f, 0.6f);
  panels.brushPanel->brushPreview = previewRenderer;
  auto files = LevelFilesPanel::Build(root);

  auto contextObject = engine::GameObject::Create("LevelEditorContext");
  // Kept inactive while its fields are assigned, so that its start-up code finds them set when it
  // is activated below. A new field must be assigned before that activation.
  contextObject->SetActive(false);
  auto context = contextObject->AddComponent<LevelEditorContext>();
  context->viewConfig = viewConfig;
  context->fillViewConfig = FillViewConfig;
  context->actions = panels.actions;
  context->alertView = panels.alert;
  context->objectivesListView = panels.objectives;
  context->additionalConfigView = panels.config;
  context->spawningSetsView = panels.spawning;
  context->brushes = panels.brushes;
  context->movesView = panels.moves;
  engine::Ref<LevelEditorContext> started = context;
  // The editor is looked up when the callback runs, not now, because the context has none yet.
  // Until one exists the callback does nothing.
  context->fileDialog = EditorFileDialog(files, [started] {
    if (started && started->editor()) started->editor()->LoadFrom();
  });
  context->clipboard = options.clipboard ? options.clipboard() : std::make_shared<engine::MemoryClipboard>();
  // Copied by value because bindGame outlives this function's use of the options.
  const std::string game = options.game;
  context->bindGame = [game] {
    BindBoardFeatures();
    Injector::Bind<ResourcesLoader, ResourcesLoaderFeature>();
    Injector::Bind<HitEntity, PresentedHitEntity>();
    // Anything other than "link" would bind the swap game here; RegisterLevelEditorScene has
    // already turned away names that are neither.
    if (game == "link")
      LevelEditorLinkGame::BindAsEvents<LevelEditorLinkGame>();
    else
      LevelEditorSwapGame::BindAsEvents<LevelEditorSwapGame>();
  };
  contextObject->SetActive(true);

  auto adapterObject = engine::GameObject::Create("LevelEditorScreenRatioAdapter");
  // Follows the context's pattern: the references are set first and the object is activated
  // afterwards, so Start already sees the canvas scaler.
  adapterObject->SetActive(false);
  auto adapter = adapterObject->AddComponent<LevelEditorScreenRatioAdapter>();
  adapter->brushGroupPanel = panels.brushPanel->gameObject().GetComponent<engine::RectTransform>();
  adapter->brushes = panels.brushes->gameObject().GetComponent<engine::RectTransform>();
  adapter->boardView = boardView;
  adapter->canvasScaler = root.object().GetComponent<engine::CanvasScaler>();
  adapterObject->SetActive(true);
  root.Active(true);
}

}  // namespace

void RegisterLevelEditorScene(const LevelEditorSceneOptions& options) {
  // The check comes first, so an unknown name throws before anything is registered. The match is
  // exact: "Swap" or an empty name is refused too.
  if (options.game != "swap" && options.game != "link")
    throw std::invalid_argument("--library-game is swap or link, not '" + options.game + "'");
  BoardBlueprints::Register(BoardArt::Make());
  LibraryBlueprints::Register(LibraryArt::Make());
  InputModules::RegisterEngineBlueprint();
  // The options are captured by value since the builder runs when the scene is loaded, by which
  // time the caller's object may be gone.
  engine::SceneManager::RegisterScene(kLevelEditorScene, [options](engine::Scene) { BuildScene(options); });
}
