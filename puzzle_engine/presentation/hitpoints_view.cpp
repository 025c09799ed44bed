/*
 * Shows hit points as sprites, where the index passed in is also the count left. Waking injects
 * the board view, which AnimateHitpoints then uses to find the container for effects.
 */
#include "puzzle_engine/presentation/hitpoints_view.h"

#include "engine/core/transform.h"
#include "engine/runtime/exceptions.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/presentation/board_view.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<HitpointsView>(), true);
}  // namespace

void HitpointsView::Awake() {
  SpriteView::Awake();
  // Injection takes a shared pointer to the Injectable side, so the view must already be owned by
  // a shared pointer when it wakes.
  Injector::Inject(std::dynamic_pointer_cast<Injection::Injectable>(shared_from_this()));
}

void HitpointsView::SetHitpoints(std::int32_t) { throw engine::NotImplementedException(); }

void HitpointsView::AnimateHitpoints(std::int32_t index, bool destroyIfIndexZero) {
  SpriteView::SetSprite(index);
  if (effectBlueprint) {
    engine::GameObject* container =
        boardView && boardView->entitiesContainer ? &*boardView->entitiesContainer : nullptr;
    // The effect is a separate object under the entities container, so it outlives this view's
    // shrinking and destruction.
    BlueprintLoader::Create<engine::GameObject>(*effectBlueprint, container, transform().localPosition,
                                                engine::Quaternion::identity());
  }
  // Index 0 alone does not remove the view; the caller must also ask for it.
  if (index != 0 || !destroyIfIndexZero) return;
  engine::Ref<engine::GameObject> self = gameObjectRef();
  engine::tweens::Scale(transform(), 0.f, shrinkDuration).OnComplete([self] {
    if (self) engine::Object::Destroy(&*self);
  });
}
