/*
 * Both overrides run the base dispatch first, then the subscribed features in subscription order.
 * Subscribing from inside a handler would grow the vector being looped over.
 */
#include "devtools/cheats/developer_events.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DeveloperEvents>(), true);
}  // namespace

void DeveloperEvents::EntitiesSettled() {
  Events::EntitiesSettled();
  for (const auto& handler : settled_) handler();
}

void DeveloperEvents::PreGameUpdate() {
  Events::PreGameUpdate();
  for (const auto& handler : update_) handler();
}
