#pragma once
// What the item-layer obstacles share: the hit-point rule of their cells, their automatic
// goals and the brushes they make from a hit-points sprite list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/editor/brushes.h"
#include "puzzle_engine/level/objective.h"

namespace BlockerRules {

// The cell's number when it is above the minimum, else the minimum (missing, unreadable,
// or not above it).
inline std::int32_t Hitpoints(const Entity& e, std::int32_t minimum = 1) { return e.ParseConfiguration(minimum); }

// A goal of this type whose amount the editor counts from the board.
inline void AppendObjective(std::vector<std::shared_ptr<Objective>>& list, const std::string& type,
                            EntityColor color = EntityColor::None) {
  auto objective = std::make_shared<Objective>();
  objective->type = type;
  objective->color = color;
  objective->autoAmount = true;
  list.push_back(objective);
}

// One brush per hit point 1 .. sprites - 1 (configuration and sprite i), painting the
// definition on the layer with the filters.
std::vector<std::shared_ptr<ABrush>> HitpointBrushes(Layer layer, const std::string& type,
                                                     const std::string& definition,
                                                     const std::vector<std::shared_ptr<const engine::Sprite>>& sprites,
                                                     const FilterRules& filters);

// The fields a blocker may stand on.
FilterRules FieldAllowed(const std::vector<std::string>& types);

}  // namespace BlockerRules
