// Feeds arbitrary text to the boost timing table's reader and asks it for every second of
// a round: the load ends normally or in one of its own errors (no JSON object, a value
// that is no object or no list of integers, an unknown kind name), and the lookups in a
// loaded table end normally or in the missing-scenario error; never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/specials/boosts/boost_spawn_timings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::LogStream::Instance().SetConsoleEnabled(false), true);
  (void)quiet;
  Injector::ResetForTests();
  auto config = Injector::Get<LevelConfigModel>();
  config->MetagameConfiguration = std::make_shared<GameConfigurationModel>(
      GameMode::Normal, std::make_shared<std::vector<BoostType>>(std::vector<BoostType>{BoostType::MysticBomb()}),
      IngameDiamondTypes::None, false, false);
  auto timings = Injector::Get<BoostSpawnTimings>();
  try {
    timings->InitializeFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const engine::SystemException&) {
    return 0;  // the reader's own errors
  }
  try {
    for (int second = 70; second >= -10; --second) (void)timings->GetBoostToSpawn(second);
  } catch (const engine::KeyNotFoundException&) {
  }
  (void)timings->GetSpawnTimings(BoostType::Lucky());
  return 0;
}
