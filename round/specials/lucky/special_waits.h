#pragma once
// A wait on an animation with a generous limit (engine seconds): an animation whose end is
// never reported (a view destroyed from outside, a missing signal) never holds a frozen
// board for good.
#include <functional>

#include "engine/core/routine.h"

namespace SpecialWaits {

inline constexpr float AnimationWaitLimit = 5.f;

// Ends once done holds, or after the limit.
engine::RoutinePtr UntilOrLimit(std::function<bool()> done, float limit = AnimationWaitLimit);

}  // namespace SpecialWaits
