/*
 * Holds the player's progress, resources and wheels, tells listeners about changes, and keeps a
 * stored copy. Initialize loads that copy and starts the save loop. Changes run through
 * ExecuteTransaction, which sets _savePending; the loop, or the application pausing, losing focus
 * or quitting, then writes the player and clears the flag. FromBackendJson builds a separate
 * player from the server's record, which neither loads nor saves unless it is initialised.
 */
#include "economy/player/main_player.h"

#include <string>

#include "economy/experience/main_player_consts.h"
#include "economy/player/backend_json.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/application.h"
#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json_node.h"
#include "foundation/logging/zyn_debug.h"
#include "foundation/utilities/date_time_utils.h"
#include "shell/neighbours/achievement_commands.h"

namespace {
// The order is tied to the key list in FromBackendJson, which pairs by index: "bomb" fills
// MysticBomb, "sort" fills SuperCube. Reordering one list alone would swap stocks.
constexpr BoostBaseType StockKinds[] = {BoostBaseType::MysticBomb, BoostBaseType::TimeBonus,
                                        BoostBaseType::ColorSplash, BoostBaseType::BlackHole,
                                        BoostBaseType::SuperCube};
}

MainPlayer::MainPlayer() : _lives(MainPlayerConsts::LivesInitialAmount) {
  // Gives each kind an entry from the start, because GetBoostData throws for a kind that has none.
  for (BoostBaseType kind : StockKinds) _boosts.try_emplace(kind);
  _levelUpSignal.AddListener(MakeCallback(this, &MainPlayer::OnLevelUp));
}

// The save loop works on this object's members, so it has to stop before they are destroyed.
MainPlayer::~MainPlayer() {
  // A destroyed runner has stopped the routine already.
  if (_saveRoutine && _saveRoutine->IsRunning() && _coroutineRunner) _coroutineRunner->StopRoutine(_saveRoutine);
}

void MainPlayer::Describe(JsonFields<MainPlayer>& f) {
  // The strings name the values in the stored form, so renaming one cuts off what was saved under
  // it. A field added here also needs its default in ResetToDefaults.
  f.Field("_level", &MainPlayer::_level)
      .Field("_experience", &MainPlayer::_experience)
      .Field("_lives", &MainPlayer::_lives)
      .Field("_gold", &MainPlayer::_gold)
      .Field("_coins", &MainPlayer::_coins)
      .Field("_userWeeklyAwards", &MainPlayer::_userWeeklyAwards)
      .Field("_allTimeHighscore", &MainPlayer::_allTimeHighscore)
      .Field("_weekHighscore", &MainPlayer::_weekHighscore)
      .Field("_averageScore", &MainPlayer::_averageScore)
      .Field("_dateTimeOfNewLife", &MainPlayer::_dateTimeOfNewLife)
      .Field("_gamesCount", &MainPlayer::_gamesCount)
      .Field("_roundsPlayedThisLevel", &MainPlayer::_roundsPlayedThisLevel)
      .Field("_boosts", &MainPlayer::_boosts)
      .Field("_isPayingUser", &MainPlayer::_isPayingUser)
      .Field("_lastTransactionPayedDateTime", &MainPlayer::_lastTransactionPayedDateTime)
      .Field("_doubleXpEndDateTime", &MainPlayer::_doubleXpEndDateTime)
      .Field("_spinningWheelWoodInventory", &MainPlayer::_spinningWheelWoodInventory)
      .Field("_spinningWheelDiamondInventory", &MainPlayer::_spinningWheelDiamondInventory)
      .Field("_lastSelectedBoostIndices", &MainPlayer::_lastSelectedBoostIndices);
}

// ---- reading ----

std::optional<IMainPlayer::UtcTime> MainPlayer::DateTimeOfNewLife() const {
  return UtcClock::ToSystem(_dateTimeOfNewLife);
}

std::optional<IMainPlayer::UtcTime> MainPlayer::LastPayingTransactionTime() const {
  return UtcClock::ToSystem(_lastTransactionPayedDateTime);
}

std::optional<IMainPlayer::UtcTime> MainPlayer::DoubleXpEndDateTime() {
  // An end that has passed is dropped on reading, so callers get either a running period or none.
  if (_doubleXpEndDateTime && *_doubleXpEndDateTime < UtcClock::Now()) _doubleXpEndDateTime.reset();
  return UtcClock::ToSystem(_doubleXpEndDateTime);
}

bool MainPlayer::ShouldShowInitialWelcomeScreen() const {
  // Levels 0 and 1 both count as new; without a Facebook manager the player counts as not logged
  // in.
  if (_level > 1) return false;
  return !(_facebookManager && _facebookManager->IsLoggedIn());
}

ISpinningWheelInventory* MainPlayer::GetSpinningWheelInventory(WheelType type) { return InventoryData(type); }

std::int32_t MainPlayer::GetSpinTickets(WheelType wheel) const {
  return wheel == WheelType::DiamondWheel ? _spinningWheelDiamondInventory.GetSpinTickets()
                                          : _spinningWheelWoodInventory.GetSpinTickets();
}

// Gives null for a value that is neither wheel, which the spin and jackpot transactions check
// before writing.
SpinningWheelInventory* MainPlayer::InventoryData(WheelType type) {
  switch (type) {
    case WheelType::DiamondWheel: return &_spinningWheelDiamondInventory;
    case WheelType::WoodenWheel: return &_spinningWheelWoodInventory;
  }
  return nullptr;
}

// Returns the player's own resource, not a copy. A change made through it is stored once something
// sets _savePending, as ExecuteTransaction does.
Resource& MainPlayer::GetResourceData(ResourceType type) {
  switch (type) {
    case ResourceType::Live: return _lives;
    case ResourceType::Coins: return _coins;
    case ResourceType::Gold: return _gold;
    default: throw engine::ArgumentException("Type must be coins, lives or gold", "resourceType");
  }
}

Resource& MainPlayer::GetBoostData(BoostBaseType type) {
  auto it = _boosts.find(type);
  if (it == _boosts.end())
    throw engine::KeyNotFoundException("The given key '" + std::string(engine::EnumName(type)) +
                                       "' was not present in the dictionary.");
  return it->second;
}

// ---- setters ----

void MainPlayer::SetLevel(std::int32_t level) {
  // An unchanged level sends no signal, unlike the setters below, which dispatch even when the
  // value stays the same.
  if (level == _level) return;
  std::int32_t old = _level;
  _level = level;
  _levelChangedSignal.Dispatch(old, level);
}

void MainPlayer::SetExperience(std::int64_t experience) {
  std::int64_t old = _experience;
  _experience = experience;
  _experienceChangedSignal.Dispatch(old, experience);
}

void MainPlayer::SetWeekHighscore(std::int32_t score) {
  std::int32_t old = _weekHighscore;
  _weekHighscore = score;
  _weekHighscoreChangedSignal.Dispatch(old, score);
}

void MainPlayer::SetDateTimeOfNewLife(std::optional<engine::DateTime> time) {
  // Stored before the dispatch, so a listener that reads the player back finds the new time.
  _dateTimeOfNewLife = time;
  _dateTimeOfNewLifeChangedSignal.Dispatch(UtcClock::ToSystem(_dateTimeOfNewLife));
}

void MainPlayer::OnLevelUp(std::int32_t level) {
  _roundsPlayedThisLevel = 0;
  // Set here as well, so the cleared round count is saved even if the level-up signal comes from
  // outside a transaction.
  _savePending = true;
  if (_commandFactory)
    _commandFactory->Get<IncrementAchievementCommand>()->ExecuteAsync(Achievement::Type::LevelUp, level);
}

// ---- transactions ----

void MainPlayer::ExecuteTransaction(MainPlayerModelTransaction& transaction) {
  // Fills the transaction's injected members, such as the notifications of the wheel spin, before
  // Execute can use them.
  if (_injector) _injector->Inject(transaction);
  try {
    transaction.Execute(*this);
  } catch (...) {
    // What the transaction changed before it failed is real and must reach the store.
    _savePending = true;
    throw;
  }
  _savePending = true;
}

// ---- stored form and saving ----

void MainPlayer::Initialize() {
  // Loading comes before the loop and the flush triggers, so neither can write a fresh player's
  // defaults over the stored one.
  LoadStored();
  // A second Initialize loads again but starts no second loop; the empty check below does the same
  // for the triggers.
  if (!_saveRoutine && _coroutineRunner) _saveRoutine = _coroutineRunner->StartRoutine(SaveLoop().Share());
  if (_flushTriggers.empty()) {
    _flushTriggers.push_back(engine::Application::OnPauseChanged([this](bool paused) {
      // The system may end a paused application without further notice, so a pending change cannot
      // wait for the loop's next period.
      if (paused) FlushPendingSave();
    }));
    _flushTriggers.push_back(engine::Application::OnFocusChanged([this](bool focused) {
      if (!focused) FlushPendingSave();
    }));
    _flushTriggers.push_back(engine::Application::OnQuitting([this] { FlushPendingSave(); }));
  }
}

void MainPlayer::LoadStored() {
  try {
    LoadInto(StoreName);
  } catch (const std::exception&) {
    // The unreadable text is already kept under the backup key; start as a new player
    // instead of failing the start-up.
    ZynDebug::LogError("Data Loading", StoredModels::FullText(std::current_exception()));
    ResetToDefaults();
  }
}

// Covers the fields listed in Describe, so nothing half read by a failed load stays. Level,
// experience, highscore and timer are written directly, not through their setters, so their
// signals stay silent.
void MainPlayer::ResetToDefaults() {
  _level = 0;
  _experience = 0;
  _lives.Restore(MainPlayerConsts::LivesInitialAmount, std::nullopt);
  _gold.Restore(0, std::nullopt);
  _coins.Restore(0, std::nullopt);
  _userWeeklyAwards.reset();
  _allTimeHighscore = _weekHighscore = _averageScore = 0;
  _dateTimeOfNewLife.reset();
  _gamesCount = _roundsPlayedThisLevel = 0;
  // Clearing first also removes any kind outside the five that a load has brought in.
  _boosts.clear();
  for (BoostBaseType kind : StockKinds) _boosts.try_emplace(kind);
  _isPayingUser = false;
  _lastTransactionPayedDateTime.reset();
  _doubleXpEndDateTime.reset();
  _spinningWheelWoodInventory = ::SpinningWheelWoodInventory();
  _spinningWheelDiamondInventory = ::SpinningWheelDiamondInventory();
  _lastSelectedBoostIndices.clear();
}

// Waits before each look at the flag, so several changes within one period cost a single write.
engine::Coroutine MainPlayer::SaveLoop() {
  auto wait = std::make_shared<engine::WaitForSeconds>(SaveDelay);
  while (true) {
    co_yield wait;
    if (_savePending) Save();
  }
}

void MainPlayer::Save() {
  // A failed write keeps the change pending for the next period.
  if (!CommonSerializer<MainPlayer>::Save(StoreName, nullptr)) return;
  _savePending = false;
  engine::Log::Info("Saved main player");
}

void MainPlayer::FlushPendingSave() {
  if (_savePending) Save();
}

// ---- the server's record ----

std::unique_ptr<MainPlayer> MainPlayer::FromBackendJson(std::int64_t t, JSONNode* playerData, JSONNode* boostData,
                                                        JSONNode* unlimitedResources) {
  using namespace BackendJson;
  // The three parts are checked before a player is built; a missing one throws and the caller gets
  // no half-filled result.
  JSONNode& user = RequireObject(playerData, "user_data");
  JSONNode& unlimited = RequireObject(unlimitedResources, "unlimited_resources");
  JSONNode& boosts = RequireObject(boostData, "boosts");

  std::int32_t lives = RequiredInt32(user, "lives_new");
  std::int64_t secondsToLife = RequiredInt64(user, "seconds_left_to_new_life");

  auto player = std::make_unique<MainPlayer>();
  // Values go straight into the fields, so no level or experience signal fires. Rounds played this
  // level, the paying flag and last payment, the double-experience end, both wheels and the last
  // selected boosts are not read here and keep a new player's defaults.
  player->_level = LenientInt32(user, "current_level");
  player->_experience = LenientInt64(user, "xp");
  player->_gold.Restore(RequiredInt32(user, "gold_total"), std::nullopt);
  player->_coins.Restore(RequiredInt32(user, "coins_total"), std::nullopt);
  auto builtLives = Resource::Build(t, lives, RequiredInt32(unlimited, "lives"));
  player->_lives.Restore(builtLives.Amount(), builtLives.UnlimitedEnd());
  // Zero seconds with lives missing would mean no wait at all, so a full period is used: the next
  // life comes 483 seconds after t. Other values pass through as sent.
  if (secondsToLife == 0 && lives < MainPlayerConsts::LivesInitialAmount)
    secondsToLife = MainPlayerConsts::LifeRefillSeconds;
  player->_dateTimeOfNewLife = DateTimeUtils::FromRemainingSeconds(t, secondsToLife);
  player->_userWeeklyAwards = UserAwards::FromBackendJson(user.HasKey("awards") ? user.GetNode("awards") : nullptr);
  player->_allTimeHighscore = LenientInt32(user, "all_time_highscore");
  player->_weekHighscore = LenientInt32(user, "week_highscore");
  player->_averageScore = RequiredInt32(user, "average_score");
  player->_gamesCount = LenientInt32(user, "games_count");

  static constexpr const char* keys[] = {"bomb", "time", "color", "hole", "sort"};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    JSONNode& entry = RequireObject(boosts.GetNode(keys[i]), keys[i]);
    // The same key is looked up twice: in the boost's own entry for the amount and in the
    // unlimited resources for the free period. Either one missing throws.
    auto stock = Resource::Build(t, RequiredInt32(entry, "amount"), RequiredInt32(unlimited, keys[i]));
    player->_boosts[StockKinds[i]].Restore(stock.Amount(), stock.UnlimitedEnd());
  }
  return player;
}
