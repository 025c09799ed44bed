#pragma once
// Holes: a field of type "EmptyField" is no part of the playing area.
#include <memory>

#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/level/entity_type.h"

namespace EntityEmptyFieldExtensions {
inline bool IsEmpty(const std::shared_ptr<Entity>& field) { return field && field->type == EntityType::EmptyField; }
}  // namespace EntityEmptyFieldExtensions
