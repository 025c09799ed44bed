#pragma once
// The lucky gem's schedule for one round: at set-up a chance decides whether up to two
// lucky gems may be used and which two countdown seconds they appear at; then each
// evaluated second says when the lead (the frame, four seconds ahead) starts. Draws come
// from the engine's shared generator in a fixed order: a float for the first gem unless
// forced; when granted, a float for the second unless forced; an integer pick of the
// first second only when there are candidates.
#include <array>
#include <climits>
#include <optional>
#include <vector>

class LuckySchedule {
 public:
  static constexpr int None = INT_MIN;

  // What the round says about its lucky gems.
  struct Round {
    bool available = false;
    bool force1stLucky = false;
    bool force2ndLucky = false;
    bool moreLuckyEventActive = false;
    int enabledBoostCount = 0;  // distinct base kinds, the lucky gem not counted
  };

  // Decides the round (nothing at all when lucky gems are unavailable). Candidates are the
  // round's "lucky" seconds; only those above 8 and at most 50 count, in list order.
  void Initialize(const Round& round, const std::vector<int>& candidates);
  bool IsFirstLuckyBoostAllowed(const Round& round) const;
  bool IsSecondLuckyBoostAllowed(const Round& round) const;
  // The drawn candidate and the one farthest from it (first on ties), in list order.
  static std::array<int, 2> PickLuckyTimings(const std::vector<int>& candidates);
  // The next entry of the appearance list, or None past its end.
  int UpdateNextAppearanceTime();

  // One evaluated second of the countdown: true when the lead starts now (at most once per
  // appearance, however often the same second is evaluated).
  bool OnSecond(int countdownSeconds);
  // A lucky gem was used: one fewer usable; the last one switches the schedule off.
  void ConsumeLuckyGem();
  // Switches the schedule off.
  void LuckyGemUsed();

  // A due boost is held back at this second.
  bool HasLuckyGemSpawnAtTime(int seconds) const;
  std::optional<int> FirstPossibleLuckyTime() const;
  std::optional<int> SecondPossibleLuckyTime() const;

  bool IsActive() const { return _isActive; }
  int LuckyGemsAvailable() const { return _luckBoostsAvailableCount; }
  bool HasLuckyBoostsInQueue() const { return _appearancesList.has_value(); }
  int NextAppearanceTime() const { return _nextAppearanceTime; }
  const std::optional<std::array<int, 2>>& AppearancesList() const { return _appearancesList; }

 private:
  bool _isActive = false;
  int _luckBoostsAvailableCount = 0;
  std::optional<std::array<int, 2>> _appearancesList;
  int _appearanceIndex = None;
  int _nextAppearanceTime = None;
  bool _leadStarted = false;
};
