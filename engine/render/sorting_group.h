#pragma once
// Makes a whole sub-tree sort as one unit: every renderable under this object (its own
// included) is drawn at the group's sorting layer and order, relative to other renderables,
// and sorts by its own layer and order only among the group's members. The nearest group
// up the hierarchy counts.
#include "engine/core/component.h"

namespace engine {

class SortingGroup final : public Copyable<SortingGroup> {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
};

}  // namespace engine
