/*
 * Takes a loaded round scene from bare objects to a running round. Initialize starts a coroutine
 * that binds the board features, wakes the views, fills the shared LevelConfigModel from the round
 * description, passes on the application's services, waits for the flow and then decorates the
 * board. The steps meet in the static board Injector, so binding has to come before any lookup,
 * and OnDestroy empties it again.
 */
#include "round/lifecycle/ingame_root.h"

#include "engine/core/find_objects.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/logging/zyn_debug.h"
#include "engine/runtime/format.h"
#include "puzzle_engine/assets/resources_loader_feature.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/presentation_view_factory.h"
#include "puzzle_engine/presentation/presented_hit_entity.h"
#include "puzzle_engine/presentation/sorting_layer_constants.h"
#include "round/config/level_config_model.h"
#include "round/countdown/bind_countdown_features.h"
#include "round/effects/bind_board_play_features.h"
#include "round/fire_mode/bind_fire_mode_features.h"
#include "round/fire_mode/fire_border_content.h"
#include "round/specials/binding/bind_specials_features.h"
#include "round/lifecycle/ingame_flow.h"
#include "round/lifecycle/settled_entities_watcher_feature.h"
#include "round/model/game_scenario.h"
#include "round/support/metagame_ingame_injection_proxy.h"
#include "engine/ui/canvas.h"
#include "shell/splash/dont_ever_destroy_services.h"

void BindIngameFeatures() {
  BindBoardFeatures();
  BindCountdownFeatures();
  BindBoardPlayFeatures();
  BindFireModeFeatures();
  BindSpecialsFeatures();
  // Bound under QuillowmereFlow, which is why InitializeSteps asks for that type and casts the
  // result to IngameFlow.
  Injector::Bind<QuillowmereFlow, IngameFlow>();
  Injector::Bind<SettledEntitiesWatcher, SettledEntitiesWatcherFeature>();
  Injector::Bind<ViewFactory, PresentationViewFactory>();
  Injector::Bind<ResourcesLoader, ResourcesLoaderFeature>();
  Injector::Bind<HitEntity, PresentedHitEntity>();
}

// Has is tested before Get, so a caller outside a round receives nullptr and must check for it.
std::shared_ptr<Injection::Injector> IngameRoot::MetagameInjector() {
  return Injector::Has<MetagameIngameInjectionProxy>() ? Injector::Get<MetagameIngameInjectionProxy>()->Injector : nullptr;
}

engine::RoutinePtr IngameRoot::Initialize() { return InitializeSteps().Share(); }

engine::Coroutine IngameRoot::InitializeSteps() {
  // The replacement is stored in the member, so ConfigurationModel() returns it too and the
  // dereferences below have an object.
  if (!_configurationModel) {
    ZynDebug::LogWarning("", "No game configuration found - load default one.");
    _configurationModel = GameScenario::CreateBasicGameConfiguration();
  }
  BindIngameFeatures();
  if (_boardViews) {
    // The HUD sits outside the root's own object: it draws through the UI camera too, so
    // that modals over the round cover it.
    if (auto canvas = _boardViews->GetComponent<engine::Canvas>(); canvas && !canvas->worldCamera)
      if (auto holder = DontEverDestroyServices::FindInstance()) canvas->worldCamera = holder->UiCamera;
    _boardViews->SetActive(true);
  }
  auto config = Injector::Get<LevelConfigModel>();
  config->ConfigureWithGameConfiguration(_configurationModel);
  ZynDebug::Log(engine::Format("Level \"{0}\" with mode \"{1}\" successfully initialized!", _configurationModel->Id(),
                               std::string(engine::EnumName(_configurationModel->Mode()))));
  if (_uiInjector) Injector::Get<MetagameIngameInjectionProxy>()->InjectFrom(*_uiInjector);
  auto flow = std::dynamic_pointer_cast<IngameFlow>(Injector::Get<QuillowmereFlow>());
  // Without an IngameFlow the coroutine ends here, leaving the board without cells and the border
  // unfitted.
  if (!flow) co_return;
  if (_uiInjector) flow->InjectApplicationServices(*_uiInjector);
  // Awaited because the decoration reads the board's grid and gives up when there is none.
  co_yield flow->Initialize();
  PlaceBoardDecoration();
}

void IngameRoot::PlaceBoardDecoration() {
  auto board = engine::FindObjectOfType<BoardView>();
  if (!board || !board->grid) return;
  if (_fireBorder) {
    const float s = board->transform().localScale.x;
    const float columns = static_cast<float>(board->grid->size.x), rows = static_cast<float>(board->RequiredHeight());
    // Cell centres lie on whole local coordinates, so the middle of n cells is (n - 1) / 2: 7
    // columns and 8 rows give (3, 3.5). The border's size uses the full counts times the board's
    // scale, and its own z is kept.
    const engine::Vector3 centre = board->transform().TransformPoint({(columns - 1.f) / 2.f, (rows - 1.f) / 2.f, 0.f});
    auto& holder = _fireBorder->transform();
    holder.SetPosition({centre.x, centre.y, holder.position().z});
    FitMagicFireBorder(*_fireBorder, {s * columns, s * rows});
  }
  if (!_cellSprites[0] || !_cellSprites[1]) return;
  for (std::int32_t x = 0; x < board->grid->size.x; ++x)
    for (std::int32_t y = 0; y < board->RequiredHeight(); ++y) {
      auto cell = engine::GameObject::Create("Cell");
      cell->SetParent(&board->gameObject(), false);
      cell->transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0.f};
      auto renderer = cell->AddComponent<engine::SpriteRenderer>();
      renderer->sortingLayer = SortingLayerConstants::ZururoDore_BoardBackground;
      // Neighbours differ in x + y by one, which gives a checkerboard: (0, 0) and (1, 1) take
      // sprite 0, (1, 0) and (0, 1) take sprite 1.
      renderer->sprite = _cellSprites[static_cast<std::size_t>((x + y) % 2)];
      board->UpdateBackgroundAtPos(IntVector2(x, y), cell);
    }
}

void IngameRoot::OnDestroy() {
  // The base class tears down first, while the bindings still exist.
  SceneRoot::OnDestroy();
  Injector::ClearAll();
}
