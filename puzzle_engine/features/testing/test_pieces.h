#pragma once
// Pieces for the feature tests, item layer: "g" + colour is a swappable gem (a plain gem
// "o" is not swappable), "d" + colour a swappable piece that a double tap sets off, "t" +
// colour one that a swap sets off, "x" an item that nothing can swap or match. Put it after
// Gem in a test game's list.
#include <memory>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/feature.h"

class TestPieces : public Feature {
 public:
  void OnInitItem(const std::shared_ptr<Entity>& e);
};

GAME_TYPE_NAME(TestPieces, "TestPieces")
