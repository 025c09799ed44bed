#pragma once
// Marks in the log where a scene object was loaded.
#include "engine/core/component.h"

class DebugOnAwake : public engine::Copyable<DebugOnAwake> {
 public:
  void Awake() override;
};
