/*
 * Holds the process-wide actions in a function-local static that starts as the default. SetActions
 * swaps the pointer and never leaves it null, which the plain dereference in Actions relies on.
 */
#include "engine/platform/platform_actions.h"

#include <utility>

namespace engine {
namespace {

std::shared_ptr<PlatformActions>& Current() {
  static std::shared_ptr<PlatformActions> current = std::make_shared<DefaultPlatformActions>();
  return current;
}

}  // namespace

PlatformActions& Platform::Actions() { return *Current(); }
std::shared_ptr<PlatformActions> Platform::SharedActions() { return Current(); }

std::shared_ptr<PlatformActions> Platform::SetActions(std::shared_ptr<PlatformActions> actions) {
  if (!actions) actions = std::make_shared<DefaultPlatformActions>();
  return std::exchange(Current(), std::move(actions));
}

}  // namespace engine
