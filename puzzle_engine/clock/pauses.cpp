/*
 * Turns tokened pause requests into Pause calls on the pausables looked up when the level is
 * initialized.
 */
#include "puzzle_engine/clock/pauses.h"

#include <algorithm>

#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<Pauses>(), true);
}

void Pauses::OnLevelInitialized() { pausables = Injector::GetAll<IPausable>(); }

void Pauses::OnPauseGameplay(const void* token, bool isPaused) {
  if (!isPaused) {
    auto it = std::find(tokens.begin(), tokens.end(), token);
    if (it != tokens.end()) tokens.erase(it);
  }
  // Tested after a release is erased but before a pause is added, so the first pause and the last
  // release both find the list empty.
  if (tokens.empty() && pausables) {
    for (const auto& pausable : *pausables)
      if (pausable) pausable->Pause(isPaused);
  }
  if (isPaused) tokens.push_back(token);
}

void Pauses::Dispose() {
  pausables.reset();
  tokens.clear();
}
