/*
 * Brings an older level list up to the current format in two passes. RunMigration first edits the
 * parsed JSON tree version by version, then reads it into objects and walks the same versions
 * again over those. List steps are looked up directly, while level steps travel through the event
 * dispatcher and come back in OnMigrateLevelJson and OnMigrateLevelObject, which consult the level
 * tables. The one step entered here rebuilds each level on the live board to count its objectives.
 */
#include "puzzle_engine/editor/level_migrations.h"

#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/board/grid.h"
#include "foundation/json/s_array.h"
#include "foundation/json/s_object.h"
#include "foundation/json/s_value.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/json_serialization.h"

namespace {
// Runs during static initialisation to register the feature type; the comma expression just gives
// the constant a value.
[[maybe_unused]] const bool registered = (BoardTypes::Register<LevelMigrations>(), true);

std::shared_ptr<Events> BoardDispatcher() { return Injector::Get<Events>(); }
}  // namespace

std::map<std::int32_t, LevelMigrations::ListJsonStep>& LevelMigrations::levelListJsonMigrations() {
  // Being local to the function, the table is built on first use, so static initialisers elsewhere
  // can add steps in any order.
  static std::map<std::int32_t, ListJsonStep> table;
  return table;
}
std::map<std::int32_t, LevelMigrations::LevelJsonStep>& LevelMigrations::levelJsonMigrations() {
  static std::map<std::int32_t, LevelJsonStep> table;
  return table;
}
std::map<std::int32_t, LevelMigrations::ListObjectStep>& LevelMigrations::levelListObjectMigrations() {
  static std::map<std::int32_t, ListObjectStep> table;
  return table;
}
std::map<std::int32_t, LevelMigrations::LevelObjectStep>& LevelMigrations::levelObjectMigrations() {
  static std::map<std::int32_t, LevelObjectStep> table{{1, &LevelMigrations::MigrateLevelToVersion2}};
  return table;
}

bool LevelMigrations::RunMigration(std::string_view text, std::shared_ptr<LevelList>& list) {
  std::unique_ptr<SObject> json;
  try {
    JsonTextReader reader(text);
    json = SObject::Load(reader);
  } catch (const engine::Exception&) {
    throw;
  } catch (const std::exception& e) {
    throw engine::FormatException(e.what());
  }
  const std::int32_t version = json->HasKey("formatVersion") ? json->GetInt("formatVersion", 1) : 1;
  // Version 2 or higher skips both passes; a list without the key counts as 1 and is migrated.
  if (version >= LevelList::FORMAT_VERSION) {
    list = LevelListHelper::ReadList(text);
    return false;
  }
  auto events = BoardDispatcher();

  for (std::int32_t v = version; v < LevelList::FORMAT_VERSION; ++v) {
    if (auto step = levelListJsonMigrations().find(v); step != levelListJsonMigrations().end()) step->second(*json);
    // Elements that are null or not objects are passed over, so a step can rely on getting an
    // object.
    if (JSONArray* levels = json->GetCollection("levels"))
      for (JSONNode* element : *levels)
        if (JSONObject* level = element ? element->AsDictionary() : nullptr; level && events)
          events->MigrateLevelJson(*level, v);
    json->Set("formatVersion", std::make_unique<SValue>(v + 1));
    engine::Log::Info("Json Migration ran for migration from " + std::to_string(v) + " to " + std::to_string(v + 1));
  }

  // The JSON pass has raised the number to 2 by now. Putting the starting version back, for
  // example 1, makes the list object show the version its object steps start from; the loop below
  // then raises it again, one step at a time.
  json->Set("formatVersion", std::make_unique<SValue>(version));
  list = LevelListHelper::ReadList(json->ToString(Formatting::None));
  std::erase(list->levels, nullptr);

  for (std::int32_t v = version; v < LevelList::FORMAT_VERSION; ++v) {
    if (auto step = levelListObjectMigrations().find(v); step != levelListObjectMigrations().end()) step->second(list);
    // Iterates over a copy of the vector, so a step that adds or removes levels in the list cannot
    // invalidate the loop.
    for (const auto& level : std::vector<std::shared_ptr<Level>>(list->levels))
      if (events) events->MigrateLevelObject(level, list, v);
    list->formatVersion = v + 1;
    engine::Log::Info("Object Migration ran for migration from " + std::to_string(v) + " to " + std::to_string(v + 1));
  }
  return true;
}

void LevelMigrations::OnMigrateLevelJson(JSONObject& level, std::int32_t fromVersion) {
  if (auto step = levelJsonMigrations().find(fromVersion); step != levelJsonMigrations().end())
    step->second(level, fromVersion);
}

void LevelMigrations::OnMigrateLevelObject(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>& list,
                                           std::int32_t fromVersion) {
  if (auto step = levelObjectMigrations().find(fromVersion); step != levelObjectMigrations().end())
    step->second(level, list);
}

// Needs the level builder, the round and the dispatcher in the board injector. The entities must
// stand on the board and the round be set up before the counting below, and the board still holds
// this level afterwards.
void LevelMigrations::MigrateLevelToVersion2(const std::shared_ptr<Level>& level, const std::shared_ptr<LevelList>&) {
  if (!level) return;
  auto builder = Injector::Get<ICellEntityCreator>();
  auto round = Injector::Get<Round>();
  auto events = Injector::Get<Events>();
  builder->CreateEntities(level);
  round->SetupRound();
  events->LevelInitialized();
  // A bare editor object, wired by hand with what is set here, lends its counting method; it is
  // not placed in a scene.
  LevelEditor counter;
  counter.events = events;
  counter.round = round;
  counter.grid = Injector::Get<Grid>();
  for (const auto& objective : level->objectives) {
    // Targets other than -1 were typed in by hand and stay as they are.
    if (!objective || objective->targetAmount != -1) continue;
    objective->autoAmount = true;  // the first format wrote an automatic amount as -1
    counter.UpdateObjectiveTargetAmount(objective);
  }
}
