#pragma once
#include <memory>
#include <string>

#include "puzzle_engine/board/entity.h"

namespace EntityGemGrowerExtensions {
// Growers are typed "GemGrowerGem" + colour.
inline bool IsGemGrower(const std::shared_ptr<Entity>& e) {
  return e && !e->type.empty() && e->type.find("GemGrower") != std::string::npos;
}
}  // namespace EntityGemGrowerExtensions
