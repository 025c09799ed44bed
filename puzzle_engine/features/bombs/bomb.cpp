/*
 * Turns large matches into bombs and makes bombs blast the cells around them. The radius stored on
 * the entity links the steps: RadiusFor derives it from a match, Init stores it together with the
 * trigger flags, and Explode and OnTap use it to look up a list of cell offsets. Bombs made from
 * matches pass through Create and those placed in a level through OnInitItem, and both end in
 * Init. A radius of 0 or less means "not a bomb" to the trigger and tap handlers.
 */
#include "puzzle_engine/features/bombs/bomb.h"

#include <algorithm>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/features/bombs/bomb_patterns.h"
#include "puzzle_engine/features/bombs/effect_node.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Bomb>(), true);
}  // namespace

Bomb::Bomb() : bombPatterns(BombPatterns::Build()) {
  indicateEffectBlueprint = AssetLoader::LoadLater(kIndicateEffectBlueprint, ".blueprint", false);
}

// The block case is tested first, so a block with a total line length of up to 4 gives 2 whatever
// its line count. Otherwise the pieces in lines decide: 3 give no bomb, 4 give radius 1, 5 give 3
// and 6 give 4, with kLargestRadius as the upper limit.
std::int32_t Bomb::RadiusFor(const Match& match) {
  if (match.blockCount >= 1 && match.totalLineLength <= 4) return 2;
  const std::int32_t n = match.entitiesInLines;
  if (n < 4) return 0;
  if (n == 4) return 1;
  return std::min(BombPatterns::kLargestRadius, n - 2);
}

// The bomb appears at the target cell of the match's active entity, so a match without one makes
// none. True is returned only when a bomb was created.
bool Bomb::OnProcessMatch(const std::shared_ptr<Match>& match) {
  if (!match || !match->activeEntity) return false;
  const std::int32_t radius = RadiusFor(*match);
  if (radius == 0) return false;
  Create(match->activeEntity->move.target, radius);
  return true;
}

std::shared_ptr<Entity> Bomb::Create(IntVector2 cell, std::int32_t radius) {
  auto e = pool->CreateEntity(true);
  e->definition = EntityType::Definitions::Bomb;
  // The radius is also kept as text, the form in which OnInitItem reads it for bombs that come
  // from a level.
  e->configuration = std::to_string(radius);
  e->layer = Layer::Item;
  e->move.target = cell;
  e->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  grid->SetItem(cell, e);
  Init(*e, radius);
  if (viewFactory) viewFactory->Create(e);
  // Only bombs created during play are counted here, since those of the level do not pass through
  // Create.
  if (trackingData) ++trackingData->supergems;
  return e;
}

// Too large a radius is lowered before the blueprint name is built, so the name and the stored
// radius agree. There is no lower limit.
void Bomb::Init(Entity& e, std::int32_t radius) {
  if (radius > BombPatterns::kLargestRadius) {
    engine::Log::Warning("Bomb radius " + std::to_string(radius) + " has no pattern, using " +
                         std::to_string(BombPatterns::kLargestRadius));
    radius = BombPatterns::kLargestRadius;
  }
  e.type = EntityType::Bomb;
  e.blueprint = std::string(EntityType::Bomb) + std::to_string(radius);
  e.bomb.radius = radius;
  e.swappable = true;
  e.trickling = true;
  e.triggerBySwapping = true;
  e.triggerByDoubleTapping = true;
  e.triggerByHitting = true;
  // Running out of points must not remove a bomb that has yet to go off; Explode switches this
  // back on.
  e.destroyOnZeroHitpoints = false;
}

void Bomb::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::Bomb) Init(*e, e->ParseConfiguration(0, false));
}

bool Bomb::OnTrigger(const std::shared_ptr<Entity>& subject, TriggerType /*type*/, const std::shared_ptr<Match>& match) {
  if (!subject || subject->bomb.radius <= 0) return false;
  Explode(subject, match);
  return true;
}

bool Bomb::OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& triggered) {
  return triggered && triggered->type == EntityType::Bomb;
}

void Bomb::Explode(const std::shared_ptr<Entity>& subject, const std::shared_ptr<Match>& match) {
  // With one point and removal at zero restored, the hit of strength 1 sent to the bomb itself is
  // enough to take it off the board.
  subject->hitpoints = 1;
  subject->destroyOnZeroHitpoints = true;
  // The bomb's own hit carries no match, whereas the hits on its surroundings pass the match on,
  // so rules that depend on it can apply there.
  explosions->Explode(subject, false, 1, 0, Explosions::kHitDelay, nullptr);
  const IntVector2 cell = subject->move.target;
  const auto pattern = bombPatterns.find(subject->bomb.radius);
  // Offsets are relative to the bomb: (1, 0) from a bomb at (3, 2) reaches (4, 2). If the radius
  // has no pattern, only the bomb itself goes.
  if (pattern != bombPatterns.end())
    for (const IntVector2& offset : pattern->second) {
      auto target = grid->GetLowestEntityIfValid(cell + offset);
      if (!target) continue;
      if (target->bomb.radius > 0) target->trickling = false;  // held until the blast reaches it
      explosions->Explode(target, false, 1, 0, Explosions::kHitDelay, match);
    }
  if (sounds) sounds->PlaySound(sounds->explosion);
}

// A tap only previews the blast with one marker per cell and hits nothing. A moving bomb is
// ignored, because the markers are placed around its target cell, where it has not yet arrived.
void Bomb::OnTap(const std::shared_ptr<Entity>& subject) {
  if (!subject || subject->bomb.radius <= 0 || subject->move.active) return;
  const auto pattern = bombPatterns.find(subject->bomb.radius);
  if (pattern == bombPatterns.end() || !boardView || !boardView->entitiesContainer) return;
  for (const IntVector2& offset : pattern->second) {
    const IntVector2 p = subject->move.target + offset;
    if (!grid->IsValidPosition(p)) continue;
    const auto& field = grid->GetField(p);
    // Cells whose field is blocking get no marker, and neither do offsets that fall off the board.
    if (field && field->blocking) continue;
    EffectNode::Create(indicateEffectBlueprint, &boardView->entitiesContainer->transform(),
                       engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), 0.f));
  }
}

// Any radius can turn up during play through a match, so the views of all of them are registered,
// under the same names that Init builds.
void Bomb::OnRegisterAssetProxiesToPreload() {
  for (std::int32_t i = 1; i <= BombPatterns::kLargestRadius; ++i)
    AssetLoader::RegisterEntityViewAssetProxy(std::string(EntityType::Bomb) + std::to_string(i));
}

void Bomb::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  std::vector<std::shared_ptr<ABrush>> brushes;
  std::shared_ptr<const engine::Sprite> groupSprite;
  for (std::int32_t i = 1; i <= BombPatterns::kLargestRadius; ++i) {
    AssetHandle<engine::GameObject> blueprint;
    // A radius without a usable blueprint just gets no brush. The first sprite found stands for
    // the whole group, which is added even when it ends up empty.
    if (!AssetLoader::TryLoad<engine::GameObject>("Entities/Bomb" + std::to_string(i), ".blueprint", blueprint) ||
        !blueprint)
      continue;
    auto renderer = blueprint->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) continue;
    if (!groupSprite) groupSprite = renderer->sprite;
    brushes.push_back(std::make_shared<SimpleBrush>(Layer::Item, EntityType::Bomb,
                                                    std::string(EntityType::Definitions::Bomb) + std::to_string(i), "",
                                                    renderer->sprite, FilterRules{}));
  }
  brushGroups.push_back(std::make_shared<BrushGroup>(kBrushGroup, groupSprite, brushes));
}
