/*
 * Registers the probe as a board type during static initialization, formats trigger notifications,
 * and searches the recorded lines.
 */
#include "puzzle_engine/features/testing/feature_probe.h"

#include "engine/runtime/enum_table.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/systems/trigger_type.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::Register<FeatureProbe>(), true);
}  // namespace

std::vector<std::string> FeatureProbe::Starting(const std::string& prefix) const {
  std::vector<std::string> found;
  // rfind from position 0 tests only the line's start; an empty prefix returns every line.
  for (const auto& line : lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

void FeatureProbe::OnTrigger(const std::shared_ptr<Entity>& e, TriggerType type, const std::shared_ptr<Match>& match) {
  std::string line = "Trigger " + Name(e) + " " + std::string(engine::EnumName(type));
  // Without a match the line ends at the trigger type.
  if (match) line += " " + std::string(engine::EnumName(match->type));
  lines.push_back(line);
}
