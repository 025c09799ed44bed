/*
 * Owns the process-wide injector in a function-local static. A reset clears the old injector
 * before replacing it, so disposals calling the facade still reach it.
 */
#include "puzzle_engine/kernel/injector.h"

namespace {

std::shared_ptr<StandardInjector>& Holder() {
  static std::shared_ptr<StandardInjector> injector;
  return injector;
}

}  // namespace

StandardInjector& Injector::instance() {
  auto& injector = Holder();
  if (!injector) injector = std::make_shared<StandardInjector>();
  return *injector;
}

void Injector::ResetForTests() {
  auto& injector = Holder();
  if (injector) injector->ClearAll();
  injector = std::make_shared<StandardInjector>();
}
