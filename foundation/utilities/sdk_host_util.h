#pragma once
// A named host object for SDK callbacks that survives scene loads.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SDKHostUtil {
 public:
  // Keeps its object across scene loads from the moment it wakes.
  class SDKHostBehaviour : public engine::Component {
   public:
    void Awake() override;
  };

  // The active object of that name (or a new empty one) with its keep-alive component.
  static engine::Ref<SDKHostBehaviour> CreateHost(const std::string& name);
};
