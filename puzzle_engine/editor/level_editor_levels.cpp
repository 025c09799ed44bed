/*
 * Keeps the editor's level list and its current level, and saves, loads, shares or prints it as
 * code. List() builds the list on first use from the saved file, else the bundled levels, else one
 * new level. The board and the stored Level are separate states: SerializeCurrentLevel copies the
 * first into the second at currentLevelIndex, so that copy has to happen before the index changes.
 * The save location and the last edited level are kept in the player preferences. Failed saves and
 * shares end as alerts.
 */
#include "puzzle_engine/editor/level_editor_levels.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/enum_table.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "foundation/json/json.h"
#include "puzzle_engine/assets/configuration.h"
#include "puzzle_engine/clock/zururo_dore_file.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/level_editor_actions.h"
#include "puzzle_engine/editor/level_editor_objectives_list_view.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/cell_text.h"
#include "sdk/file_dialog/i_file_dialog.h"
#include "sdk/share/native_share_service.h"

namespace {

std::string MessageOf(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const engine::Exception*>(&e)) return ours->Message();
  return e.what();
}

// "Type: message", the failure's full text as the alert shows it.
std::string FullText(const std::exception& e) {
  if (const auto* ours = dynamic_cast<const engine::Exception*>(&e))
    return std::string(ours->TypeName()) + ": " + ours->Message();
  return std::string("std::exception: ") + e.what();
}

std::string Tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

}  // namespace

LevelEditorLevels::LevelEditorLevels() {
  if (const char* endpoint = std::getenv(kShareEndpointVariable)) shareEndpoint = endpoint;
}

void LevelEditorLevels::Resolve() {
  if (!grid && Injector::Has<Grid>()) grid = Injector::Get<Grid>();
  if (!events && Injector::Has<Events>()) events = Injector::Get<Events>();
}

void LevelEditorLevels::ShowAlert(const std::string& text) {
  if (alertView) alertView->Show(text);
  else engine::Log::Warning(text);
}

// ---- the list ----

const std::shared_ptr<LevelList>& LevelEditorLevels::List() {
  if (list_) return list_;
  // Set before it is filled, because AddNewLevel below comes back into List() through
  // InsertNewLevelIntoList; with list_ still null that call would start loading all over again.
  list_ = std::make_shared<LevelList>();
  list_->formatVersion = LevelList::FORMAT_VERSION;
  if (auto location = SaveLocation()) {
    try {
      list_->levels = LevelListHelper::Deserialize(engine::ReadAllText(*location), false);
      UpdateLocationInUI();
    } catch (const std::exception& e) {
      // The location is forgotten, so the next start does not try it again. The list is still
      // empty here, so the bundled levels are tried next.
      SetSaveLocation(std::nullopt);
      ShowAlert("Could not load levels (Error: " + MessageOf(e) + "). Loaded levels from bundled Resources.");
    }
  }
  if (list_->levels.empty()) {
    try {
      list_->levels = LevelListHelper::Open(false);
    } catch (const std::exception& e) {
      engine::Log::Warning("No bundled levels: " + MessageOf(e));
    }
    UpdateLocationInUI();
  }
  if (list_->levels.empty()) AddNewLevel();
  std::int32_t index = -1;
  const std::string last = LastEditedLevel();
  for (std::size_t i = 0; i < list_->levels.size(); ++i)
    if (list_->levels[i]->uniqueId == last) {
      index = static_cast<std::int32_t>(i);
      break;
    }
  // With no match the index is -1, which SetLevelIndex clamps to 0, the first level. Nothing is
  // serialized, because the board has not been filled from this list yet.
  SetLevelIndex(index, false);
  return list_;
}

std::shared_ptr<Level> LevelEditorLevels::CurrentLevel() {
  // List() comes first because building the list also sets currentLevelIndex.
  const auto& list = List();
  if (!list || currentLevelIndex < 0 || static_cast<std::size_t>(currentLevelIndex) >= list->levels.size()) return nullptr;
  return list->levels[static_cast<std::size_t>(currentLevelIndex)];
}

void LevelEditorLevels::SetCurrentLevel(const std::shared_ptr<Level>& level) {
  const auto& list = List();
  if (!list || currentLevelIndex < 0) return;
  while (list->levels.size() <= static_cast<std::size_t>(currentLevelIndex)) list->levels.push_back(nullptr);
  // The list has been padded with null entries up to this index, so code that walks the levels has
  // to expect nulls.
  list->levels[static_cast<std::size_t>(currentLevelIndex)] = level;
}

std::int32_t LevelEditorLevels::Count() {
  // While the list is being built it may be asked for before it holds anything.
  return list_ ? static_cast<std::int32_t>(list_->levels.size()) : static_cast<std::int32_t>(List()->levels.size());
}

std::vector<std::string> LevelEditorLevels::Ids() {
  std::vector<std::string> ids;
  for (const auto& level : List()->levels) ids.push_back(level ? level->id : std::string());
  return ids;
}

std::string LevelEditorLevels::LastEditedLevel() const { return engine::PlayerPrefs::Instance().GetString(LAST_EDITED_LEVEL); }

void LevelEditorLevels::SetLastEditedLevel(const std::string& uniqueId) {
  engine::PlayerPrefs::Instance().SetString(LAST_EDITED_LEVEL, uniqueId);
}

// ---- where the list is saved ----

std::optional<std::string> LevelEditorLevels::SaveLocation() {
  // A cached location wins; without one the preferences are asked on each call, and an empty
  // stored path counts as none.
  if (saveLocation_) return saveLocation_;
  auto& prefs = engine::PlayerPrefs::Instance();
  if (prefs.HasKey(LEVELS_SAVE_PATH)) {
    std::string stored = prefs.GetString(LEVELS_SAVE_PATH);
    if (!stored.empty()) saveLocation_ = std::move(stored);
  }
  return saveLocation_;
}

void LevelEditorLevels::SetSaveLocation(const std::optional<std::string>& location) {
  auto& prefs = engine::PlayerPrefs::Instance();
  // An empty path means the same as none. The member and the preference change together, and Save
  // then writes the preferences out, so the choice lasts beyond this run.
  if (!location || location->empty()) {
    saveLocation_.reset();
    prefs.DeleteKey(LEVELS_SAVE_PATH);
  } else {
    saveLocation_ = location;
    prefs.SetString(LEVELS_SAVE_PATH, *location);
  }
  prefs.Save();
  UpdateLocationInUI();
}

std::string LevelEditorLevels::SaveDir() {
  auto location = SaveLocation();
  return location ? engine::FolderOf(*location) : std::string();
}

void LevelEditorLevels::UpdateLocationInUI() {
  if (!levelEditorActions || !levelEditorActions->levelsLocation) return;
  std::string text = saveLocation_ ? *saveLocation_ : std::string("<Bundled>");
  const std::string dataFolder = engine::DataFolders::ApplicationDataPath() + "/";
  // Shortens paths inside the data folder: with folder "/data/" the path
  // "/data/Config/levels.json" shows as "Config/levels.json". Each pass removes one occurrence, so
  // the loop ends.
  for (std::size_t at; !dataFolder.empty() && (at = text.find(dataFolder)) != std::string::npos;)
    text.erase(at, dataFolder.size());
  levelEditorActions->levelsLocation->text = text;
}

// ---- list operations ----

void LevelEditorLevels::SetLevelIndex(std::int32_t index, bool serializePreviousLevel) {
  // Must run before the index changes: SerializeCurrentLevel writes the board into the level at
  // the old index.
  if (serializePreviousLevel && index != currentLevelIndex) SerializeCurrentLevel();
  // The upper bound is Count(), so an empty list still has a valid range, 0 to 0. An index one
  // past the end is possible and makes CurrentLevel answer null.
  currentLevelIndex = std::clamp(index, 0, Count());
  if (auto level = list_ && static_cast<std::size_t>(currentLevelIndex) < list_->levels.size()
                       ? list_->levels[static_cast<std::size_t>(currentLevelIndex)]
                       : nullptr)
    SetLastEditedLevel(level->uniqueId);
}

// Swaps the current level with the one delta away and follows it: index 2 with delta -1 swaps
// entries 2 and 1 and ends at 1. A target outside the list changes nothing and answers false.
bool LevelEditorLevels::MoveLevelInList(std::int32_t delta) {
  auto& levels = List()->levels;
  const std::int32_t target = currentLevelIndex + delta;
  if (target < 0 || target >= Count() || currentLevelIndex >= Count()) return false;
  std::swap(levels[static_cast<std::size_t>(currentLevelIndex)], levels[static_cast<std::size_t>(target)]);
  currentLevelIndex = target;
  return true;
}

// Deleting entry 1 of 4 makes the old entry 2 current; deleting entry 3 leaves 3 levels, so the
// index steps back to 2. When the only level goes, AddNewLevel inserts at min(0 + 1, 0) = 0, which
// equals the current index, so the deleted level's board is not written into the new one.
void LevelEditorLevels::DeleteCurrentLevel() {
  auto& levels = List()->levels;
  if (currentLevelIndex >= 0 && currentLevelIndex < Count())
    levels.erase(levels.begin() + currentLevelIndex);
  if (levels.empty()) AddNewLevel();
  if (currentLevelIndex >= Count()) currentLevelIndex = Count() - 1;
}

void LevelEditorLevels::AddNewLevel() {
  const std::int32_t index = std::min(currentLevelIndex + 1, Count());
  auto level = std::make_shared<Level>();
  level->moves = 30;
  level->active = true;
  // Numbered by position: with index 4 current the new level goes to 5 and is called "New Level
  // 6". Such names can repeat; List() finds the last edited level by uniqueId.
  level->id = "New Level " + std::to_string(index + 1);
  InsertNewLevelIntoList(level, index);
}

void LevelEditorLevels::DuplicateCurrentLevel() {
  auto source = CurrentLevel();
  if (!source) return;
  // Copies the stored level, not the live board, so call SerializeCurrentLevel first where recent
  // edits matter. uniqueId is not copied, because List() searches by it and would take the first
  // of two equal ones.
  auto copy = std::make_shared<Level>();
  copy->active = source->active;
  copy->moves = source->moves;
  copy->width = source->width;
  copy->height = source->height;
  copy->fields = source->fields;
  copy->items = source->items;
  copy->covers = source->covers;
  copy->globalSpawningConstraints = source->globalSpawningConstraints;  // the same constraint objects
  copy->id = source->id + " [copy]";
  for (const auto& objective : source->objectives) {
    if (!objective) continue;
    // New objects, since the automatic count writes targetAmount into them; shared ones would
    // change the source level as well.
    auto o = std::make_shared<Objective>();
    o->type = objective->type;
    o->targetAmount = objective->targetAmount;
    o->autoAmount = objective->autoAmount;
    o->color = objective->color;
    copy->objectives.push_back(o);
  }
  for (const auto& set : source->spawningSets) {
    if (!set) continue;
    auto s = std::make_shared<SpawningSet>();
    s->id = set->id;
    s->entries = set->entries;
    copy->spawningSets.push_back(s);
  }
  copy->tutorialSteps = source->tutorialSteps;
  // The members that clone themselves, carried over when set.
  copy->defaultBoardBackgroundPath = source->defaultBoardBackgroundPath;
  if (source->colorReplacer) copy->colorReplacer = source->colorReplacer->Clone();
  if (source->powerUpConfig) copy->powerUpConfig = source->powerUpConfig->Clone();
  if (source->features) copy->features = std::make_shared<Features>(*source->features);
  if (source->additionalConfig) copy->additionalConfig = source->additionalConfig;
  InsertNewLevelIntoList(copy, currentLevelIndex + 1);
}

void LevelEditorLevels::InsertNewLevelIntoList(const std::shared_ptr<Level>& level, std::int32_t index) {
  auto& levels = List()->levels;
  index = std::clamp(index, 0, static_cast<std::int32_t>(levels.size()));
  levels.insert(levels.begin() + index, level);
  // A level inserted right after the current one leaves the current index valid, so the board is
  // written into the level it belongs to before the switch. An insertion at or before the current
  // index would shift that level away.
  SetLevelIndex(index, true);
}

// ---- writing the board into a level ----

void LevelEditorLevels::SerializeCurrentLevel() {
  // Without the objectives view this stays empty, and SerializeLevel then reports each objective
  // of the level as not listed.
  std::vector<std::shared_ptr<Objective>> possible;
  if (objectivesListView) possible = objectivesListView->possibleObjectives;
  // Building the list may add a level; the board is written into the one current then.
  if (!list_) return;
  SerializeLevel(CurrentLevel(), possible);
}

// The smallest size, measured from the origin, that holds each entity: entities at (2, 0) and (0,
// 4) give 3 by 5. Empty rows and columns near the origin stay. The flying layer counts here though
// SerializeLevel does not write it. No grid or no entity gives 0 by 0.
IntVector2 LevelEditorLevels::OccupiedSize() const {
  IntVector2 size(0, 0);
  if (!grid) return size;
  for (const Layer layer : {Layer::Field, Layer::Item, Layer::Cover, Layer::Flying}) {
    const auto& matrix = grid->GetEntitiesForLayer(layer);
    if (!matrix.isSet()) continue;
    for (std::int32_t x = 0; x < matrix.size.x; ++x)
      for (std::int32_t y = 0; y < matrix.size.y; ++y)
        if (matrix(x, y)) {
          size.x = std::max(size.x, x + 1);
          size.y = std::max(size.y, y + 1);
        }
  }
  return size;
}

void LevelEditorLevels::SerializeLevel(const std::shared_ptr<Level>& level,
                                       const std::vector<std::shared_ptr<Objective>>& possible) {
  if (!level) return;
  Resolve();
  // Features go first, even when there is no grid. What a handler sets in the size or the three
  // layers is overwritten below if there is one.
  if (events) events->LevelEditorSerializeLevel(level);
  if (!grid) return;
  const IntVector2 size = OccupiedSize();
  level->width = size.x;
  level->height = size.y;
  level->covers = SerializeLayer(grid->covers(), size.x, size.y, events.get());
  level->items = SerializeLayer(grid->items(), size.x, size.y, events.get());
  level->fields = SerializeLayer(grid->fields(), size.x, size.y, events.get());
  for (const auto& objective : level->objectives) {
    if (!objective) continue;
    const bool listed = std::any_of(possible.begin(), possible.end(),
                                    [&](const auto& p) { return p && p->type == objective->type; });
    // Reported through the event rather than thrown, so the loop goes on and the objective stays
    // in the level.
    if (!listed && events)
      events->Exception(std::make_exception_ptr(engine::Exception(
          "Objective " + objective->ToString() + " not listed in possible Objectives, can not be included!")));
  }
}

std::string LevelEditorLevels::SerializeEntity(const std::shared_ptr<Entity>& entity, Events* events) {
  if (!entity) return "";
  std::string text;
  if (events && events->LevelEditorSerializeEntity(entity, text)) return text;
  // The underscore is left out only for short, unambiguous text: "A" and "3" give "A3", but "box"
  // and "3" give "box_3", and "A" with "1_2" gives "A_1_2". Code points are counted, not bytes, so
  // one non-ASCII character also counts as one.
  const bool joined = CellText::CodePointCount(entity->definition) == 1 &&
                      entity->configuration.find('_') == std::string::npos;
  return joined ? entity->definition + entity->configuration : entity->definition + "_" + entity->configuration;
}

std::vector<std::string> LevelEditorLevels::SerializeLayer(const EntityMatrix& layer, std::int32_t width,
                                                           std::int32_t height, Events* events) {
  std::vector<std::string> rows;
  // The highest y comes first: with height 3 the rows are y = 2, 1, 0.
  for (std::int32_t y = height - 1; y >= 0; --y) {
    std::string row;
    for (std::int32_t x = 0; x < width; ++x) {
      if (x > 0) row += "|";
      std::shared_ptr<Entity> entity;
      // Cells outside the matrix, or of an unset one, stay null and get ENTITY_STRING, so each row
      // has width cells.
      if (layer.isSet() && x < layer.size.x && y < layer.size.y) entity = layer(x, y);
      row += entity ? CellText::Centre(SerializeEntity(entity, events), 4) : std::string(ENTITY_STRING);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- saving and loading ----

void LevelEditorLevels::SaveLevelListAt(const LevelList& list, const std::string& path) {
  // Serialized before the disk is touched, so a failure here leaves the old file as it was.
  const std::string text = LevelListHelper::Serialize(list, true);
  if (const std::string folder = engine::FolderOf(path); !folder.empty()) engine::CreateDirectory(folder);
  ZururoDore::File::WriteAllText(path, text);
}

void LevelEditorLevels::SaveAt(const std::string& path) {
  SerializeCurrentLevel();
  SaveLevelListAt(*List(), path);
}

bool LevelEditorLevels::SaveAtLocation(bool fallbackAllowed) {
  if (auto location = SaveLocation()) {
    try {
      SaveAt(*location);
      return true;
    } catch (const std::exception& e) {
      ShowAlert("Could not save levels at Path " + *location + " (Error: " + MessageOf(e) +
                "). Please provide a valid path.");
      // Forgotten, so the next save does not fail on the same path again; control then falls
      // through to the default location, if allowed.
      SetSaveLocation(std::nullopt);
    }
  }
  // The default location is tried once: when it fails too, the save ends there.
  return fallbackAllowed && SaveAs();
}

bool LevelEditorLevels::Save() { return SaveAtLocation(true); }

// Asks for no path: a fixed file under the persistent data folder becomes the save location.
// Passing false ends the chain of SaveAs and SaveAtLocation, which would otherwise call each other
// for as long as writing fails.
bool LevelEditorLevels::SaveAs() {
  const std::string location = engine::DataFolders::PersistentDataPath() + "/Config/levels.json";
  engine::Log::Info("SaveTo: " + location);
  SetSaveLocation(location);
  return SaveAtLocation(false);
}

void LevelEditorLevels::LoadFrom() {
  if (!fileDialog) return;
  sdk::FileDialogRequest request;
  request.title = "Load Levels";
  request.startFolder = SaveDir();
  request.extension = "json";
  const auto paths = fileDialog->OpenFilePanel(request);
  if (paths.size() != 1 || paths[0].empty()) return;
  std::vector<std::shared_ptr<Level>> levels;
  try {
    levels = LevelListHelper::OpenFromFile(paths[0], false);
  } catch (const std::exception& e) {
    // The list and its location stay as they were.
    ShowAlert("Could not load levels from " + paths[0] + " (Error: " + MessageOf(e) + ").");
    return;
  }
  List()->levels = std::move(levels);
  SetSaveLocation(paths[0]);
  // Not serialized: the board still shows a level of the replaced list and would be written into a
  // loaded one.
  SetLevelIndex(0, false);
}

// ---- sharing ----

std::string LevelEditorLevels::EncodeStringForJson(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Apostrophe and angle brackets are escaped beyond what JSON demands. Taking an unsigned char
  // matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and pass as below
  // 0x20.
  const auto needsEscape = [](unsigned char c) { return c < 0x20 || c == '\'' || c == '<' || c == '>' || c == '"' || c == '\\'; };
  if (std::none_of(text.begin(), text.end(), [&](char c) { return needsEscape(static_cast<unsigned char>(c)); }))
    return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (needsEscape(c)) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

std::string LevelEditorLevels::ShareBody(const std::string& name, const std::string& content) {
  // The name is escaped like the content: a name with a quote or a backslash would
  // otherwise make the body invalid JSON.
  return "{\n" + Tabs(1) + "\"public\":false,\n" + Tabs(1) + "\"files\":{\n" + Tabs(2) + "\"" +
         EncodeStringForJson(name) + "\":{\n" + Tabs(3) + "\"content\":\"" + EncodeStringForJson(content) + "\"\n" +
         Tabs(2) + "}\n" + Tabs(1) + "}\n" + "}";
}

void LevelEditorLevels::Share() {
  if (shareEndpoint.empty()) {
    ShowAlert("Sharing is off: no snippet service is set (" + std::string(kShareEndpointVariable) + ").");
    return;
  }
  // rfind at position 0 tests the prefix, in lower case only. Over plain http the levels and the
  // token would travel unencrypted.
  if (shareEndpoint.rfind("https://", 0) != 0) {
    ShowAlert("Sharing needs an https address of the snippet service (" + std::string(kShareEndpointVariable) + ").");
    return;
  }
  if (!httpClient) {
    ShowAlert("Sharing is not available here.");
    return;
  }
  // Done after the checks, so a refused share leaves the level untouched.
  SerializeCurrentLevel();
  const std::string text = LevelListHelper::Serialize(*List(), true);
  auto location = SaveLocation();
  const std::string name = location ? std::filesystem::path(*location).filename().string() : "levels.json";
  // Trailing slashes are dropped because "/gists" brings its own.
  std::string endpoint = shareEndpoint;
  while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  try {
    auto request = engine::HttpRequest::Post(endpoint + "/gists", ShareBody(name, text), "application/json; charset=utf-8");
    request->SetRequestHeader("User-Agent", "LevelEditorClient");
    if (const char* token = std::getenv(kShareTokenVariable); token && *token)
      request->SetRequestHeader("Authorization", std::string("token ") + token);
    request->SetTimeout(shareTimeoutSeconds);
    // The callback holds this, so the object must still exist when the request completes; name is
    // captured by value because the local is gone by then.
    request->SetCompletedCallback([this, name](engine::HttpRequest& done) { OnShareDone(done, name); });
    // Stored before Send: if the callback ran inside Send, storing afterwards would bring back a
    // request that OnShareDone had already cleared.
    shareRequest_ = request;
    httpClient->Send(request);
  } catch (const std::exception& e) {
    shareRequest_.reset();
    ShowAlert(FullText(e));
  }
}

void LevelEditorLevels::OnShareDone(engine::HttpRequest& request, const std::string& name) {
  shareRequest_.reset();
  try {
    // A protocol error is let through, because the service did answer; the status check below then
    // reports its code and the start of its body.
    if (request.result() != engine::HttpResult::Success && request.result() != engine::HttpResult::ProtocolError)
      throw engine::IOException(request.timedOut() ? "The snippet service did not answer in time (" + request.error() + ")"
                                                   : "Could not reach the snippet service (" + request.error() + ")");
    if (request.responseCode() < 200 || request.responseCode() >= 300)
      throw engine::IOException("The snippet service answered " + std::to_string(request.responseCode()) + ": " +
                                request.body().substr(0, 300));
    const auto response = JSON::Deserialize<Response>(std::string_view(request.body()));
    if (response.html_url.empty()) throw engine::FormatException("The snippet service's answer holds no html_url");
    if (nativeShareService) nativeShareService->ShareUrl(response.html_url, response.html_url, "Sharing " + name);
  } catch (const std::exception& e) {
    ShowAlert(FullText(e));
  }
}

// ---- the board as code ----

std::string LevelEditorLevels::CodeOfBoard() {
  Resolve();
  const IntVector2 size = OccupiedSize();
  const auto layerCode = [&](const EntityMatrix& layer) -> std::string {
    // A layer with no entity becomes "null" instead of rows of filler cells.
    bool any = false;
    if (layer.isSet())
      for (std::int32_t x = 0; x < layer.size.x && !any; ++x)
        for (std::int32_t y = 0; y < layer.size.y && !any; ++y) any = layer(x, y) != nullptr;
    if (!any) return "null";
    std::string code = "new[]{\n";
    for (const auto& row : SerializeLayer(layer, size.x, size.y, events.get()))
      code += Tabs(5) + "\"" + row + "\",\n";
    return code + Tabs(4) + "}";
  };
  std::string objectives = "new[]{\n";
  // Objectives come from the stored level, while the size and layers come from the live board.
  if (auto level = CurrentLevel()) {
    bool first = true;
    for (const auto& o : level->objectives) {
      if (!o) continue;
      // The comma goes before each entry but the first, so skipped nulls leave no stray one.
      if (!first) objectives += ",\n";
      first = false;
      objectives += Tabs(5) + "new Objective{\n";
      objectives += Tabs(6) + "type = \"" + o->type + "\",\n";
      objectives += Tabs(6) + "targetAmount = " + std::to_string(o->targetAmount) + ",\n";
      objectives += Tabs(6) + "color = EntityColor." + engine::EnumToString(o->color) + "\n";
      objectives += Tabs(7) + "}";
    }
  }
  objectives += "}";
  // Stands in for the layers when there is no grid; layerCode turns it into "null".
  const EntityMatrix none;
  std::string code;
  code += Tabs(3) + "Level level = new Level\n";
  code += Tabs(3) + "{\n";
  code += Tabs(4) + "width = " + std::to_string(size.x) + ",\n";
  code += Tabs(4) + "height = " + std::to_string(size.y) + ",\n";
  code += Tabs(4) + "fields = " + layerCode(grid ? grid->fields() : none) + ",\n";
  code += Tabs(4) + "items = " + layerCode(grid ? grid->items() : none) + ",\n";
  code += Tabs(4) + "covers = " + layerCode(grid ? grid->covers() : none) + ",\n";
  code += Tabs(4) + "objectives = " + objectives + "\n";
  code += Tabs(3) + "};\n";
  return code;
}

void LevelEditorLevels::CopyCodeToClipboard() {
  const std::string code = CodeOfBoard();
  if (clipboard) clipboard->SetText(code);
}
