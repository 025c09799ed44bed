#pragma once
// Marks a scene node that only a cheat mode may show: the node switches itself off as soon
// as it is created, so it never shows in the game.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/runtime/type_name.h"

class CheatModeOnlyObject : public engine::Copyable<CheatModeOnlyObject> {
 public:
  void Awake() override { gameObject().SetActive(false); }
};

GAME_TYPE_NAME(CheatModeOnlyObject, "CheatModeOnlyObject")
