#pragma once
// The minimum time between two displays of an optional popup kind, kept on the device:
// the last trigger of each kind, stored by the kind's name under "CooldownsData".
#include <cstdint>
#include <optional>

#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/insertion_ordered_map.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/startup/startup_neighbours.h"

class Cooldowns : public CooldownsStore, public CommonSerializer<Cooldowns> {
 public:
  enum class Type : int { IngameVideoAds = 0, Interstitials = 1, Mfs = 2, Sale = 3, SpinningWheel = 4, LevelOffer = 5 };

  static constexpr const char* PrefStoreKey = "CooldownsData";
  static constexpr int StoreVersion = 1;

  // The configured seconds of a kind (part of the build, never stored).
  static std::int64_t ConfiguredSeconds(Type type);

  // Fills the model from its store; a missing, unreadable or other-version record leaves
  // every kind never triggered (an unreadable one is kept aside by the store).
  void Initialize() override;
  // The kind's last trigger becomes now (UTC); saved at once.
  void Trigger(Type type);
  // None when never triggered; else the configured seconds minus the whole seconds elapsed.
  std::optional<std::int64_t> GetRemainingSeconds(Type type) const;
  bool CanTrigger(Type type) const;

  InsertionOrderedMap<Type, engine::DateTime> _lastTriggerDates;

  static void Describe(JsonFields<Cooldowns>& f);

 protected:
  std::int32_t FormatVersion() const override { return StoreVersion; }
};

GAME_ENUM(Cooldowns::Type, GAME_ENUM_VALUE(IngameVideoAds), GAME_ENUM_VALUE(Interstitials), GAME_ENUM_VALUE(Mfs),
          GAME_ENUM_VALUE(Sale), GAME_ENUM_VALUE(SpinningWheel), GAME_ENUM_VALUE(LevelOffer))
GAME_TYPE_NAME(Cooldowns, "Cooldowns")
