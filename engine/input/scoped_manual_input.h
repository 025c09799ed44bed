#pragma once
// Installs a ManualInputSource as the engine's input for the scope and advances it early
// in every frame of the current world, so that input scripted between frames is what the
// next frame reads. The headless game and tests use it.
#include <memory>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/manual_input_source.h"

namespace engine {

class ScopedManualInput {
 public:
  explicit ScopedManualInput(Runtime& world)
      : source_(std::make_shared<ManualInputSource>()),
        scope_(source_),
        hook_(world.AddFrameHook([source = source_.get()] { source->AdvanceFrame(); })) {}

  ManualInputSource& source() { return *source_; }

 private:
  std::shared_ptr<ManualInputSource> source_;
  ScopedInputSource scope_;
  Subscription hook_;
};

}  // namespace engine
