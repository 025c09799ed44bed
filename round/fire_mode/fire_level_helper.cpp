/*
 * Looks up the click intervals and the minimum duration for a fire level, one table row per level.
 */
#include "round/fire_mode/fire_level_helper.h"

#include <cstddef>

#include "round/fire_mode/magic_fire_configs.h"

void FireLevelHelper::SetFireLevel(int level) {
  namespace Configs = QmConfiguration::InGame::MagicFireConfigs;
  _fireLevel = level;
  // The level is already stored, so it goes on counting while the three values stay as they were.
  if (level < 0 || level >= Configs::MaxFiremodeLevels) return;
  const auto row = static_cast<std::size_t>(level);
  _clickInterval = Configs::ClickIntervalsByLevel[row];
  _fireClickInterval = Configs::FireClickIntervalsByLevel[row];
  _minDuration = Configs::MinDurationsByLevel[row];
}
