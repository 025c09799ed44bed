#pragma once
// Amounts written into labels in the current culture, at once or counting up.
#include <cstdint>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"

class TextUtils {
 public:
  static void FormatScore(engine::Label& label, std::int64_t amount);
  // One step: writes the start amount and, when the amounts differ, starts a tween of the
  // integer over `duration` seconds that rewrites the label on every update; it does not
  // wait for the tween. A label destroyed meanwhile is left alone.
  static engine::Coroutine AnimateAmountChange(engine::Ref<engine::Label> label, std::int64_t fromAmount,
                                               std::int64_t toAmount, float duration);
};
