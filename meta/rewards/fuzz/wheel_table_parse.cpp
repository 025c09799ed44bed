// Arbitrary bytes as a wheel table. Reading never throws: a table that does not parse is
// empty, and a parsed one rolls to a segment index or -1.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/random.h"
#include "engine/runtime/log.h"
#include "meta/rewards/spinning_wheel_configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = [] {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SpinningWheelRewards table;
  const bool parsed = MetaSpinningWheelConfiguration::TryLoadingRewardsFromJsonString(text, table);
  if (!parsed && (!table.WheelRewards.empty() || !table.Propabilities.empty())) std::abort();
  engine::Random random(static_cast<std::int32_t>(size));
  const int index = MetaSpinningWheelConfiguration::RollRewardIndex(table, random);
  if (index < -1 || index >= static_cast<int>(table.WheelRewards.size())) std::abort();
  for (const auto& segment : table.WheelRewards) (void)segment.GetRewardValue();
  return 0;
}
