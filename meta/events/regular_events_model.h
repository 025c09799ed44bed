#pragma once
// The timed events: fetched from "/events", kept under the store "Events", asked which
// are active now. A gift claimed on the device stays claimed through later answers that
// still say unclaimed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/backend/backend.h"
#include "engine/core/routine_handle.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/neighbours/i_regular_events_model.h"

class JSONNode;

class RegularEventsModel : public IRegularEventsModel,
                           public Injection::Injectable,
                           public std::enable_shared_from_this<RegularEventsModel> {
 public:
  static constexpr const char* StoreName = "Events";
  static constexpr std::int32_t StoreFormatVersion = 1;

  // Format version 1 (the serializer's default).
  struct CachedData : CommonSerializer<CachedData> {
    std::vector<RegularEventModel> AllEvents;
    static void Describe(JsonFields<CachedData>& f) { f.Field("AllEvents", &CachedData::AllEvents); }
  };

  void Initialize() override;
  bool IsInitialized() const override { return _cachedData != nullptr; }
  std::vector<RegularEventModel> GetActiveEvents() const override;
  bool IsEventActive(RegularEventType type) const override;
  bool HasUnhandledEvents() const override;
  const std::vector<RegularEventModel>& GetAllEvents() const override;
  std::shared_ptr<engine::RoutineHandle> RefreshFromBackend() override;
  void ClaimRewardLocal(const std::string& eventId) override;
  void ClaimRewardLocal(const RegularEventModel& event) { ClaimRewardLocal(event.Id); }

  // Step 4 of the refresh: the answer's events in place of the stored ones, unknown
  // types dropped, locally claimed copies kept. Saves. Public for the fuzzer.
  void MergeAnswer(JSONNode& answer);
  // The implemented kinds by wire name; all eleven.
  static std::optional<RegularEventType> EventTypeOfWireName(const std::string& name);

 private:
  engine::RoutinePtr Refresh();
  bool IsActive(const RegularEventModel& event) const;
  void Save();

  std::unique_ptr<CachedData> _cachedData;
  std::shared_ptr<engine::RoutineHandle> _refreshRoutine;

  std::shared_ptr<Backend> _backend;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, _backend, _mainPlayer, _coroutineRunner)
};

GAME_TYPE_NAME(RegularEventsModel, "RegularEventsModel")
GAME_TYPE_NAME(RegularEventsModel::CachedData, "RegularEventsModel.CachedData")
