// Feeds arbitrary text to the level list readers: LevelListHelper::Deserialize and, on a
// board whose dispatcher lists the level migrations, LevelMigrations::RunMigration (an
// old list builds each level on the board). Each must end normally or in one of the
// engine's own errors, never in a crash or a hang. A list that reads is written and read
// again, and from then on writing and reading change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/editor/level_migrations.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/views/view_factory.h"

#define FUZZ_MIGRATION_GAME(X) X(Gem, gem) X(Spawner, spawner) X(LevelMigrations, migrations)
GAME_FEATURE_LIST(FuzzMigrationGameFeatures, FUZZ_MIGRATION_GAME)
class FuzzMigrationGame : public LibraryEvents<FuzzMigrationGameFeatures> {};
GAME_TYPE_NAME(FuzzMigrationGame, "FuzzMigrationGame")

namespace {

void CheckStable(const LevelList& list) {
  LevelList again;
  again.formatVersion = LevelList::FORMAT_VERSION;
  again.levels = LevelListHelper::Deserialize(LevelListHelper::Serialize(list), false);
  const std::string first = LevelListHelper::Serialize(again);
  LevelList third;
  third.formatVersion = LevelList::FORMAT_VERSION;
  third.levels = LevelListHelper::Deserialize(first, false);
  if (LevelListHelper::Serialize(third) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::LogStream::Instance().SetConsoleEnabled(false);
    Injector::ResetForTests();
    BindBoardFeatures();
    Injector::Bind<ViewFactory, HeadlessViewFactory>();
    FuzzMigrationGame::BindAsEvents<FuzzMigrationGame>();
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    LevelList list;
    list.formatVersion = LevelList::FORMAT_VERSION;
    list.levels = LevelListHelper::Deserialize(text, (size & 1) != 0);
    CheckStable(list);
  } catch (const engine::Exception&) {
  }
  try {
    std::shared_ptr<LevelList> migrated;
    LevelMigrations::RunMigration(text, migrated);
    if (!migrated) std::abort();
    if (migrated->formatVersion == LevelList::FORMAT_VERSION) CheckStable(*migrated);
  } catch (const engine::Exception&) {
  }
  return 0;
}
