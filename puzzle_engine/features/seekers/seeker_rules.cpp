/*
 * Builds seeker pieces and answers the questions used to aim them. NeedsOpenObjective tests a
 * candidate against the round's progress, and ClosestToDirection ranks candidates by AngleBetween,
 * so distance plays no part in the choice.
 */
#include "puzzle_engine/features/seekers/seeker_rules.h"

#include "puzzle_engine/level/objective.h"

namespace SeekerRules {

std::shared_ptr<Entity> CreatePiece(Pool& pool, ViewFactory* viewFactory, IntVector2 cell, const std::string& type) {
  auto e = pool.CreateEntity(true);
  e->type = type;
  e->layer = Layer::Item;
  e->move.target = cell;
  e->position = engine::Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y));
  e->swappable = true;
  e->trickling = true;
  e->triggerBySwapping = true;
  e->triggerByDoubleTapping = true;
  e->triggerByDestroying = true;
  // Comes last so that the factory receives the piece with its type, layer and position filled in.
  if (viewFactory) viewFactory->Create(e);
  return e;
}

bool NeedsOpenObjective(const Round& round, const Entity& e) {
  const std::string& type = e.objectiveType.empty() ? e.type : e.objectiveType;
  for (const auto& objective : round.objectiveProgress)
    if (objective && objective->type == type && objective->currentAmount < objective->targetAmount) return true;
  return false;
}

float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
  const float angleA = std::atan2(a.y, a.x) * kRadiansToDegrees;
  const float angleB = std::atan2(b.y, b.x) * kRadiansToDegrees;
  float difference = std::fabs(angleA - angleB);
  // Bearings of 170 and -170 degrees differ by 340, which becomes 20 across the seam of atan2.
  if (difference > 180.f) difference = 360.f - difference;
  return difference;
}

std::shared_ptr<Entity> ClosestToDirection(const std::vector<std::shared_ptr<Entity>>& candidates, engine::Vector2 p,
                                           engine::Vector2 d) {
  std::shared_ptr<Entity> best;
  float bestAngle = 0;
  for (const auto& e : candidates) {
    const float angle = AngleBetween({e->position.x - p.x, e->position.y - p.y}, d);
    // The strict comparison keeps the earlier candidate on a tie; an empty list returns null.
    if (!best || angle < bestAngle) {
      best = e;
      bestAngle = angle;
    }
  }
  return best;
}

}  // namespace SeekerRules
