#pragma once
// One unit of a countdown (days, hours, ...) on a label; writes only when the amount changes.
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/label.h"

class CountdownTimerDigitGroup : public engine::Copyable<CountdownTimerDigitGroup> {
 public:
  engine::Ref<engine::Label> _amountText;

  // "00" format with twoDigits, plain otherwise.
  void UpdateText(int amount, bool twoDigits);
  int cachedAmount() const { return _cachedAmount; }

  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_amountText", _amountText); }

 private:
  int _cachedAmount = -1;
};
