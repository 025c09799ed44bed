/*
 * Keeps timed actions and runs the due ones on Update, which walks the pool's entities first and
 * the system's own list second. Both walks go backwards and check the index again at each step,
 * because a running action may change the very lists being walked. HasScheduledAction looks at
 * both places, so work waiting on an entity counts as well.
 */
#include "puzzle_engine/systems/delayed_action_system.h"

#include <exception>

#include "engine/runtime/log.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<DelayedActionSystem>(), true);

template <class Run>
void RunGuarded(Run&& run) {
  try {
    run();
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
}
}  // namespace

void DelayedActionSystem::After(float delay, std::function<void()> action) {
  delayedActions.push_back(DelayedAction{Engine::time + delay, std::move(action)});
}

void DelayedActionSystem::Update() {
  if (pool) {
    // Newest entity first by index; only an entity with actions is copied (an action may
    // destroy it).
    for (auto n = static_cast<std::ptrdiff_t>(pool->entities.size()) - 1; n >= 0; --n) {
      // For example, if an action of entity 5 leaves only two entities in the pool, n drops to 4
      // and is then pulled back to 1.
      if (n >= static_cast<std::ptrdiff_t>(pool->entities.size())) n = static_cast<std::ptrdiff_t>(pool->entities.size()) - 1;
      if (n < 0) break;
      const auto& listed = pool->entities[static_cast<std::size_t>(n)];
      if (!listed->delayedActions || listed->delayedActions->empty()) continue;
      const std::shared_ptr<Entity> entity = listed;
      for (auto i = static_cast<std::ptrdiff_t>(entity->delayedActions->size()) - 1; i >= 0; --i) {
        // An action may have destroyed the entity (its list is gone) or shortened it.
        auto* list = entity->delayedActions.get();
        if (!list) break;
        if (i >= static_cast<std::ptrdiff_t>(list->size())) i = static_cast<std::ptrdiff_t>(list->size()) - 1;
        if (i < 0) break;
        auto& entry = (*list)[static_cast<std::size_t>(i)];
        if (Engine::time < entry.time) continue;
        // Moved out and erased before the call: the action may grow or clear the list, which would
        // leave entry dangling.
        auto action = std::move(entry.action);
        list->erase(list->begin() + i);
        if (action) RunGuarded([&] { action(entity); });
      }
    }
  }
  // Starts from the size after the entity pass, so a zero-delay action that an entity's action
  // adds here runs in this same Update.
  for (auto i = static_cast<std::ptrdiff_t>(delayedActions.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<std::ptrdiff_t>(delayedActions.size())) i = static_cast<std::ptrdiff_t>(delayedActions.size()) - 1;
    if (i < 0) break;
    if (Engine::time < delayedActions[static_cast<std::size_t>(i)].time) continue;
    auto action = std::move(delayedActions[static_cast<std::size_t>(i)].action);
    delayedActions.erase(delayedActions.begin() + i);
    if (action) RunGuarded(action);
  }
}

bool DelayedActionSystem::AnyEntityHasDelayedAction() const {
  if (!pool) return false;
  for (const auto& entity : pool->entities)
    if (entity->delayedActions && !entity->delayedActions->empty()) return true;
  return false;
}
