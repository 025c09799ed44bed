/*
 * Holds the one input source that all static Input calls read, and lets it be swapped at run time.
 */
#include "engine/input/input.h"

#include <utility>

#include "engine/input/manual_input_source.h"
#include "engine/runtime/exceptions.h"

namespace engine {
namespace {

// Created on first use, so input can be read before anything was installed. Returning a reference
// lets SetSource replace the pointer in place.
std::shared_ptr<InputSource>& Current() {
  static std::shared_ptr<InputSource> current = std::make_shared<ManualInputSource>();
  return current;
}

}  // namespace

InputSource& Input::Source() { return *Current(); }

std::shared_ptr<InputSource> Input::SetSource(std::shared_ptr<InputSource> source) {
  // Null installs a new, empty manual source, not an earlier one.
  if (!source) source = std::make_shared<ManualInputSource>();
  return std::exchange(Current(), std::move(source));
}

Touch Input::GetTouch(int index) {
  const auto& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) throw IndexOutOfRangeException();
  return all[static_cast<std::size_t>(index)];
}

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace engine
