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
  bool HasEnough(std::int32_t value) const override { return amount >= value; }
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
    level = newLevel;
    levelUp.Dispatch(newLevel);
  }

  void Initialize() override {}
  std::int32_t Level() const override { return level; }
  Signal<std::int32_t>& LevelUpSignal() override { return levelUp; }
  IResource& Lives() override { return lives; }
  IResource& GetResource(ResourceType type) override { return resources[type]; }
  IResource& GetBoost(BoostBaseType type) override { return boosts[type]; }
  std::optional<UtcTime> DateTimeOfNewLife() const override { return std::nullopt; }
  std::optional<UtcTime> DoubleXpEndDateTime() override { return std::nullopt; }
  std::vector<int>& LastSelectedBoostIndices() override { return selected; }
  void MarkDirtyForSaving() override {}
  bool ShouldShowInitialWelcomeScreen() const override { return level <= 1; }
};
