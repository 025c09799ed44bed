/*
 * Runs a blast on one piece in two steps, the effect and then the hit. The hit goes on to
 * HitEntity for the piece's cell and, on request, for its neighbours.
 */
#include "puzzle_engine/features/bombs/explosions.h"

#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/bombs/effect_node.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Explosions>(), true);
}  // namespace

Explosions::Explosions() { explosionBlueprint = AssetLoader::LoadLater(kExplosionBlueprint, ".blueprint", false); }

void Explosions::Explode(const std::shared_ptr<Entity>& target, bool hitNeighbors, std::int32_t amount,
                         float showDelay, float hitDelay, const std::shared_ptr<Match>& match) {
  if (!target) return;
  if (showDelay != 0)
    target->After(showDelay, [this](const std::shared_ptr<Entity>& e) { Show(e); });
  else
    Show(target);
  // Both delays count from this call: showDelay 0.1 and hitDelay 0.4 put the hit 0.3 s after the
  // effect. The captured shared pointer keeps the match alive until then.
  target->After(hitDelay, [this, amount, hitNeighbors, match](const std::shared_ptr<Entity>& e) {
    Hit(e, amount, hitNeighbors, match);
  });
}

void Explosions::Show(const std::shared_ptr<Entity>& entity) {
  if (entity) Show(entity->position);
}

void Explosions::Show(engine::Vector2 position) {
  // Without a board view only the effect is skipped; the hit is queued separately and still comes.
  if (!boardView || !boardView->entitiesContainer) return;
  EffectNode::Create(explosionBlueprint, &boardView->entitiesContainer->transform(),
                     engine::Vector3(position.x, position.y, 0.f));
}

void Explosions::Hit(const std::shared_ptr<Entity>& target, std::int32_t amount, bool hitNeighbors,
                     const std::shared_ptr<Match>& match) {
  hitEntity->HitPosition(target, amount, match);
  if (hitNeighbors) hitEntity->HitNeighbors(target, amount, match);
}
