/*
 * Reads a level list, migrates it on a board set up for this one run, and saves the result when
 * there was something to migrate. The bindings come first because the migration works through the
 * injector. Each return follows a reset of the injector, so the caller must bind its own board
 * again afterwards.
 */
#include "puzzle_engine/features/migration_tool/level_migration_tool.h"

#include "engine/platform/file_io.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/level_editor_levels.h"
#include "puzzle_engine/editor/level_migrations.h"
#include "puzzle_engine/features/framework/library_events.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/level_loading/spawner_feature.h"
#include "puzzle_engine/views/view_factory.h"

#define MIGRATION_GAME(X) X(Gem, gem) X(Spawner, spawner) X(LevelMigrations, migrations)
GAME_FEATURE_LIST(MigrationGameFeatures, MIGRATION_GAME)
class MigrationGame : public LibraryEvents<MigrationGameFeatures> {};
GAME_TYPE_NAME(MigrationGame, "MigrationGame")

LevelMigrationResult RunLevelMigrationTool(const std::string& in, const std::string& out) {
  try {
    const std::string text = engine::ReadAllText(in);
    Injector::ResetForTests();  // a board of its own
    BindBoardFeatures();
    Injector::Bind<ViewFactory, HeadlessViewFactory>();
    MigrationGame::BindAsEvents<MigrationGame>();
    // The migration's cell entity creator is the injector's own InitLevel, shared rather than a
    // second instance.
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    std::shared_ptr<LevelList> list;
    const bool migrated = LevelMigrations::RunMigration(text, list);
    // The list is held by its own shared pointer, so it can still be saved after the board is
    // gone.
    Injector::ResetForTests();
    if (!migrated) return {0, in + " is already format " + std::to_string(LevelList::FORMAT_VERSION) + ": nothing written"};
    LevelEditorLevels::SaveLevelListAt(*list, out);
    return {0, "Migrated " + std::to_string(list->levels.size()) + " levels to " + out};
  } catch (const engine::Exception& e) {
    // An error may have come before the reset above, so it is repeated here.
    Injector::ResetForTests();
    return {1, "Could not migrate " + in + ": " + e.Message()};
  } catch (const std::exception& e) {
    Injector::ResetForTests();
    return {1, "Could not migrate " + in + ": " + e.what()};
  }
}
