/*
 * Makes a rainbow piece out of a long match and, once that piece is swapped or destroyed, queues
 * delayed hits on a whole set of pieces. OnTrigger finds a partner, which decides both the targets
 * and an optional conversion; ExecuteOnTargets then schedules the particles, the rebuilt views,
 * the hits and, last, the rainbow's own hit. The searches share the member list items, and two of
 * them return it by reference, so such a result holds only until the next search.
 */
#include "puzzle_engine/features/specials/rainbow.h"

#include "engine/core/quaternion.h"
#include "engine/platform/random.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/seekers/swappable_objective_remover.h"
#include "puzzle_engine/features/specials/bomb_gem.h"
#include "puzzle_engine/features/specials/line_gem.h"
#include "puzzle_engine/features/specials/special_gem_setup.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "puzzle_engine/systems/trigger_type.h"
#include "puzzle_engine/util/obj.h"

namespace {
// The comma expression makes the registration run while static objects are initialised; the bool
// just gives it a place to stand.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Rainbow>(), true);
}  // namespace

Rainbow::Rainbow() { particles = AssetLoader::LoadLater<engine::GameObject>(kParticles, ".blueprint", true); }

bool Rainbow::IsRainbowGem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::Rainbow; }

void Rainbow::ConfigureEntity(const std::shared_ptr<Entity>& e, IntVector2 cell) {
  // Has to come first: it clears blueprint, so the name set below would be lost in the other
  // order.
  SpecialGemSetup::PlaceSwappable(*e, cell);
  e->type = EntityType::Rainbow;
  e->blueprint = EntityType::Rainbow;
  e->triggerByDestroying = true;
}

// Picks out rainbows by definition and reads the cell from move.target, so both must be set before
// the InitItem event goes out.
void Rainbow::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (e && e->definition == EntityType::Definitions::Rainbow) ConfigureEntity(e, e->move.target);
}

// A longest line of 4 is declined; a line of 5 is taken if the match has an active entity, whose
// cell the rainbow inherits.
bool Rainbow::OnProcessMatch(const std::shared_ptr<Match>& match) {
  if (!match || match->longestLine < 5 || !match->activeEntity) return false;
  return Create(match->activeEntity);
}

// Needs a non-null activeEntity. Definition and target cell are filled in before InitItem because
// OnInitItem depends on them to configure the new piece.
bool Rainbow::Create(const std::shared_ptr<Entity>& activeEntity) {
  auto e = pool->CreateEntity(false);
  e->definition = EntityType::Definitions::Rainbow;
  e->move.target = activeEntity->move.target;
  activeEntity->replaceBy = e;
  events->InitItem(e);
  return true;
}

bool Rainbow::OnCheckForValidTriggerBySwapping(const std::shared_ptr<Entity>& e) { return IsRainbowGem(e); }

// The null result becomes an empty std::function, which ExecuteOnTargets tests before calling, so
// a plain partner leaves the targets unconverted.
Rainbow::Conversion Rainbow::ConversionFor(const std::shared_ptr<Entity>& partner) const {
  if (BombGem::IsBombGem(partner)) return ConvertToBombGem;
  if (LineGem::IsLineGem(partner)) return ConvertToLineGem;
  if (partner && partner->type == EntityType::SwappableObjectiveRemover) return ConvertToSwappableObjectiveRemover;
  return nullptr;
}

bool Rainbow::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& /*match*/) {
  if ((type != TriggerType::Swap && type != TriggerType::Destroyed) || !IsRainbowGem(e)) return false;
  e->move.active = true;  // the match search and the swap test pass over it from now on
  std::shared_ptr<Entity> partner;
  if (type == TriggerType::Swap) {
    // After the swap the partner stands in the cell the rainbow came from. An invalid cell leaves
    // partner null.
    if (grid->IsValidPosition(e->swap.from)) partner = grid->GetItem(e->swap.from);
  } else {
    partner = GetRandomOtherItem(e);
  }
  if (!partner) {
    // Without a partner the rainbow still goes off: the delay is 0 x 0.15 + 0.5 = 0.5, and its own
    // hit follows at 0.7.
    ExecuteOnTargets(e, {}, nullptr, nullptr);
    return true;
  }
  const Conversion conversion = ConversionFor(partner);
  // Both arms are references to items, so the list is not copied and no other search may run until
  // ExecuteOnTargets has walked it. The rainbow pair takes in both rainbows as well, since
  // GetAllItems filters nothing but empty cells.
  const auto& targets = IsRainbowGem(partner) ? GetAllItems() : GetItemsOfColor(partner->color);
  ExecuteOnTargets(e, targets, partner, conversion);
  return true;
}

// Draws among the coloured pieces in the four adjacent cells. For a rainbow at (0,0) two offsets
// fall off the board, so at most (1,0) and (0,1) compete. Null comes back if neither this nor the
// board scan finds a piece.
std::shared_ptr<Entity> Rainbow::GetRandomOtherItem(const std::shared_ptr<Entity>& e) {
  items.clear();
  const IntVector2 cell = e->move.target;
  for (const IntVector2 offset : neighborOffset) {
    const IntVector2 p = cell + offset;
    if (!grid->IsValidPosition(p)) continue;
    const auto& item = grid->GetItem(p);
    if (item && EntityColorExtensions::IsActualColor(item->color)) items.push_back(item);
  }
  if (!items.empty())
    return items[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<std::int32_t>(items.size())))];
  // The fallback is not random: it takes the first plain gem that is not moving, going up column
  // 0, then column 1 and so on.
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y) {
      const auto& item = grid->GetItem(x, y);
      if (item && !item->move.active && item->type == EntityType::Gem) return item;
    }
  return nullptr;
}

const std::vector<std::shared_ptr<Entity>>& Rainbow::GetAllItems() {
  items.clear();
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (const auto& item = grid->GetItem(x, y)) items.push_back(item);
  return items;
}

// The scan order, column by column, is also the order in which the particles set off. Pieces that
// cannot be hit now are left out.
const std::vector<std::shared_ptr<Entity>>& Rainbow::GetItemsOfColor(EntityColor color) {
  items.clear();
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y) {
      const auto& item = grid->GetItem(x, y);
      if (item && item->color == color && item->canBeHit()) items.push_back(item);
    }
  return items;
}

// Declines the partner itself and special pieces, and that false keeps their views from being
// rebuilt. A converted gem keeps its cell and colour and takes the partner's radius.
bool Rainbow::ConvertToBombGem(const std::shared_ptr<Entity>& target, const std::shared_ptr<Entity>& partner) {
  if (target == partner || target->type != EntityType::Gem) return false;
  BombGem::ConfigureEntity(target, target->move.target, static_cast<std::int32_t>(target->color), partner->bombGem.radius);
  return true;
}

bool Rainbow::ConvertToLineGem(const std::shared_ptr<Entity>& target, const std::shared_ptr<Entity>& partner) {
  if (target == partner || target->type != EntityType::Gem) return false;
  // The copy takes one direction from the partner: horizontal if that flag is set, vertical
  // otherwise.
  LineGem::ConfigureEntity(target, target->move.target, static_cast<std::int32_t>(target->color),
                           partner->lineGem.horizontal ? EntityType::Definitions::HorizontalLineGem
                                                       : EntityType::Definitions::VerticalLineGem);
  return true;
}

bool Rainbow::ConvertToSwappableObjectiveRemover(const std::shared_ptr<Entity>& target,
                                                 const std::shared_ptr<Entity>& partner) {
  if (target == partner || target->type != EntityType::Gem) return false;
  SwappableObjectiveRemover::ConfigureEntity(*target, static_cast<std::int32_t>(target->color));
  return true;
}

void Rainbow::ExecuteOnTargets(const std::shared_ptr<Entity>& e, const std::vector<std::shared_ptr<Entity>>& targets,
                               const std::shared_ptr<Entity>& partner, const Conversion& conversion) {
  // Five targets give 5 x 0.15 + 0.5 = 1.25, when they are hit together; the particles go and the
  // rainbow is hit at 1.45. The fifth particle leaves at 0.6 and lands at 0.9, so a rebuilt view
  // shows before the hit.
  const float delay = static_cast<float>(targets.size()) * DELAY_PER_COLOR + ADDITIONAL_DELAY_BEFORE_TRIGGERING_EXPLOSION;
  HitEntity* hits = hitEntity;
  std::int32_t k = 0;
  for (const auto& target : targets) {
    target->triggered = false;  // a converted piece goes off when the hit reaches it
    // The piece changes kind at once, while its view changes only when the particle lands.
    const bool converted = conversion && conversion(target, partner);
    target->After(delay, [hits](const std::shared_ptr<Entity>& t) {
      hits->HitPosition(t, 1);
      hits->HitNeighbors(t, 1);
    });
    // The hit is already queued, so a piece without a view is still hit; skipping ++k keeps it
    // from leaving a gap in the particles' timing.
    if (!target->view) continue;
    const auto blueprint = AssetLoader::Load(particles, false);
    if (blueprint) {
      // The node hangs under the target's view, so it starts at the offset back to the rainbow and
      // flies to zero. Rainbow at (2,5), target at (4,3): it starts at (-2,2).
      const engine::Vector2 local = e->position - target->position;
      auto node = Obj::CreateSceneNode(*blueprint, &target->view->transform(), engine::Vector3(local.x, local.y, 0.f),
                                       engine::Quaternion::identity());
      if (node) {
        auto sequence = engine::tweens::Sequence();
        sequence.AppendInterval(static_cast<float>(k) * DELAY_PER_COLOR);
        auto flight = engine::tweens::LocalMove(node->transform(), engine::Vector3(0.f, 0.f, 0.f),
                                                MOVE_PARTICLES_TO_GEM_DURATION);
        sequence.Append(*flight.Get());
        // Captures this, so the feature has to outlive the flight; the target is held by its own
        // shared_ptr.
        if (converted) sequence.AppendCallback([this, target] { RecreateView(target); });
        engine::Ref<engine::GameObject> kept = node;
        e->After(delay + DELAY_FOR_REMOVING_PARTICLES_AFTER_EXPLOSION_TRIGGERED, [kept](const std::shared_ptr<Entity>&) {
          // A Ref reads false once its object is destroyed, which covers a node that went earlier
          // with its parent.
          if (kept) engine::Object::Destroy(&*kept);
        });
      }
    } else if (converted) {
      // With no particle to wait for, the new view is shown straight away.
      RecreateView(target);
    }
    ++k;
  }
  // Keeps the player from swapping the rainbow while its hits are pending.
  e->swappable = false;
  Sounds* sound = sounds;
  e->After(delay, [sound](const std::shared_ptr<Entity>&) {
    if (sound) sound->PlaySound(sound->explosion);
  });
  // Read now and captured by value, because the list behind targets may be refilled before the
  // callback runs.
  const EntityColor colour = targets.empty() ? e->color : targets.front()->color;
  e->After(delay + DELAY_FOR_HITTING_RAINBOW_AFTER_EXPLOSION_TRIGGERED, [hits, colour](const std::shared_ptr<Entity>& r) {
    r->color = colour;
    hits->HitPosition(r, 1);
    hits->HitNeighbors(r, 1);
  });
}

// The entity must already have its new type, as the factory is given nothing else to go by.
// Without a factory it ends up with no view.
void Rainbow::RecreateView(const std::shared_ptr<Entity>& e) {
  if (auto* view = e->view.Get()) view->DestroyView();
  e->view = {};
  if (viewFactory) viewFactory->Create(e);
}

void Rainbow::OnEntityViewCreated(const std::shared_ptr<Entity>& e) {
  // A view of another class makes the cast null and is left as it is.
  if (e && e->view)
    if (auto* view = dynamic_cast<BoardEntityView*>(&*e->view)) view->SetIdleAnimation(kIdleAnimation);
}

void Rainbow::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  if (!levelEditorViewConfig) return;
  const auto sprite = levelEditorViewConfig->rainbowSprite;
  auto brush = GemFeature::CreateBrush(EntityType::Rainbow, EntityType::Definitions::Rainbow, 0, sprite);
  brushGroups.push_back(std::make_shared<BrushGroup>("Rainbow BrushGroup", sprite, std::vector<std::shared_ptr<ABrush>>{brush}));
}

void Rainbow::OnLevelEditorInitPossibleObjectives(std::vector<std::shared_ptr<Objective>>& possibleObjectives) {
  auto objective = std::make_shared<Objective>();
  objective->type = EntityType::Rainbow;
  objective->color = static_cast<EntityColor>(0);
  possibleObjectives.push_back(std::move(objective));
}
