#pragma once
// Owns one injector whose parent is the parent context's injector.
#include "foundation/injection/injector.h"

namespace Injection {

class Context {
 public:
  explicit Context(Context* parent = nullptr) : Injector(parent ? &parent->Injector : nullptr) {}
  virtual ~Context() = default;
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ::Injection::Injector Injector;
};

}  // namespace Injection
