#pragma once
// A level goal and, as a copy in the round's progress list, the progress towards it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/level/entity_color.h"

class Entity;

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

  // The objective's icon, fetched on first use and kept (a fetch that found none is tried
  // again next time). The entity, when given, is the piece being credited.
  std::shared_ptr<const engine::Sprite> GetSprite(const std::shared_ptr<Entity>& entity = nullptr);
  // The sprite asset "Objective/<text, spaces as '_'>" when it exists; else what the
  // entity's view, or the view blueprint of the type, shows for the colour; else none.
  std::shared_ptr<const engine::Sprite> FetchSprite(const std::shared_ptr<Entity>& entity) const;
  // The asset id of the objective's own icon: "Objective/" and the text form with every
  // space replaced by "_" ("Objective/Blue_Gem").
  std::string SpriteAssetId() const;

  static void Describe(JsonFields<Objective>& f);

 private:
  std::shared_ptr<const engine::Sprite> sprite_;  // not stored
};

// Objective keys that are not entity types.
struct ObjectiveType {
  static constexpr const char* HeatFieldHeated = "HeatFieldHeated";
  static constexpr const char* CookedGem = "CookedGem";
};

GAME_TYPE_NAME(Objective, "Objective")
