#pragma once
// A level goal and, as a copy in the round's progress list, the progress towards it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/level/entity_color.h"

class Objective {
 public:
  std::string type;  // the entity type or objective key it counts
  std::int32_t targetAmount = 0;
  bool autoAmount = false;
  EntityColor color = EntityColor::None;  // 0 (Random) means any colour
  std::int32_t currentAmount = 0;         // credited progress
  std::int32_t currentAmountVisual = 0;   // progress already shown

  Objective() = default;
  virtual ~Objective() = default;
  // The round's working copy: the goal without its progress.
  static std::shared_ptr<Objective> CopyOf(const Objective& other);

  std::int32_t NeededAmountActual() const { return targetAmount - currentAmount; }
  std::int32_t NeededAmountVisual() const { return targetAmount - currentAmountVisual; }
  bool IsCompleted() const { return currentAmount >= targetAmount; }

  // The type alone when the colour is None, else the colour's name, separator, type.
  std::string ToString(const std::string& separator = " ") const;
  // Same type text and colour; the amounts do not count.
  bool Equals(const Objective& other) const { return this == &other || (type == other.type && color == other.color); }
  std::int32_t GetHashCode() const;

  static void Describe(JsonFields<Objective>& f);
};

// Objective keys that are not entity types.
struct ObjectiveType {
  static constexpr const char* HeatFieldHeated = "HeatFieldHeated";
  static constexpr const char* CookedGem = "CookedGem";
};

GAME_TYPE_NAME(Objective, "Objective")
