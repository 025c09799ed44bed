#pragma once
// One operation of a routine chain: what the chain does when it reaches it, whether it
// takes an exception that walks past it, and what runs when the chain leaves it.
#include <exception>

#include "engine/core/value.h"

class EnumerationContext;

class IYieldOperation {
 public:
  virtual ~IYieldOperation() = default;

  virtual EnumerationContext& Context() const = 0;
  // What the chain does next, when it reaches the operation in its normal course: a
  // routine to run, a wait to hand out, Nothing::AtAll, or a value (null included).
  virtual engine::Value GetContinuation() = 0;
  virtual bool HandlesException(const std::exception_ptr& e) = 0;
  // Only after HandlesException(e) answered true: a continuation in place of the failed
  // work, or a throw.
  virtual engine::Value HandleException(const std::exception_ptr& e) = 0;
  // The chain leaves the operation, normally or while an exception walks past it.
  virtual void Finally() = 0;

  // The chain has completed: drop the routines and functions it will never call again.
  virtual void ReleaseReferences() {}
};
