#pragma once
// Routines that end at once. Nothing::AtAll also serves chains as the continuation that
// means "nothing to run"; they recognise it by identity.
#include <memory>

#include "engine/core/routine.h"

class EmptyEnumerator : public engine::Routine {
 protected:
  struct Key {};

 public:
  explicit EmptyEnumerator(Key) {}
  static const std::shared_ptr<EmptyEnumerator>& Instance();

  bool MoveNext() override { return false; }
  const engine::Value& Current() const override;
  void Reset() override {}
};

class Nothing final : public EmptyEnumerator {
 public:
  explicit Nothing(Key key) : EmptyEnumerator(key) {}
  static const std::shared_ptr<Nothing>& AtAll();
  static bool IsAtAll(const engine::Routine* routine) { return routine == AtAll().get(); }
};
