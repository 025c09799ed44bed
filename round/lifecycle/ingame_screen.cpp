// The round scene "Ingame": the board camera and the board view fitted into the space
// between the top bar and the bottom edge, fire mode's border around it, the blueprints
// the board copies (gems and effects; the board's frame is the frame feature's), the
// board clock, and the HUD canvas (score, timer, pause button) with the team-battle intro
// over the board.
#include <memory>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/core/resources.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/kernel/create_engine.h"
#include "puzzle_engine/kernel/scene_search.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/countdown/enter_pause_menu_view.h"
#include "round/countdown/timer_view.h"
#include "round/effects/effect_blueprints.h"
#include "round/fire_mode/fire_border_content.h"
#include "round/intro/round_templates.h"
#include "round/tutorial/tutorial_sequencer.h"
#include "round/intro/team_battle_intro.h"
#include "round/lifecycle/ingame_root.h"
#include "round/score/score_view_handler.h"
#include "round/specials/binding/specials_blueprints.h"
#include "round/specials/diamond_meter/diamond_meter_screen.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

const engine::Color kBackdrop = engine::Color::FromRgb(0x1A1240);
const engine::Color kBar = engine::Color::FromRgb(0x2B1D63);
const engine::Color kHudText = engine::Color::FromRgb(0xFFF3C4);

struct BoardSpace {
  engine::Vector2 centre;
  engine::Vector2 size;
};

// World units seen by a camera of orthographic size 6.4: 12.8 high.
BoardSpace BoardSpaceFor(bool landscape) {
  // Below the top bar (162 of the 720 canvas units, 2.9 board units), with the same gap of
  // about half a unit under the bar and above the bottom edge, so the board's frame never
  // meets the screen's edge.
  if (landscape) return {{0.f, -1.44f}, {13.f, 9.f}};
  // Narrower than the screen (7.2 units): fire mode's side flames stand on the board's edges.
  return {{0.f, -0.9f}, {6.5f, 9.8f}};
}

void BuildBoard(const std::shared_ptr<const BoardArt>& art, IngameRoot& root, bool landscape) {
  auto cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().localPosition = {0.f, 0.f, -10.f};
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 6.4f;
  camera->backgroundColor = kBackdrop;
  // Below the UI camera even while no modal is up (it rests at NoModalCameraDepth), so the
  // HUD and every modal draw over the board.
  camera->depth = ModalSceneManager::NoModalCameraDepth - 10.f;

  const BoardSpace space = BoardSpaceFor(landscape);
  auto container = engine::GameObject::Create("BoardContainer");
  auto rect = container->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = space.centre;
  rect->sizeDelta = space.size;

  auto boardObject = engine::GameObject::Create("BoardView");
  auto entities = engine::GameObject::Create("Entities");
  entities->SetParent(&*boardObject, false);
  BoardView view;
  view.boardCamera = camera;
  view.entitiesContainer = entities;
  view.boardContainer = rect;
  boardObject->AddComponent<BoardView>(view);
  boardObject->SetTag(std::string(kInjectableTag));

  // Fire mode's flames around the board: found by the fire feature through the tag, fitted
  // to the board once it is built.
  auto fire = engine::GameObject::Create("FireBorder");
  fire->SetTag(std::string(kInjectableTag));
  fire->transform().localPosition = {space.centre.x, space.centre.y, 0.f};
  root._fireBorder = BuildMagicFireBorder(*fire, space.size, SortingLayerConstants::ZururoDore_Effects);

  BlueprintCollection collection;
  collection._availableBlueprints = EffectBlueprints::CollectionEntries();
  for (auto& entry : SpecialsBlueprints::CollectionEntries()) collection._availableBlueprints.push_back(std::move(entry));
  engine::GameObject::Create("BlueprintCollection")->AddComponent<BlueprintCollection>(collection);
  engine::GameObject::Create("Create Engine")->AddComponent<CreateEngine>();
  root._cellSprites = {art->cells[0], art->cells[1]};
}

std::shared_ptr<const engine::Sprite> Rounded() { return ScreenArt::RoundedSprite(); }

void BuildTopBar(UiNode& hud) {
  UiNode bar = hud.Child("TopBar").Top(150, 12).Stretch(16, 0, 16, 12);
  bar.rect().anchorMin = {0.f, 1.f};
  bar.rect().anchorMax = {1.f, 1.f};
  bar.rect().pivot = {0.5f, 1.f};
  bar.rect().sizeDelta = {-32.f, 150.f};
  bar.rect().anchoredPosition = {0.f, -12.f};
  bar.Sliced(Rounded(), ScreenArt::kRounded, kBar);

  // Score, left.
  UiNode scores = bar.Child("ScoreViewHandler").Anchors({0.f, 0.f}, {0.f, 1.f}).Pivot({0.f, 0.5f}).Size(230, 0).Pos(20, 0);
  auto& handler = scores.Add<ScoreViewHandler>();
  auto scoreLabel = [&](const char* name) {
    UiNode node = scores.Child(name).Stretch();
    // Shrinks for long scores rather than running under the timer.
    UiNode text = node.Child("Score").Stretch(0, 10, 0, 10).Text("0", 64, kHudText).Align(engine::TextAnchor::MiddleLeft)
                      .BestFit(30, 64);
    return std::pair{node, text};
  };
  {
    auto [node, text] = scoreLabel("DefaultScoreView");
    auto& view = node.Add<DefaultScoreView>();
    text.Bind(view._scoreText);
    handler._defaultScoreView = node.Get<DefaultScoreView>();
  }
  {
    auto [node, text] = scoreLabel("GoldBarScoreView");
    auto& view = node.Add<GoldBarScoreView>();
    text.Bind(view._scoreText);
    handler._goldBarScoreView = node.Get<GoldBarScoreView>();
    node.Active(false);
  }
  {
    auto [node, text] = scoreLabel("CoinScoreView");
    auto& view = node.Add<CoinScoreView>();
    text.Bind(view._scoreText);
    handler._coinScoreView = node.Get<CoinScoreView>();
    node.Active(false);
  }
  {
    auto [node, text] = scoreLabel("GoldDustScoreView");
    auto& view = node.Add<GoldDustScoreView>();
    text.Bind(view._scoreText);
    handler._goldDustScoreView = node.Get<GoldDustScoreView>();
    node.Active(false);
  }

  // Timer, centre: the seconds over a bar that empties.
  UiNode timer = bar.Child("TimerView").Center(250, 120, 60, 0);
  auto& timerView = timer.Add<TimerView>();
  // The digits may stand a little past their box: a line of a scaled-down font can come
  // out a pixel taller than the box, and a truncated line would not show at all.
  UiNode time = timer.Child("Time").Top(74, 0).Text("60", 60, kHudText).Align(engine::TextAnchor::MiddleCenter);
  time.Get<engine::Label>()->verticalOverflow = engine::VerticalWrapMode::Overflow;
  time.Bind(timerView._timeText);
  UiNode track = timer.Child("Track").Bottom(30, 8).Sliced(Rounded(), ScreenArt::kRounded, engine::Color(0, 0, 0, 0.45f));
  UiNode fill = track.Child("Fill").Stretch(3, 3, 3, 3);
  fill.rect().anchorMax = {1.f, 1.f};
  auto fillSprite = engine::Sprite::Create(engine::TextureGenerators::RoundedRect(64, 32, 14.f, engine::Color::white(), 1.5f));
  fill.Image(fillSprite, engine::Color::FromRgb(0x66BB6A)).Bind(timerView._progressSprite).Bind(timerView._progressBarRect);
  timerView._defaultProgressSprite = fillSprite;

  // Pause button, right.
  UiNode pause = bar.Child("EnterPauseMenuView").Anchors({1.f, 0.5f}, {1.f, 0.5f}).Pivot({1.f, 0.5f}).Size(110, 110).Pos(-20, 0);
  auto& pauseView = pause.Add<EnterPauseMenuView>();
  UiNode button = pause.Child("PauseButton").Stretch().Sliced(Rounded(), ScreenArt::kRounded, ScreenArt::kAccent).Button();
  button.Child("BarLeft").Center(16, 50, -14, 0).Image(engine::Color::white()).RaycastTarget(false);
  button.Child("BarRight").Center(16, 50, 14, 0).Image(engine::Color::white()).RaycastTarget(false);
  button.Bind(pauseView._pauseButton);
}

void BuildTeamBattleIntro(UiNode& hud) {
  UiNode node = hud.Child("TeamBattleIntro").Center(700, 900).SortingCanvas(10);
  auto& intro = node.Add<TeamBattleIntro>();
  intro._canvas = node.Get<engine::Canvas>();
  auto side = [&](const char* name, float y, engine::Color color, engine::Ref<engine::Image>& image,
                  engine::Ref<engine::Label>& score) {
    UiNode panel = node.Child(name).Center(620, 170, 0, y).Sliced(Rounded(), ScreenArt::kRounded, color);
    panel.Bind(image);
    panel.Child("Score").Stretch(20, 10, 20, 10).Text("0", 72, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).Bind(score);
  };
  side("BlueSide", 170, engine::Color::FromRgb(0x1E88E5), intro._blueside, intro._blueScoreText);
  side("RedSide", -170, engine::Color::FromRgb(0xE53935), intro._redside, intro._redScoreText);
  UiNode versus = node.Child("Versus").Center(150, 150).Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xFFB300));
  versus.Bind(intro._versus);
  versus.Child("Text").Stretch().Text("VS", 60, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  UiNode stars = node.Child("Stars").Center(420, 420).Image(nullptr).RaycastTarget(false);
  stars.Bind(intro._starsImage);
  auto& anim = stars.Add<SpriteAnim>();
  anim._autoplay = false;
  SpriteAnim::AnimSpriteSet burst;
  burst.AnimationName = "Stars";
  for (int i = 1; i <= 6; ++i)
    burst.AnimSprites.push_back(engine::Sprite::Create(
        engine::TextureGenerators::Disc(16 + 16 * i, engine::Color(1.f, 0.9f, 0.5f, 1.f - 0.14f * i), 6.f)));
  burst.DurationPerIteration = 0.6f;
  anim._animationSets = {burst};
  intro._starsAnimation = stars.Get<SpriteAnim>();
  node.Active(false);
}

void BuildIngame(const std::shared_ptr<const BoardArt>& art, engine::UiScreen& screen) {
  // The board's views inject themselves from the board injector when they wake, and the
  // dispatcher then finds the others in the loaded scene: they stay asleep until the root
  // has bound the round's features.
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  auto rootObject = engine::GameObject::Create("Ingame");
  auto& root = *rootObject->AddComponent<IngameRoot>();
  BuildBoard(art, root, landscape);

  UiNode& hud = ScreenArt::ScreenCanvas(screen, "IngameHud");
  hud.Active(false).Tag(std::string(kInjectableTag));  // woken by the root once the scene is loaded
  BuildTopBar(hud);
  BuildDiamondMeter(hud);
  BuildTeamBattleIntro(hud);
  hud.Bind(root._boardViews);
}

}  // namespace

void RegisterIngameScreen() {
  auto art = BoardArt::Make();
  BoardBlueprints::Register(art);
  EffectBlueprints::Register(art);
  SpecialsBlueprints::Register(art);
  RoundTemplates::RegisterIntroAndOutro();
  RegisterTutorialTemplates();
  engine::RegisterScreen("Ingame", [art](engine::UiScreen& screen) { BuildIngame(art, screen); });
}
