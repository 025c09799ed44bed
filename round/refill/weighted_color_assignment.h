#pragma once
// Colours for the gems that fall in: each new gem gets a weighted pick from its
// spawner's set; a few times per round, at random moments, one whole wave of 8 to 22 new
// gems shares one pick, so that big groups fall in. A diamond dissolved since the last
// wave keeps the next wave mixed.
#include <memory>
#include <vector>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/controller.h"
#include "puzzle_engine/level/spawning_set.h"
#include "round/config/level_config_model.h"

class WeightedColorAssignment : public Controller {
 public:
  static constexpr int MIN_GEMS_FOR_REFILL_WITH_SAME_TYPE = 8;
  static constexpr int MAX_GEMS_FOR_REFILL_WITH_SAME_TYPE = 22;

  struct TimeSlot {
    float time = 0;  // seconds since the round started
    bool triggered = false;
  };

  // Makes the round's one-colour time slots.
  void OnLevelInitialized();
  void OnDiamondDissolved() { _diamondDissolved = true; }
  // Colours every entity of the matrix that awaits colour assignment.
  void Assign(const EntityMatrix& items);

  // A weighted pick (an entry of the largest weight always wins); "No entry found in
  // spawning set." when the weights sum to less than 1.
  static const SpawningSet::Entry& PickSpawningSetEntry(const std::vector<SpawningSet::Entry>& entries);

  const std::vector<TimeSlot>& TimeSlots() const { return _timeSlots; }
  bool RefillWithSameColorPending() const { return _refillWithSameColor; }

 private:
  void GenerateTimeSlots();
  bool IsRefillTime();
  void AssignOneColor(const EntityMatrix& items);
  void AssignRandom(const EntityMatrix& items);
  void AssignEntity(const std::shared_ptr<Entity>& entity, const SpawningSet::Entry& entry);
  const std::vector<SpawningSet::Entry>& EntriesOf(int spawningSetId) const;

  std::vector<TimeSlot> _timeSlots;
  bool _refillWithSameColor = false;
  bool _diamondDissolved = false;
  bool _reportedBadConfiguration = false;

  Round* round = nullptr;
  Events* events = nullptr;
  LevelConfigModel* _config = nullptr;
  TimeBasedObjectiveSystem* _timeSystem = nullptr;
  GAME_INJECT(Controller, round, events, _config, _timeSystem)
};

GAME_TYPE_NAME(WeightedColorAssignment, "WeightedColorAssignment")
