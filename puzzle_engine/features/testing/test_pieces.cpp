/*
 * Turns items defined as g, d, t or x into test pieces by setting type and flags on the entity;
 * other definitions stay untouched.
 */
#include "puzzle_engine/features/testing/test_pieces.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<TestPieces>(), true);

void Coloured(Entity& e, const char* type) {
  e.type = type;
  e.matchable = true;
  e.swappable = true;
  e.trickling = true;
  e.color = static_cast<EntityColor>(e.ParseConfiguration(0));
  // The sprite index repeats the colour number, so colour 3 gets sprite 3.
  e.spriteIndex = static_cast<std::int32_t>(e.color);
}
}  // namespace

void TestPieces::OnInitItem(const std::shared_ptr<Entity>& e) {
  if (!e) return;
  if (e->definition == "g") {
    Coloured(*e, "Gem");
  } else if (e->definition == "d") {
    Coloured(*e, "DoubleTapPiece");
    e->triggerByDoubleTapping = true;
  } else if (e->definition == "t") {
    Coloured(*e, "SwapPiece");
    e->triggerBySwapping = true;
  } else if (e->definition == "x") {
    // Sets no flags, so those the entity already has remain.
    e->type = "Stone";
  }
}
