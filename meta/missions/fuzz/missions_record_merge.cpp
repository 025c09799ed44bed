// Arbitrary bytes as the stored "Missions" record, merged with the shipped configuration.
// Loading never throws: a record that does not read starts fresh. Whatever was stored, one
// configured mission per difficulty is on show and progress stays within its goal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/test_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "engine/runtime/log.h"
#include "foundation/persistence/versioned_data.h"
#include "meta/missions/missions_manager.h"

namespace {

const char* FallbackPool = R"({"prices": {"Easy": {"replace_coins": 1, "complete_gold": [[100, 2]]},
  "Medium": {"replace_coins": 2, "complete_gold": []}, "Hard": {"replace_coins": 3, "complete_gold": []}},
  "levels": [1, 3], "missions": [
  {"id": "gems_easy", "difficulty": "Easy", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 10},
  {"id": "rounds_easy", "difficulty": "Easy", "type": "MissionPlayRounds", "kind": "Play", "goal": 2},
  {"id": "rounds_medium", "difficulty": "Medium", "type": "MissionPlayRounds", "kind": "Play", "goal": 3},
  {"id": "gems_hard", "difficulty": "Hard", "type": "MissionExplodeGems", "kind": "ExplodeGems", "goal": 20}]})";

MissionsManagerConfigModel Pool() {
  try {
    return MissionsManagerConfigModel::Load();
  } catch (const std::exception&) {
    return MissionsManagerConfigModel::FromText(FallbackPool);  // run outside the source tree
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::TempDataRoot root;
  static engine::TestWorld world;
  static bool quiet = [] {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    engine::PlayerPrefs::ReopenInstance();
    return true;
  }();
  (void)quiet;
  static const MissionsManagerConfigModel pool = Pool();

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Half the inputs go in as the record's data inside a valid envelope, so the model
  // reader sees them too.
  const std::string stored = size % 2 ? VersionedData::Serialize(bytes, 1) : bytes;
  engine::PlayerPrefs::Instance().SetString("qmu_Missions", stored);

  MissionsManager manager;
  manager.InitializeWith(pool);
  const auto& active = manager.ActiveMissions();
  if (active.size() != 3) std::abort();
  for (const auto& [difficulty, mission] : active) {
    if (!mission->MissionConfigModel || mission->Difficulty() != difficulty) std::abort();
    manager.ProgressTracker().TrackProgress(mission->Type(), 1 << 30);
    if (mission->Count() > mission->Goal() || !mission->Completed()) std::abort();
  }
  (void)manager.Prices().GetRequiredGoldForCompleting(*active.begin()->second);
  (void)manager.CurrentSpecialGameMode();
  return 0;
}
