#pragma once
// Migrating level list texts of an older format to the current one: a pass over the JSON
// (list and level steps by version), then a pass over the read objects. The tables are
// consulted by version number; a version without a step passes unchanged. Level steps
// reach the board (the level builder, the round, the dispatcher) through the board
// injector, so the migration runs on a board whose dispatcher lists this feature.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_node.h"
#include "puzzle_engine/editor/level_list.h"
#include "puzzle_engine/kernel/feature.h"

class LevelMigrations : public Feature {
 public:
  using ListJsonStep = std::function<void(JSONObject& list)>;
  using LevelJsonStep = std::function<void(JSONObject& level, std::int32_t fromVersion)>;
  using ListObjectStep = std::function<void(const std::shared_ptr<LevelList>& list)>;
  using LevelObjectStep = std::function<void(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& list)>;

  static std::map<std::int32_t, ListJsonStep>& levelListJsonMigrations();
  static std::map<std::int32_t, LevelJsonStep>& levelJsonMigrations();
  static std::map<std::int32_t, ListObjectStep>& levelListObjectMigrations();
  static std::map<std::int32_t, LevelObjectStep>& levelObjectMigrations();  // 1: MigrateLevelToVersion2

  // A list text of an older format as a current list: true when it was migrated (the
  // caller saves it), false when it was already current (read as it is). Malformed text
  // throws an engine::Exception.
  static bool RunMigration(std::string_view text, std::shared_ptr<LevelList>& list);

  void OnMigrateLevelJson(JSONObject& level, std::int32_t fromVersion);
  void OnMigrateLevelObject(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& list,
                            std::int32_t fromVersion);

  // Builds the level on the board, then every objective with target -1 becomes automatic
  // with its target counted from the board.
  static void MigrateLevelToVersion2(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& list);
};

GAME_TYPE_NAME(LevelMigrations, "LevelMigrations")
