#pragma once
// The persistent model of the one local player: level, experience, lives, currencies, the
// five boost stocks, medals and highscores, the paying facts, the double-experience end,
// the wheel inventories and the last boost selection.
//
// Sections: reading (IMainPlayer), the setters that only transactions use, the stored
// form "qmu_MainPlayerData" (format 1) and its throttled save, and the server's record.
//
// Changes come only through ExecuteTransaction; every change marks the model pending and
// the save routine writes it at most every SaveDelay seconds of game time. A pending save
// is also written at once on pause, focus loss, quit and FlushPendingSave (the soft
// restart), so that nothing acknowledged waits on a frame that may never run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "economy/player/main_player_model_transaction.h"
#include "economy/player/spinning_wheel_inventory.h"
#include "economy/player/user_awards.h"
#include "economy/resources/resource.h"
#include "engine/core/coroutine.h"
#include "engine/core/subscription.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_main_player.h"

class JSONNode;

class MainPlayer : public IMainPlayer, public CommonSerializer<MainPlayer>, public Injection::Injectable {
 public:
  static constexpr const char* StoreName = "MainPlayerData";
  static constexpr float SaveDelay = 2.0f;

  MainPlayer();
  ~MainPlayer() override;
  MainPlayer(const MainPlayer&) = delete;
  MainPlayer& operator=(const MainPlayer&) = delete;

  // IMainPlayer
  void Initialize() override;
  std::int32_t Level() const override { return _level; }
  std::int64_t Experience() const override { return _experience; }
  IResource& Lives() override { return _lives; }
  IResource& Gold() override { return _gold; }
  IResource& Coins() override { return _coins; }
  std::optional<UtcTime> DateTimeOfNewLife() const override;
  const std::optional<UserAwards>& UserWeeklyAwards() const { return _userWeeklyAwards; }
  bool IsPayingUser() const override { return _isPayingUser; }
  bool ShouldShowInitialWelcomeScreen() const override;
  std::optional<UtcTime> LastPayingTransactionTime() const override;
  std::optional<UtcTime> DoubleXpEndDateTime() override;
  // The diamond inventory for DiamondWheel, the wooden one for WoodenWheel, none otherwise.
  ISpinningWheelInventory* GetSpinningWheelInventory(WheelType type);
  std::int32_t GetSpinTickets(WheelType wheel) const override;
  ISpinningWheelWoodInventory& SpinningWheelWoodInventory() { return _spinningWheelWoodInventory; }
  ISpinningWheelDiamondInventory& SpinningWheelDiamondInventory() { return _spinningWheelDiamondInventory; }
  std::int32_t AllTimeHighscore() const override { return _allTimeHighscore; }
  std::int32_t WeekHighscore() const override { return _weekHighscore; }
  std::int32_t AverageScore() const override { return _averageScore; }
  std::int32_t GamesCount() const override { return _gamesCount; }
  std::int32_t RoundsPlayedThisLevel() const override { return _roundsPlayedThisLevel; }
  IResource& GetResource(ResourceType type) override { return GetResourceData(type); }
  IResource& GetBoost(BoostBaseType type) override { return GetBoostData(type); }
  std::vector<int>& LastSelectedBoostIndices() override { return _lastSelectedBoostIndices; }
  Signal<std::int32_t>& LevelUpSignal() override { return _levelUpSignal; }
  Signal<std::int32_t, std::int32_t>& LevelChangedSignal() override { return _levelChangedSignal; }
  Signal<std::int64_t, std::int64_t>& ExperienceChangedSignal() override { return _experienceChangedSignal; }
  Signal<std::int32_t, std::int32_t>& WeekHighscoreChangedSignal() override { return _weekHighscoreChangedSignal; }
  Signal<std::optional<UtcTime>>& DateTimeOfNewLifeChangedSignal() override { return _dateTimeOfNewLifeChangedSignal; }
  void ExecuteTransaction(MainPlayerModelTransaction& transaction) override;
  void MarkDirtyForSaving() override { _savePending = true; }

  // Saving.
  bool SavePending() const { return _savePending; }
  // Writes a pending change now (pause, focus loss, quit, soft restart).
  void FlushPendingSave();
  bool SaveNow() override {
    FlushPendingSave();
    return !_savePending;
  }

  // For transactions and the server-record reader.
  void SetLevel(std::int32_t level);
  void SetExperience(std::int64_t experience);
  void SetWeekHighscore(std::int32_t score);
  void SetDateTimeOfNewLife(std::optional<engine::DateTime> time);
  const std::optional<engine::DateTime>& NewLifeTime() const { return _dateTimeOfNewLife; }
  // Live, Coins and Gold; any other type is an argument error.
  Resource& GetResourceData(ResourceType type);
  // Lucky has no stock and fails as a missing key.
  Resource& GetBoostData(BoostBaseType type);
  Resource& LivesData() { return _lives; }
  Resource& GoldData() { return _gold; }
  Resource& CoinsData() { return _coins; }
  ::SpinningWheelWoodInventory& WoodInventory() { return _spinningWheelWoodInventory; }
  ::SpinningWheelDiamondInventory& DiamondInventory() { return _spinningWheelDiamondInventory; }
  SpinningWheelInventory* InventoryData(WheelType type);
  void SetAllTimeHighscore(std::int32_t score) { _allTimeHighscore = score; }
  void SetAverageScore(std::int32_t score) { _averageScore = score; }
  void SetGamesCount(std::int32_t count) { _gamesCount = count; }
  void SetRoundsPlayedThisLevel(std::int32_t count) { _roundsPlayedThisLevel = count; }
  void SetUserWeeklyAwards(std::optional<UserAwards> awards) { _userWeeklyAwards = std::move(awards); }
  void SetPayingUser(bool paying, std::optional<engine::DateTime> lastPayment) {
    _isPayingUser = paying;
    _lastTransactionPayedDateTime = lastPayment;
  }
  void SetDoubleXpEndDateTime(std::optional<engine::DateTime> end) { _doubleXpEndDateTime = end; }

  // A new, detached player holding the server's record (never initialised nor saved).
  // Fails on a missing part, or a required key missing or not a number.
  static std::unique_ptr<MainPlayer> FromBackendJson(std::int64_t receivedUnixSeconds, JSONNode* playerData,
                                                     JSONNode* boostData, JSONNode* unlimitedResources);

  static void Describe(JsonFields<MainPlayer>& f);

 private:
  void OnLevelUp(std::int32_t level);
  void LoadStored();
  // The constructed values, written in place so that listeners stay.
  void ResetToDefaults();
  engine::Coroutine SaveLoop();
  void Save();

  std::int32_t _level = 0;
  std::int64_t _experience = 0;
  Resource _lives;
  Resource _gold;
  Resource _coins;
  std::optional<UserAwards> _userWeeklyAwards;
  std::int32_t _allTimeHighscore = 0;
  std::int32_t _weekHighscore = 0;
  std::int32_t _averageScore = 0;
  std::optional<engine::DateTime> _dateTimeOfNewLife;
  std::int32_t _gamesCount = 0;
  std::int32_t _roundsPlayedThisLevel = 0;
  std::map<BoostBaseType, Resource> _boosts;
  bool _isPayingUser = false;
  std::optional<engine::DateTime> _lastTransactionPayedDateTime;
  std::optional<engine::DateTime> _doubleXpEndDateTime;
  ::SpinningWheelWoodInventory _spinningWheelWoodInventory;
  ::SpinningWheelDiamondInventory _spinningWheelDiamondInventory;
  std::vector<int> _lastSelectedBoostIndices;

  Signal<std::int32_t> _levelUpSignal;
  Signal<std::int32_t, std::int32_t> _levelChangedSignal;
  Signal<std::int64_t, std::int64_t> _experienceChangedSignal;
  Signal<std::int32_t, std::int32_t> _weekHighscoreChangedSignal;
  Signal<std::optional<UtcTime>> _dateTimeOfNewLifeChangedSignal;

  bool _savePending = false;
  std::shared_ptr<engine::RoutineHandle> _saveRoutine;
  std::vector<engine::Subscription> _flushTriggers;

  Injection::Injector* _injector = nullptr;
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IFacebookManager> _facebookManager;
  GAME_INJECT(Injection::Injectable, _injector, _coroutineRunner, _commandFactory, _facebookManager)
};

GAME_TYPE_NAME(MainPlayer, "MainPlayer")
