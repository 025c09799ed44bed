/*
 * Keeps the player's state in public fields that a test sets directly and the overrides read back.
 * Writing a field tells no listener; LevelUpTo is the one method that dispatches a signal, so a
 * test must dispatch the others itself. Resources and boosts sit in two maps that fill on request.
 */
#pragma once
// Test helper: a main player with a settable level and plain stocks.
#include <map>

#include "shell/neighbours/i_main_player.h"

class FakeResource : public IResource {
 public:
  std::int32_t amount = 0;
  std::int32_t Amount() const override { return amount; }
  bool IsUnlimited() override { return false; }
  std::optional<UtcTime> UnlimitedEndDate() const override { return std::nullopt; }
  // The limit is inclusive: with an amount of 5, 5 is enough and 6 is not.
  bool HasEnough(std::int32_t value) const override { return amount >= value; }
  Signal<std::int32_t, std::int32_t> amountChanged;
  Signal<std::optional<UtcTime>> endChanged;
  Signal<std::int32_t, std::int32_t>& AmountChanged() override { return amountChanged; }
  Signal<std::optional<UtcTime>>& UnlimitedEndDateChanged() override { return endChanged; }
};

class FakeMainPlayer : public IMainPlayer {
 public:
  std::int32_t level = 1;
  Signal<std::int32_t> levelUp;
  FakeResource lives;
  std::map<ResourceType, FakeResource> resources;
  std::map<BoostBaseType, FakeResource> boosts;
  std::vector<int> selected;

  // Sets the level and sends the level-up signal.
  void LevelUpTo(std::int32_t newLevel) {
    // The level is stored before the dispatch, so a listener that calls Level() already reads the
    // new value.
    level = newLevel;
    levelUp.Dispatch(newLevel);
  }

  void Initialize() override {}
  std::int32_t Level() const override { return level; }
  Signal<std::int32_t>& LevelUpSignal() override { return levelUp; }
  IResource& Lives() override { return lives; }
  // A type asked for the first time gets an entry with amount 0. References into a std::map stay
  // valid as it grows, so a caller may keep one while other types are added.
  IResource& GetResource(ResourceType type) override { return resources[type]; }
  IResource& GetBoost(BoostBaseType type) override { return boosts[type]; }
  std::optional<UtcTime> DateTimeOfNewLife() const override { return std::nullopt; }
  std::optional<UtcTime> DoubleXpEndDateTime() override { return std::nullopt; }
  // Handed out by reference, so a caller's changes are still there on the next call.
  std::vector<int>& LastSelectedBoostIndices() override { return selected; }
  void MarkDirtyForSaving() override {}
  // True at the starting level of 1, false after LevelUpTo(2).
  bool ShouldShowInitialWelcomeScreen() const override { return level <= 1; }

  std::int64_t experience = 0;
  Signal<std::int32_t, std::int32_t> levelChanged;
  Signal<std::int64_t, std::int64_t> experienceChanged;
  Signal<std::int32_t, std::int32_t> weekHighscoreChanged;
  Signal<std::optional<UtcTime>> newLifeChanged;
  std::int64_t Experience() const override { return experience; }
  // The same entry as GetResource(ResourceType::Gold), so a change through either is seen by both.
  IResource& Gold() override { return resources[ResourceType::Gold]; }
  IResource& Coins() override { return resources[ResourceType::Coins]; }
  bool IsPayingUser() const override { return false; }
  std::optional<UtcTime> LastPayingTransactionTime() const override { return std::nullopt; }
  std::int32_t AllTimeHighscore() const override { return 0; }
  std::int32_t WeekHighscore() const override { return 0; }
  std::int32_t AverageScore() const override { return 0; }
  std::int32_t GamesCount() const override { return 0; }
  std::int32_t RoundsPlayedThisLevel() const override { return 0; }
  Signal<std::int32_t, std::int32_t>& LevelChangedSignal() override { return levelChanged; }
  Signal<std::int64_t, std::int64_t>& ExperienceChangedSignal() override { return experienceChanged; }
  Signal<std::int32_t, std::int32_t>& WeekHighscoreChangedSignal() override { return weekHighscoreChanged; }
  Signal<std::optional<UtcTime>>& DateTimeOfNewLifeChangedSignal() override { return newLifeChanged; }
  void ExecuteTransaction(MainPlayerModelTransaction&) override {}
};
