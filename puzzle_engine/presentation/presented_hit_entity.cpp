/*
 * Sends a copy of an entity's sprite flying from its cell to the matching objective in the UI.
 * OnCreated prepares the effect's blueprint, and ShowFlyUp loads it, works out the target and
 * hands both sprite and target to FlyToPos. With no board, entity or blueprint, nothing is shown.
 */
#include "puzzle_engine/presentation/presented_hit_entity.h"

#include "engine/core/find_objects.h"
#include "engine/ui/canvas.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/presentation/board_view.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<PresentedHitEntity>(), true);
}  // namespace

void PresentedHitEntity::OnCreated() {
  HitEntity::OnCreated();
  flyUpView = AssetLoader::LoadLater<FlyUpView>("FX/FlyUp", ".blueprint", false);
}

void PresentedHitEntity::ShowFlyUp(const std::shared_ptr<Entity>& entity, const std::shared_ptr<Objective>& objective) {
  auto board = engine::FindObjectOfType<BoardView>();
  if (!board || !entity || !flyUpView) return;
  auto blueprint = AssetLoader::Load(flyUpView);
  if (!blueprint) return;
  auto fly = BlueprintLoader::Create<FlyUpView>(*blueprint, &board->gameObject(),
                                                engine::Vector3(entity->position.x, entity->position.y, 0.f),
                                                engine::Quaternion(0, 0, 0, 0));
  if (!fly) return;
  // Without an objective list or a board camera, the effect flies to the board's own position.
  engine::Vector3 target = board->transform().position();
  if (objectiveListView && board->boardCamera) {
    const engine::Vector3 viewPosition = objectiveListView->GetPositionOfObjectiveView(objective);
    // The canvas camera is looked up once and kept. While none is found, the search is repeated
    // for each effect.
    if (!objectiveCanvasCamera)
      if (auto container = objectiveListView->ObjectivesContainer())
        if (auto canvas = container->GetComponentInParent<engine::Canvas>()) objectiveCanvasCamera = canvas->worldCamera;
    // Overlay canvases place their views in screen pixels already.
    const engine::Vector3 screen =
        objectiveCanvasCamera ? objectiveCanvasCamera->WorldToScreenPoint(viewPosition) : viewPosition;
    // The UI and the board may use different cameras, so the target passes through screen space,
    // which both share. Its depth is then replaced by the board's to keep the flight in the
    // board's plane.
    target = board->boardCamera->ScreenToWorldPoint(screen);
    target.z = board->transform().position().z;
  }
  std::shared_ptr<const engine::Sprite> sprite;
  // An entity without a view or renderer leaves the sprite null, and the flight still runs.
  if (auto view = entity->view.Get())
    if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite = renderer->sprite;
  fly->FlyToPos(sprite, target);
}
