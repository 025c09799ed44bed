/*
 * Greys a misclicked group and later gives its colours back. A misclick either restarts the delay
 * of the entry that already holds the item or stacks a new one; OnPostGameUpdate resets and drops
 * the expired entries.
 */
#include "round/gems/invalid_gem_group_handler_feature.h"

#include "puzzle_engine/kernel/injector.h"

namespace {
// The types this class injects, registered where the class is linked in.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<InvalidGemGroupHandlerFeature>(), true);
}

InvalidGroupStackItem::InvalidGroupStackItem(std::shared_ptr<GemGroup> group, GemGroupController& controller)
    : Group(std::move(group)), gemGroupController(&controller) {
  // The listener captures this, so the item must keep its address; the stack's unique_ptr ensures
  // that when the vector grows.
  Handler.SetListener([this] { ResetGroup(); });
}

void InvalidGroupStackItem::ResetGroup() { gemGroupController->ResetGrayscaleGemGroup(*Group); }

void InvalidGemGroupHandlerFeature::OnProcessInvalidGemGroup(const std::shared_ptr<Entity>& item,
                                                             const std::shared_ptr<GemGroup>& group) {
  for (const auto& stacked : _delayStack)
    if (stacked->Group->Contains(item)) {
      stacked->Handler.StartDelay(DelayTillReset);
      return;
    }
  gemGroupController->GrayscaleGemGroup(*group);
  auto stacked = std::make_unique<InvalidGroupStackItem>(group, *gemGroupController);
  stacked->Handler.StartDelay(DelayTillReset);
  _delayStack.push_back(std::move(stacked));
}

void InvalidGemGroupHandlerFeature::OnPostGameUpdate() {
  // From the back, so an erase shifts only entries already visited.
  for (std::size_t i = _delayStack.size(); i-- > 0;) {
    if (!_delayStack[i]->Handler.Expired()) continue;
    // Moved out before the erase, so the item is still alive when its handler executes.
    auto expired = std::move(_delayStack[i]);
    _delayStack.erase(_delayStack.begin() + static_cast<std::ptrdiff_t>(i));
    expired->Handler.TryExecute();
  }
}
