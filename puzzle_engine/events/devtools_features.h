#pragma once
// The developer tools' feature the dispatcher calls, in its neutral form: the auto-play
// agent runs only under a developer cheat (see boost_features.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/board_types.h"
#include "puzzle_engine/events/entity_set.h"
#include "puzzle_engine/kernel/feature.h"

class IOSLikeQuillowmereAgent : public Feature {
 public:
  virtual void OnEntitiesSettled() {}
  virtual void OnPreGameUpdate() {}
};

GAME_TYPE_NAME(IOSLikeQuillowmereAgent, "IOSLikeQuillowmereAgent")
