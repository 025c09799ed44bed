/*
 * Decides by chance how many lucky gems a round may use, picks two appearance seconds and follows
 * them as the countdown falls. Initialize must run first; OnSecond then reports when a lead starts
 * and moves on to the next appearance once its second has passed. Usable gems and scheduled
 * appearances are counted separately: ConsumeLuckyGem lowers the first, UpdateNextAppearanceTime
 * steps through the second. The chance index lives in SpecialBoostsRunState, so a refusal in one
 * round affects the next.
 */
#include "round/specials/lucky/lucky_schedule.h"

#include <cstdlib>
#include <span>

#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "round/specials/lucky/lucky_constants.h"
#include "round/specials/lucky/special_boosts_run_state.h"

namespace {
// Chances are compared on a scale of 0 to 10000, so a chance of 0.25 succeeds for draws below
// 2500.
constexpr float kScale = 10000.f;
constexpr int kLastProbabilityIndex = static_cast<int>(LuckyBoost::ProbabilitySequence.size()) - 1;

float Draw() { return engine::Random::Shared().Range(0.f, kScale); }
}  // namespace

void LuckySchedule::Initialize(const Round& round, const std::vector<int>& candidates) {
  if (!round.available) return;
  _luckBoostsAvailableCount = 0;
  if (IsFirstLuckyBoostAllowed(round)) {
    // The count is set before the candidates are filtered, so it stays at 1 or 2 even when no
    // second is usable and the schedule is inactive.
    _luckBoostsAvailableCount = 1;
    if (IsSecondLuckyBoostAllowed(round)) _luckBoostsAvailableCount = 2;
    std::vector<int> inRange;
    for (int seconds : candidates)
      if (seconds > LuckyBoost::MinSpawnTime && seconds <= LuckyBoost::MaxSpawnTime) inRange.push_back(seconds);
    if (!inRange.empty()) {
      _isActive = true;
      _appearancesList = PickLuckyTimings(inRange);
      _appearanceIndex = 0;
      UpdateNextAppearanceTime();
    } else {
      _isActive = false;
      engine::Log::Warning("No candidates for lucky gem spawn available!");
    }
    return;
  }
  _isActive = false;
  _appearancesList.reset();
  _appearanceIndex = None;
  // Only a refused first gem moves the index on, and it stops at the last entry of the standard
  // sequence.
  int& index = SpecialBoostsRunState::Instance().luckyBoostProbabilityIndex;
  if (index < kLastProbabilityIndex) ++index;
}

bool LuckySchedule::IsFirstLuckyBoostAllowed(const Round& round) const {
  if (round.force1stLucky) return true;
  std::span<const float> sequence = LuckyBoost::ProbabilitySequence;
  if (round.moreLuckyEventActive)
    sequence = round.enabledBoostCount > 0 ? std::span<const float>(LuckyBoost::MoreLuckyWithBoostsProbabilitySequence)
                                           : std::span<const float>(LuckyBoost::MoreLuckyProbabilitySequence);
  const int index = SpecialBoostsRunState::Instance().luckyBoostProbabilityIndex;
  // The index is capped by the standard sequence's length, so the remainder keeps it in range if
  // an event sequence is shorter.
  const float p = sequence[static_cast<std::size_t>(index) % sequence.size()];
  return Draw() < p * kScale;
}

bool LuckySchedule::IsSecondLuckyBoostAllowed(const Round& round) const {
  if (round.force2ndLucky) return true;
  // Drawn before the event check, so the generator advances equally whether or not the event
  // grants the gem.
  const float r = Draw();
  if (round.moreLuckyEventActive && round.enabledBoostCount == 3) return true;
  return r < LuckyBoost::TwoLuckyBoostProbability * kScale;
}

// Needs at least one candidate. From {40, 34, 12} with 34 drawn, the distances are 6 and 22, so
// the result is {34, 12}.
std::array<int, 2> LuckySchedule::PickLuckyTimings(const std::vector<int>& candidates) {
  const int n = static_cast<int>(candidates.size());
  const int i = engine::Random::Shared().Range(0, n);
  const int a = candidates[static_cast<std::size_t>(i)];
  int j = 0;
  int farthest = -1;
  for (int k = 0; k < n; ++k) {
    if (k == i) continue;
    const int distance = std::abs(a - candidates[static_cast<std::size_t>(k)]);
    if (distance > farthest) {
      farthest = distance;
      j = k;
    }
  }
  // A single candidate has no partner, so it fills both entries: {30} gives {30, 30}.
  if (farthest < 0) j = 0;
  const int first = i < j ? i : j;
  const int second = i < j ? j : i;
  return {candidates[static_cast<std::size_t>(first)], candidates[static_cast<std::size_t>(second)]};
}

int LuckySchedule::UpdateNextAppearanceTime() {
  _leadStarted = false;
  // None is negative, so this test also rejects an index that was never set.
  if (_appearancesList && _appearanceIndex >= 0 && _appearanceIndex < 2) {
    _nextAppearanceTime = (*_appearancesList)[static_cast<std::size_t>(_appearanceIndex)];
    ++_appearanceIndex;
  } else {
    _nextAppearanceTime = None;
  }
  return _nextAppearanceTime;
}

// With appearances {40, 34} and a four-second lead, leads start at 44 and 38. The step to the next
// appearance happens at 39, after the lead check, so with one evaluation a second {40, 35} misses
// its second lead, due at 39.
bool LuckySchedule::OnSecond(int countdownSeconds) {
  if (!_isActive) return false;
  bool startLead = false;
  if (_nextAppearanceTime != None &&
      countdownSeconds == _nextAppearanceTime + static_cast<int>(LuckyBoost::FrameIntroDuration) && !_leadStarted) {
    _leadStarted = true;
    startLead = true;
  }
  if (_nextAppearanceTime != None && countdownSeconds < _nextAppearanceTime) UpdateNextAppearanceTime();
  return startLead;
}

void LuckySchedule::ConsumeLuckyGem() {
  _luckBoostsAvailableCount -= 1;
  if (_luckBoostsAvailableCount <= 0) LuckyGemUsed();
}

void LuckySchedule::LuckyGemUsed() {
  _isActive = false;
  _appearancesList.reset();
  _nextAppearanceTime = None;
}

bool LuckySchedule::HasLuckyGemSpawnAtTime(int seconds) const {
  const auto first = FirstPossibleLuckyTime();
  const auto second = SecondPossibleLuckyTime();
  return (first && *first == seconds) || (second && *second == seconds);
}

std::optional<int> LuckySchedule::FirstPossibleLuckyTime() const {
  if (_appearancesList && _luckBoostsAvailableCount > 0) return (*_appearancesList)[0];
  return std::nullopt;
}

// Needs two usable gems. With one left, this second is no longer held back for other boosts,
// though its appearance stays scheduled.
std::optional<int> LuckySchedule::SecondPossibleLuckyTime() const {
  if (_appearancesList && _luckBoostsAvailableCount > 1) return (*_appearancesList)[1];
  return std::nullopt;
}
