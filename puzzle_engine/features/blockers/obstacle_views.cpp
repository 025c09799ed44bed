/*
 * Gives an obstacle that survives a hit a fresh view. It remembers, by entity id, the hit points
 * each obstacle had when its view was created; OnHit compares that number with the current one and
 * replaces the view when they differ, and destruction drops the entry.
 */
#include "puzzle_engine/features/blockers/obstacle_views.h"

#include <string>
#include <unordered_set>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<ObstacleViews>(), true);

bool IsObstacle(const std::string& type) {
  static const std::unordered_set<std::string> types = {
      EntityType::StaticBlocker, EntityType::StrongStaticBlocker, EntityType::StrongTricklingBlocker,
      EntityType::SwappableTricklingBlocker, EntityType::Dirt, EntityType::Granite, EntityType::ExplodingBlocker,
      EntityType::GrowingStaticBlocker, EntityType::WaterOutlet, EntityType::Box, EntityType::GoldBox,
      EntityType::TransparentBox, EntityType::ColorBox, EntityType::DirtWithItem, EntityType::Chain,
      EntityType::Ice, EntityType::MultiTileBlocker};
  // Types outside this set, such as gold and water, are neither recorded nor given a new view
  // here.
  return types.contains(type);
}
}  // namespace

void ObstacleViews::OnEntityViewCreated(const std::shared_ptr<Entity>& e) {
  if (e && IsObstacle(e->type)) shown_[e->id] = e->hitpoints;
}

void ObstacleViews::OnHit(const std::shared_ptr<Entity>& e, const std::shared_ptr<Match>&) {
  if (!e || !viewFactory || e->willBeDestroyed() || !IsObstacle(e->type)) return;
  const auto shown = shown_.find(e->id);
  if (e->view.IsAlive()) {
    // A view recorded at 3 stays if the piece still has 3 hit points; at 2 it is let go and
    // created anew.
    if (shown == shown_.end() || shown->second == e->hitpoints) return;  // the hit took nothing
    e->view = nullptr;  // released by the hit
  }
  // Also reached when the old view is already gone, whatever the recorded number says.
  viewFactory->Create(e);
}

void ObstacleViews::OnEntityDestroyed(const std::shared_ptr<Entity>& e) {
  if (e) shown_.erase(e->id);
}
