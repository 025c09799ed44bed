/*
 * Recognises a climbing gem by its type alone; a null entity is not one.
 */
#pragma once
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level/entity_type.h"

namespace EntityClimbingGemExtensions {
inline bool IsClimbingGem(const std::shared_ptr<Entity>& e) { return e && e->type == EntityType::ClimbingGem; }
}  // namespace EntityClimbingGemExtensions
