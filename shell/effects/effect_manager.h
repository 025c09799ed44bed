#pragma once
// Resource icons flying between the HUD and the place where a resource is spent or won,
// and a short punch of a label's scale. Lives with the application object, on a canvas of
// its own; every flight is a routine with its own icon, so several can run at once. A
// flight to or from the HUD first lets that counter catch up with the player, so it
// counts while the icons fly.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "foundation/injection/inject.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/types/resource_type.h"

class EffectManager : public engine::Component, public Injection::Injectable {
 public:
  static constexpr int MaxIcons = 50;
  static constexpr float IconSpacingSeconds = 0.1f;
  static constexpr float FlightSeconds = 0.8f;

  engine::RoutinePtr AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform> target, int loops);
  engine::RoutinePtr AnimateResourceToHudFrom(ResourceType type, engine::Ref<engine::RectTransform> source, int loops);
  // A burst of icons (capped to 0..50, started 0.1 s apart) from one rectangle to another.
  engine::RoutinePtr AnimateResource(ResourceType type, engine::Ref<engine::RectTransform> source,
                                     engine::Ref<engine::RectTransform> target, int loops);
  // One icon from a centre and size to another (0.8 s).
  engine::RoutinePtr AnimateResource(ResourceType type, engine::Vector3 from, engine::Vector2 fromSize,
                                     engine::Vector3 to, engine::Vector2 toSize);

  static engine::Vector3 CenterInWorld(engine::RectTransform* rect);
  static void AnimatePunch(engine::RectTransform& rect);
  // Live, Coins, Gold or Xp; any other type fails as not implemented.
  static std::shared_ptr<const engine::Sprite> GetSpriteFromResource(ResourceType type);

 private:
  static engine::Coroutine FromOrToHud(engine::Ref<EffectManager> self, ResourceType type,
                                       engine::Ref<engine::RectTransform> other, int loops, bool fromHud);
  static engine::Coroutine Burst(engine::Ref<EffectManager> self, ResourceType type,
                                 engine::Ref<engine::RectTransform> source, engine::Ref<engine::RectTransform> target,
                                 int loops);
  static engine::Coroutine Flight(engine::Ref<EffectManager> self, ResourceType type, engine::Vector3 from,
                                  engine::Vector2 fromSize, engine::Vector3 to, engine::Vector2 toSize);

  HudControllerService* _hudController = nullptr;
  std::shared_ptr<ViewModelController> _viewModelC;
  GAME_INJECT(Injection::Injectable, _hudController, _viewModelC)
};

GAME_TYPE_NAME(EffectManager, "EffectManager")
