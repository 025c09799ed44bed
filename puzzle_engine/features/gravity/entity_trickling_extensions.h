#pragma once
// The gravity's two field tests, false for a missing field: a blocking field lets nothing
// enter or pass its cell; a field with a spawning component is a spawner.
#include <memory>

#include "puzzle_engine/board/entity.h"

namespace EntityTricklingExtensions {
inline bool IsBlocking(const std::shared_ptr<Entity>& field) { return EntityExtensions::IsBlocking(field); }
}  // namespace EntityTricklingExtensions

namespace EntitySpawningExtensions {
inline bool IsSpawning(const std::shared_ptr<Entity>& field) { return EntityExtensions::IsSpawning(field); }
}  // namespace EntitySpawningExtensions
