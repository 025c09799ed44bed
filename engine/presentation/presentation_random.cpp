/*
 * Reaches the generator through the runtime's PresentationRandom service; Current requires a
 * running world first.
 */
#include "engine/presentation/presentation_random.h"

#include "engine/core/runtime.h"

namespace engine {

Random& PresentationRandom::Of(Runtime& runtime) { return runtime.Service<PresentationRandom>().random(); }

Random& PresentationRandom::Current() { return Of(Runtime::Require()); }

}  // namespace engine
