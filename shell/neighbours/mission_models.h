#pragma once
// The missions as stored and configured: the pool's entries, each mission's progress, the
// prices and the outcome of a paid operation. Kept here so every reporter and screen can
// read them; the manager itself lives in meta.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/date_time.h"
#include "engine/runtime/enum_table.h"
#include "foundation/json/json_fields.h"
#include "shell/types/mission_type.h"

enum class MissionDifficulty : int { Easy = 0, Medium = 1, Hard = 2 };
GAME_ENUM(MissionDifficulty, GAME_ENUM_VALUE(Easy), GAME_ENUM_VALUE(Medium), GAME_ENUM_VALUE(Hard))

// A label carried into tracking; no rule depends on it.
enum class MissionKind : int {
  Earn = 0,
  ExplodeBomb = 1,
  ExplodeDiamonds = 2,
  ExplodeGems = 3,
  ExplodeGroups = 4,
  Play = 5,
  PlayBoosts = 6,
  Spend = 7,
  TriggerDiamonds = 8,
  TriggerFire = 9,
  Viral = 10,
  Wheel = 11,
};
GAME_ENUM(MissionKind, GAME_ENUM_VALUE(Earn), GAME_ENUM_VALUE(ExplodeBomb), GAME_ENUM_VALUE(ExplodeDiamonds),
          GAME_ENUM_VALUE(ExplodeGems), GAME_ENUM_VALUE(ExplodeGroups), GAME_ENUM_VALUE(Play),
          GAME_ENUM_VALUE(PlayBoosts), GAME_ENUM_VALUE(Spend), GAME_ENUM_VALUE(TriggerDiamonds),
          GAME_ENUM_VALUE(TriggerFire), GAME_ENUM_VALUE(Viral), GAME_ENUM_VALUE(Wheel))

enum class MissionModeStatus : int {
  MissionModeStatusLocked = 0,
  MissionModeStatusUnlocked = 1,
  MissionModeStatusTutorial = 2,
  MissionModeStatusTutorialFirstRound = 3,
  MissionModeStatusTutorialEdit = 4,
  MissionModeStatusTutorialLast = 5,
  MissionModeStatusTutorialLastComplete = 6,
  MissionModeStatusSpecialLevelHint = 7,
  MissionModeStatusNormal = 8,
};
GAME_ENUM(MissionModeStatus, GAME_ENUM_VALUE(MissionModeStatusLocked), GAME_ENUM_VALUE(MissionModeStatusUnlocked),
          GAME_ENUM_VALUE(MissionModeStatusTutorial), GAME_ENUM_VALUE(MissionModeStatusTutorialFirstRound),
          GAME_ENUM_VALUE(MissionModeStatusTutorialEdit), GAME_ENUM_VALUE(MissionModeStatusTutorialLast),
          GAME_ENUM_VALUE(MissionModeStatusTutorialLastComplete), GAME_ENUM_VALUE(MissionModeStatusSpecialLevelHint),
          GAME_ENUM_VALUE(MissionModeStatusNormal))

// One entry of the configured pool.
struct MissionConfigModel {
  std::string Id;
  MissionDifficulty Difficulty = MissionDifficulty::Easy;
  MissionType Type = MissionType::MissionBoostBombExplodeGems;
  MissionKind Kind = MissionKind::Earn;
  std::int32_t Goal = 0;
  bool Tutorial = false;
};

// One mission of the pool with its progress. The configuration entry is attached after
// loading and never stored.
class MissionModel {
 public:
  std::string Id;
  const ::MissionConfigModel* MissionConfigModel = nullptr;
  bool Active = false;
  engine::DateTime DateStarted;
  engine::DateTime DateFinished;  // the minimum date-time while not finished
  std::int32_t PreviousCount = 0;

  std::int32_t Goal() const { return MissionConfigModel ? MissionConfigModel->Goal : 0; }
  MissionDifficulty Difficulty() const {
    return MissionConfigModel ? MissionConfigModel->Difficulty : MissionDifficulty::Easy;
  }
  MissionType Type() const { return MissionConfigModel ? MissionConfigModel->Type : MissionType{}; }

  std::int32_t Count() const { return _count; }
  void SetCount(std::int32_t value) { _count = std::min(value, Goal()); }
  bool Completed() const { return _count == Goal(); }
  // Count over goal, at most 1.
  float Progress() const {
    return Goal() == 0 ? 1.0f : std::min(1.0f, static_cast<float>(_count) / static_cast<float>(Goal()));
  }
  engine::TimeSpan TimeToComplete(engine::DateTime now) const { return DateStarted - now; }

  static void Describe(JsonFields<MissionModel>& f) {
    f.Field("Id", &MissionModel::Id)
        .Field("Active", &MissionModel::Active)
        .Field("DateStarted", &MissionModel::DateStarted)
        .Field("DateFinished", &MissionModel::DateFinished)
        .Field("PreviousCount", &MissionModel::PreviousCount)
        .Field("_count", &MissionModel::_count);
  }

 private:
  std::int32_t _count = 0;
};

struct CompletePriceRange {
  float TillProgress = 0;  // a percentage
  std::int32_t Gold = 0;
};

struct MissionPrices {
  std::map<MissionDifficulty, std::int32_t> ReplacePrices;
  std::map<MissionDifficulty, std::vector<CompletePriceRange>> CompletePrices;

  // The gold of the first range above the mission's progress; 0 when none qualifies.
  std::int32_t GetRequiredGoldForCompleting(const MissionModel& mission) const {
    auto it = CompletePrices.find(mission.Difficulty());
    if (it == CompletePrices.end()) return 0;
    for (const auto& range : it->second)
      if (range.TillProgress > mission.Progress() * 100.0f) return range.Gold;
    return 0;
  }
  std::int32_t GetRequiredCoinsForReplacing(const MissionModel& mission) const {
    auto it = ReplacePrices.find(mission.Difficulty());
    return it == ReplacePrices.end() ? 0 : it->second;
  }
};

// The out-record of a paid completion or replacement.
struct MissionPurchaseToken {
  bool WasSuccessful = false;
  MissionModel* NewReplacedMissionModel = nullptr;  // unset after a completion
};
