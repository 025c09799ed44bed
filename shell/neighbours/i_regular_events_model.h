#pragma once
// The live events as the shell asks about them; meta implements it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/routine_handle.h"
#include "engine/runtime/date_time.h"
#include "engine/render/sprite.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "shell/types/regular_event_type.h"

// One timed event as the game server describes it.
struct RegularEventModel {
  struct TutorialRewards {
    // Boost name ("bomb", "color", ...) to amount; absent when the server sent none.
    std::map<std::string, std::int32_t> Rewards;
    bool Claimed = false;
    static void Describe(JsonFields<TutorialRewards>& f);
  };
  std::string Id;
  RegularEventType EventType = RegularEventType::DoubleXp;
  engine::DateTime StartAtUtc;
  engine::DateTime EndsAtUtc;
  std::int32_t MinLevel = 0;
  TutorialRewards Reward;

  RegularEventModel() = default;
  RegularEventModel(RegularEventType eventType, std::string id, engine::DateTime startAtUtc, engine::DateTime endsAtUtc,
                    std::int32_t minLevel, TutorialRewards reward)
      : Id(std::move(id)), EventType(eventType), StartAtUtc(startAtUtc), EndsAtUtc(endsAtUtc), MinLevel(minLevel),
        Reward(std::move(reward)) {}

  // start <= now <= end (UTC) and the player's level at least the minimum.
  bool IsActive(std::int32_t playerLevel, const engine::DateTime& utcNow) const {
    return StartAtUtc <= utcNow && utcNow <= EndsAtUtc && playerLevel >= MinLevel;
  }
  // The end minus the current UTC time (negative once over).
  engine::TimeSpan TimeLeft() const;
  const std::string& ToString() const { return Id; }
  // The stored form: the type as its number, the times as UTC texts.
  static void Describe(JsonFields<RegularEventModel>& f);
};

// What the menus and the event-info screen show of a live-event kind.
struct EventTypeDataMapping {
  RegularEventType EventType = RegularEventType::DoubleXp;
  std::shared_ptr<const engine::Sprite> Sprite;
  std::string TitleLocaKey;
  std::string DescriptionLocaKey;
};

class IRegularEventsModel {
 public:
  virtual ~IRegularEventsModel() = default;
  // Loads the stored events; may run more than once.
  virtual void Initialize() = 0;
  // Whether Initialize has run (analytics read the active event only then).
  virtual bool IsInitialized() const { return false; }
  // The cached events active for the main player, in cached order.
  virtual std::vector<RegularEventModel> GetActiveEvents() const { return {}; }
  // Some known event of that type runs now (both ends inclusive) for the player's level.
  virtual bool IsEventActive(RegularEventType type) const = 0;
  // Initialised, and some active event's gift is not claimed yet.
  virtual bool HasUnhandledEvents() const { return false; }
  // The stored list itself.
  virtual const std::vector<RegularEventModel>& GetAllEvents() const {
    static const std::vector<RegularEventModel> none;
    return none;
  }
  // Starts (at most one at a time) the refresh from the game server; null when none runs.
  virtual std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() { return nullptr; }
  // Marks the first stored event with that id as claimed and saves.
  virtual void ClaimRewardLocal(const std::string& /*eventId*/) {}
};

GAME_TYPE_NAME(IRegularEventsModel, "IRegularEventsModel")
