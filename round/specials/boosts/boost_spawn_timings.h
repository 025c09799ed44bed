#pragma once
// The timing table: for each scenario (which of the five spawning kinds the round has, as
// "1"/"0" in the order bomb, time, colour, cube, hole) the remaining countdown seconds at
// which each kind's next appearance falls due, in falling order. Read from
// "Settings/BoostSpawnTimings"; "lucky" lists are the lucky gem's candidate seconds.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/util/ordered_map.h"
#include "round/config/level_config_model.h"
#include "round/model/boost_type.h"

class BoostSpawnTimings : public Controller {
 public:
  using BaseType = BoostType::BaseType;
  using KindMap = std::map<BaseType, std::vector<int>>;

  static constexpr const char* SettingsPath = "Settings/BoostSpawnTimings";
  static const std::vector<BaseType> ScenarioBoostsOrder;
  // The same list: the lucky gem is not in it.
  static const std::vector<BaseType>& BoostsToIncludeInSpawningLogic;

  // Reads the file and fixes the round's scenario: FileNotFoundException when it is
  // missing; a scenario value that is no object is an InvalidCastException, a kind name
  // the file does not know an ArgumentException "str".
  void Initialize();
  // The same from the file's text.
  void InitializeFromText(std::string_view text);

  static BaseType StringToEnum(std::string_view text);
  static std::string GetScenarioString(const std::vector<BoostType>* boosts);

  // The kind due at this remaining time, for the round's scenario (KeyNotFoundException for
  // a scenario the table lacks); one kind per call, each due time answered once.
  std::optional<BaseType> GetBoostToSpawn(int timeLeft);
  std::optional<BaseType> GetBoostToSpawn(const std::string& scenario, int timeLeft);
  // The list of the type's base kind in the round's scenario, empty when anything is missing.
  std::vector<int> GetSpawnTimings(const BoostType& type) const;

  const OrderedMap<std::string, KindMap>& Table() const { return _table; }
  const std::string& Scenario() const { return _scenario; }

 private:
  OrderedMap<std::string, KindMap> _table;
  std::map<BaseType, int> _currentIndex;
  std::string _scenario;

  LevelConfigModel* levelConfigModel = nullptr;
  GAME_INJECT(Controller, levelConfigModel)
};

GAME_TYPE_NAME(BoostSpawnTimings, "BoostSpawnTimings")
