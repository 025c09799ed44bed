/*
 * Remembers when each popup kind was last triggered and works out from that whether its wait is
 * over. Initialize replaces the map in memory with the stored one, and Trigger writes the map back
 * after each change. CanTrigger relies on GetRemainingSeconds, which reads the clock anew on each
 * call, so no timer has to run.
 */
#include "meta/popup_queue/cooldowns.h"

#include "foundation/utilities/time.h"

std::int64_t Cooldowns::ConfiguredSeconds(Type type) {
  switch (type) {
    case Type::IngameVideoAds: return 7200;
    case Type::Interstitials: return 3600;
    case Type::Mfs: return 3600;
    case Type::Sale: return 86400;
    case Type::SpinningWheel: return 86400;
    case Type::LevelOffer: return 3600;
  }
  return 0;
}

void Cooldowns::Initialize() {
  auto stored = LoadOrCreate(PrefStoreKey, StoreVersion, nullptr);
  _lastTriggerDates = std::move(stored->_lastTriggerDates);
}

void Cooldowns::Trigger(Type type) {
  _lastTriggerDates.insert_or_assign(type, Time::UtcNow());
  Save(PrefStoreKey, nullptr);
}

std::optional<std::int64_t> Cooldowns::GetRemainingSeconds(Type type) const {
  const engine::DateTime* last = _lastTriggerDates.find(type);
  if (!last) return std::nullopt;
  // Whole seconds, the fraction dropped (towards zero, so a clock set back keeps it blocked).
  const std::int64_t elapsed = (Time::UtcNow() - *last).Ticks() / engine::TimeSpan::TicksPerSecond;
  return ConfiguredSeconds(type) - elapsed;
}

bool Cooldowns::CanTrigger(Type type) const {
  auto remaining = GetRemainingSeconds(type);
  // The comparison is strict: for a 3600-second kind, 3600 elapsed seconds leave 0 and still
  // block, while 3601 leave -1 and allow it.
  return !remaining || *remaining < 0;
}

void Cooldowns::Describe(JsonFields<Cooldowns>& f) { f.Field("_lastTriggerDates", &Cooldowns::_lastTriggerDates); }
