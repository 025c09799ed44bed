#pragma once
// The level list migration as a program step (the developer build's
// `gem_rush --migrate-levels IN OUT`): reads IN, migrates it on a board of its own whose
// dispatcher lists the gems, the spawners and LevelMigrations, and writes the current
// format to OUT. A list already current is left alone (nothing is written).
#include <string>

struct LevelMigrationResult {
  int exitCode = 0;     // 0 done, 1 failed
  std::string message;  // one line for the user
};

LevelMigrationResult RunLevelMigrationTool(const std::string& in, const std::string& out);
