/*
 * Writes amounts into labels through the localised number format, either once or repeatedly from a
 * tween that carries on after the coroutine has ended.
 */
#include "shell/helpers/text_utils.h"

#include <memory>

#include "engine/tween/tweens.h"
#include "shell/localization/localization_service.h"

void TextUtils::FormatScore(engine::Label& label, std::int64_t amount) { label.text = L::FormatNumber(amount); }

engine::Coroutine TextUtils::AnimateAmountChange(engine::Ref<engine::Label> label, std::int64_t fromAmount,
                                                 std::int64_t toAmount, float duration) {
  if (!label) co_return;
  FormatScore(*label, fromAmount);
  if (fromAmount == toAmount) co_return;
  // Shared by the tween's getter and setter, because the coroutine's own locals are gone long
  // before the tween finishes.
  auto current = std::make_shared<int>(static_cast<int>(fromAmount));
  engine::tweens::To([current] { return *current; },
                     [current, label](const int& value) {
                       *current = value;
                       if (label) FormatScore(*label, value);
                     },
                     static_cast<int>(toAmount), duration);
}
