#pragma once
// The hit system with its fly-up drawn: a credited piece sends a copy of the "FX/FlyUp"
// blueprint from its cell to its objective's view in the objective list (that view's
// position taken from the objective canvas's camera to the screen, then into the board
// camera's world). The flying sprite is the piece's own.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/presentation/fly_up_view.h"
#include "puzzle_engine/systems/hit_entity.h"

class PresentedHitEntity : public HitEntity {
 public:
  std::shared_ptr<AssetProxy<FlyUpView>> flyUpView;
  engine::Ref<engine::Camera> objectiveCanvasCamera;  // found on first use; none for an overlay list

  void OnCreated() override;

 protected:
  void ShowFlyUp(const std::shared_ptr<Entity>& entity, const std::shared_ptr<Objective>& objective) override;
};

GAME_TYPE_NAME(PresentedHitEntity, "PresentedHitEntity")
