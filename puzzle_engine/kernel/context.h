#pragma once
// Ends the local board instances when its scene object is destroyed.
#include "engine/core/component.h"

class Context : public engine::Copyable<Context> {
 public:
  void OnDestroy() override;
};
