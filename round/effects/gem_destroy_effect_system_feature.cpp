/*
 * Each removed gem leads from its effect type to a slot, from the slot to a pool made on first
 * use, and from the pool to a view placed at the gem's position. The slots keep pool and blueprint
 * together, so a pool that exists implies a loaded blueprint.
 */
#include "round/effects/gem_destroy_effect_system_feature.h"

#include "engine/runtime/exceptions.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<GemDestroyEffectSystemFeature>(), true);
// Indexed by SlotOf, so the order here has to match its numbering.
constexpr const char* kTemplates[] = {"GemExplosion", "GemBombExplosionEffect", "FiremodeExplosionEffect",
                                      "LoveBurstDiamondExplosion", "SuperNovaExplosionEffect"};
}  // namespace

// Values 2 to 5 map to slots 1 to 4, so 3 gives slot 2; every other value, including negative
// ones, falls back to slot 0.
std::size_t GemDestroyEffectSystemFeature::SlotOf(GemDestroyEffectType type) {
  const int value = static_cast<int>(type);
  return value >= 2 && value <= 5 ? static_cast<std::size_t>(value - 1) : 0;
}

const char* GemDestroyEffectSystemFeature::TemplateOf(GemDestroyEffectType type) { return kTemplates[SlotOf(type)]; }

DynamicAssetPool* GemDestroyEffectSystemFeature::PoolOf(GemDestroyEffectType type) {
  Slot& slot = _slots[SlotOf(type)];
  if (slot.pool) return slot.pool.get();
  // A failed load is remembered and not tried again, whereas a missing board view or collection is
  // checked afresh on the next call.
  if (slot.unavailable || !_boardView || !BlueprintCollection::Instance()) return nullptr;
  try {
    slot.blueprint = BlueprintLoader::LoadLater<OneTimeAnimationEffectView>(TemplateOf(type));
  } catch (const std::exception&) {
    slot.unavailable = true;  // a board without this template shows no explosion of the kind
    return nullptr;
  }
  slot.pool = std::make_unique<DynamicAssetPool>(_boardView->entitiesContainer, 0);
  return slot.pool.get();
}

void GemDestroyEffectSystemFeature::OnPostRemoveGems(const std::vector<std::shared_ptr<Entity>>& gems,
                                                     GemDestroyEffectType destroyEffect) {
  for (const auto& gem : gems) {
    if (!gem) throw engine::ArgumentException("No entity defined.", "entity");
    DynamicAssetPool* pool = PoolOf(destroyEffect);
    // Skips only this gem's explosion; the loop goes on, so a null gem further along still throws.
    if (!pool) continue;
    auto view = pool->CreateAssetFromPool(*_slots[SlotOf(destroyEffect)].blueprint);
    if (!view) continue;
    view->transform().localPosition = {gem->position.x, gem->position.y, 0.f};
    view->OnFinishedAnimation = [pool](OneTimeAnimationEffectView& finished) {
      finished.OnFinishedAnimation = nullptr;
      finished.Reset();
      pool->Release(finished);
    };
  }
}
