#pragma once
// Questions about the dispatcher, written over its type so that the kernel does not
// depend on it.
#include "puzzle_engine/kernel/injector.h"

namespace EventsExtensions {

// Whether the level's feature groups have been handed to the dispatcher.
template <class TEvents>
bool AreFeaturesReady(const TEvents& events) {
  return static_cast<bool>(events.features);
}

// Whether the feature is wired into the dispatcher.
template <class TFeature, class TEvents>
bool IsFeatureAvailable(const TEvents&) {
  return Injector::EventsHas<TFeature>();
}

}  // namespace EventsExtensions
