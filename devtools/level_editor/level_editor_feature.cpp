/*
 * Switches one board between editing a level and playing it, and keeps the level list, dropdown
 * and buttons in step. OnCreated connects the buttons, and Init loads the assets and enters edit
 * mode. SwitchEditMode is the hub: entering edit mode removes the running Core and rebuilds the
 * board, while entering play saves the levels to a temporary file that PlayRoutine reads back and
 * starts. A win, a loss or an exception during play leads back to editing one frame later.
 * `inEditMode` is the state the handlers and routines check.
 */
#include "devtools/level_editor/level_editor_feature.h"

#include <algorithm>
#include <optional>

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folders.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui_events/event_system.h"
#include "puzzle_engine/assets/asset_loader.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/core/core.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/events_extensions.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/kernel/update_manager.h"
#include "puzzle_engine/util/coroutine_extensions.h"

namespace {
// Registers the feature with the injector before main runs; the comma expression only turns the
// call into a value that can initialise a constant.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<LevelEditorFeature>(), true);

// An exception_ptr can only be read by rethrowing it. Engine exceptions are caught first so that
// their own Message is used; a null pointer or a thrown value of another type gives "Unknown
// error".
std::string MessageOf(std::exception_ptr exception) {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const engine::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "Unknown error";
}

const engine::Color kDeleteArmed = engine::Color(1.f, 0.f, 0.f, 1.f);

}  // namespace

std::string LevelEditorFeature::LEVELS_TMP_PATH() {
  return engine::DataFolders::PersistentDataPath() + "/levels.json.tmp";
}

void LevelEditorFeature::OnCreated() {
  // The presence of the injected actions decides whether this is the editor scene. Without them
  // nothing is connected, and the handlers for a won or lost level return false.
  runningInEditorScene_ = levelEditorActions != nullptr;
  if (!runningInEditorScene_) return;
  LevelEditorActions& a = *levelEditorActions;
  // A scene may leave out buttons; those are skipped.
  const auto click = [](const engine::Ref<engine::Button>& button, auto&& action) {
    if (button) button->onClick.AddPersistentListener(action);
  };
  click(a.editButton, [this] { SwitchEditMode(true); });
  click(a.playButton, [this] { SwitchEditMode(false); });
  click(a.saveButton, [this] { Save(); });
  click(a.saveAsButton, [this] { SaveAs(); });
  click(a.shareButton, [this] { Share(); });
  click(a.loadFromButton, [this] { LoadFrom(); });
  click(a.newLevelButton, [this] { AddNewLevel(); });
  click(a.duplicateLevelButton, [this] { DuplicateLevel(); });
  click(a.deleteLvlButton, [this] { DeleteCurrentLevel(); });
  // Clamped at the ends: on level 0 this gives max(0, -1) = 0, and SetLevel returns early because
  // the index is unchanged. With 5 levels the next button does the same at index 4.
  click(a.previousLevelButton, [this] { SetLevel(std::max(0, levels->currentLevelIndex - 1)); });
  click(a.nextLevelButton, [this] { SetLevel(std::min(levels->Count() - 1, levels->currentLevelIndex + 1)); });
  click(a.copyCodeToClipboardButton, [this] { levels->CopyCodeToClipboard(); });
  if (a.levelDropdown) a.levelDropdown->onValueChanged.AddPersistentListener([this](int index) { SetLevel(index); });
  if (a.inputField)
    a.inputField->onEndEdit.AddPersistentListener([this](const std::string& text) { UpdateLevelId(text); });
  if (a.activeToggle)
    a.activeToggle->onValueChanged.AddPersistentListener([this](bool on) { SwitchActiveToggleOfCurrentLevel(on); });
  a.moveLevel = [this](std::int32_t delta) { MoveLevel(delta); };
  a.OnLevelEditorClick = [this](IntVector2 cell) { OnClick(cell); };
  if (a.undoRedoPanel) a.undoRedoPanel->SetActive(false);
  if (user) user->state = std::make_shared<User::State>();
}

// ---- start-up and modes ----

void LevelEditorFeature::Init() {
  Resolve();
  // Off only for the start-up; SwitchEditMode sets it afterwards, on in play and off while
  // editing.
  AssetLoader::logWarningWhenLoadingSync = false;
  CoroutineExtensions::StartCoroutine(InitRoutine());
}

engine::Coroutine LevelEditorFeature::InitRoutine() {
  auto preload = events->PreloadAssetBundles(nullptr);
  // The brushes and the first board come after the preload, so the bundles are there when they are
  // set up.
  if (preload) co_yield preload;
  if (brushes) brushes->Init();
  SwitchEditMode(true);
  UpdateLevelDropdown();
}

// Looked up on first use and kept; null as long as there is no Engine.
EventStreamInputModule* LevelEditorFeature::EventStreamModule() {
  if (!eventStreamModule_ && Engine::instance)
    eventStreamModule_ = Engine::instance->gameObject().GetComponent<EventStreamInputModule>();
  return eventStreamModule_.Get();
}

// Unlike the lookup above, this adds the module when the Engine object has none, so editing has
// mouse and keyboard input.
engine::StandaloneInputModule* LevelEditorFeature::StandaloneModule() {
  if (!standaloneModule_ && Engine::instance) {
    standaloneModule_ = Engine::instance->gameObject().GetComponent<engine::StandaloneInputModule>();
    if (!standaloneModule_) standaloneModule_ = Engine::instance->gameObject().AddComponent<engine::StandaloneInputModule>();
  }
  return standaloneModule_.Get();
}

void LevelEditorFeature::SwitchEditMode(bool edit) {
  Resolve();
  // During a playback a request for edit mode is turned into play mode, and the save to the
  // temporary file is skipped as well.
  inEditMode = edit && !Engine::isPlayback();
  if (inEditMode) {
    // Takes the Core off the update list while `core` still keeps it alive, then drops it from the
    // injector. A PlayRoutine still waiting for its board notices the missing Core and stops.
    if (Injector::Has<Core>()) {
      auto core = Injector::Get<Core>();
      UpdateManager::RemoveUpdatable(core.get());
      Injector::Remove<Core>();
    }
    if (round) round->playing = false;
    // The two input modules swap roles: the event stream's is shut down and detached from the
    // Engine before the standalone one takes over.
    if (auto* module = EventStreamModule()) {
      module->DeactivateModule();
      module->SetEnabled(false);
    }
    if (Engine::instance) Engine::instance->inputModule = {};
    if (auto* standalone = StandaloneModule()) standalone->SetEnabled(true);
    // The features may not exist yet on an early call, so the event is sent only once they are
    // ready.
    if (EventsExtensions::AreFeaturesReady(*events)) events->EnableColorAssignment(false);
    CoroutineExtensions::StartCoroutine(EditRoutine());
  } else {
    bool saved = true;
    if (levels->CurrentLevel() && !Engine::isPlayback()) {
      try {
        SaveToTmp();
      } catch (const std::exception& e) {
        saved = false;
        const auto* ours = dynamic_cast<const engine::Exception*>(&e);
        ReturnToEditMode("Could not start play mode: " + (ours ? ours->Message() : std::string(e.what())));
      }
    }
    // ReturnToEditMode has already called SwitchEditMode(true) and set up the edit state in full.
    // Going on would turn the standalone input off again and start play on top of it.
    if (!saved) return;
    if (EventsExtensions::AreFeaturesReady(*events)) events->EnableColorAssignment(true);
    // Uses the stored reference and not StandaloneModule(), which would create a module just to
    // disable it.
    if (auto* standalone = standaloneModule_.Get()) standalone->SetEnabled(false);
    if (Engine::instance)
      Engine::instance->StartCoroutine(PlayRoutine());
    else
      CoroutineExtensions::StartCoroutine(PlayRoutine());
  }
  if (levelEditorActions) levelEditorActions->UpdateVisibility(inEditMode);
  AssetLoader::logWarningWhenLoadingSync = !inEditMode;
}

// The UI is set up only when the board's initialisation is done. With no current level the board
// stays as it is.
engine::Coroutine LevelEditorFeature::EditRoutine() {
  auto level = levels->CurrentLevel();
  if (!level) co_return;
  auto init = initLevel->Initialize(level, -1, false);
  co_yield init;
  initLevel->InitUI();
}

void LevelEditorFeature::SaveToTmp() { levels->SaveAt(LEVELS_TMP_PATH()); }

namespace {

// The level of the temporary file at the index, or why there is none.
std::shared_ptr<Level> ReadBack(std::int32_t index, std::string& why) {
  // Failures come back as text in `why` instead of as exceptions, so PlayRoutine can show them and
  // return to editing.
  std::vector<std::shared_ptr<Level>> list;
  try {
    list = LevelListHelper::OpenFromFile(LevelEditorFeature::LEVELS_TMP_PATH(), false);
  } catch (const engine::Exception& e) {
    why = "Could not read back " + LevelEditorFeature::LEVELS_TMP_PATH() + ": " + e.Message();
    return nullptr;
  } catch (const std::exception& e) {
    why = "Could not read back " + LevelEditorFeature::LEVELS_TMP_PATH() + ": " + e.what();
    return nullptr;
  }
  // With 3 levels the indices 0 to 2 pass; -1, 3 and an empty entry do not.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)]) {
    why = "No level " + std::to_string(index) + " in " + LevelEditorFeature::LEVELS_TMP_PATH();
    return nullptr;
  }
  auto level = list[static_cast<std::size_t>(index)];
  // A level exactly as large as the grid's maximum still fits; one more column or row is refused
  // before the board is touched.
  if (level->width > Grid::maxSize.x || level->height > Grid::maxSize.y) {
    why = "The level is " + std::to_string(level->width) + " x " + std::to_string(level->height) +
          " cells, larger than the board's " + std::to_string(Grid::maxSize.x) + " x " +
          std::to_string(Grid::maxSize.y);
    return nullptr;
  }
  return level;
}

}  // namespace

engine::Coroutine LevelEditorFeature::PlayRoutine() {
  if (auto* module = EventStreamModule()) {
    // Leaves one frame between switching off the standalone module in SwitchEditMode and handing
    // input to this one.
    co_yield nullptr;
    if (Engine::instance) Engine::instance->inputModule = engine::Ref<engine::Component>(module);
    module->SetEnabled(true);
    if (auto* system = engine::EventSystem::current()) system->sendNavigationEvents = true;
  }
  // The new stream answers with the level index to play, which may differ from the one passed in,
  // and the reading below follows it.
  if (Engine::instance) levels->currentLevelIndex = Engine::instance->CreateNewStream(levels->currentLevelIndex);
  ++playStreams;
  std::string why;
  auto level = ReadBack(levels->currentLevelIndex, why);
  if (!level) {
    ReturnToEditMode(why);
    co_return;
  }
  // The copy read from the file takes the place of the current level in the list, so play runs on
  // exactly what was written.
  levels->SetCurrentLevel(level);
  auto core = Injector::Get<Core>();
  auto init = initLevel->Initialize(level, -1, false);
  co_yield init;
  // A feature's failure may have sent the editor back meanwhile.
  if (inEditMode || !Injector::Has<Core>() || Injector::Get<Core>() != core) co_return;
  core->StartLevel();
  // The editor is this board's game flow: the round takes play once it has started.
  if (round) round->playing = true;
}

// Without an alert view the text goes to the log, so a message is not lost on a headless board.
void LevelEditorFeature::ShowAlert(const std::string& text) {
  if (alertView)
    alertView->Show(text);
  else
    engine::Log::Warning(text);
}

void LevelEditorFeature::ReturnToEditMode(const std::string& message) {
  ShowAlert(message);
  // A replay would only start over in play mode: it ends with the alert.
  if (!Engine::isPlayback()) SwitchEditMode(true);
}

void LevelEditorFeature::ReturnToEditModeAfterFrame(const std::string& message) {
  ShowAlert(message);
  // Called from inside the board's frame: the Core stops at once, the board is rebuilt
  // once that frame is over.
  if (Injector::Has<Core>()) UpdateManager::RemoveUpdatable(Injector::Get<Core>().get());
  // Several failures can arrive in one frame. Each shows its alert, but only the first schedules
  // the return, so the board is rebuilt once.
  if (returnPending_) return;
  returnPending_ = true;
  CoroutineExtensions::StartCoroutine(ReturnRoutine());
}

engine::Coroutine LevelEditorFeature::ReturnRoutine() {
  co_yield nullptr;
  // Cleared before the switch, so a failure during the rebuild can schedule another return.
  returnPending_ = false;
  if (!Engine::isPlayback()) SwitchEditMode(true);
}

// ---- the level list ----

void LevelEditorFeature::SetDeletePicture(bool red) {
  // The flag is set before the early return, so the two-press deletion also works in a scene
  // without the button.
  deletePending_ = red;
  if (!levelEditorActions || !levelEditorActions->deleteLvlButton) return;
  if (auto image = levelEditorActions->deleteLvlButton->gameObject().GetComponent<engine::Image>())
    image->color = red ? kDeleteArmed : engine::Color::white();
}

// Selecting the current level again does nothing unless `force` is set. Callers that changed the
// list itself force it, because the same index may then stand for another level. A selection made
// during play also ends it.
void LevelEditorFeature::SetLevel(std::int32_t index, bool force) {
  if (!force && index == levels->currentLevelIndex) return;
  levels->SetLevelIndex(index, inEditMode);
  UpdateLevelDropdown();
  SwitchEditMode(true);
  // Set without notification, otherwise the toggle's listener would treat a mere change of level
  // as the user's input.
  if (levelEditorActions && levelEditorActions->activeToggle)
    if (auto level = levels->CurrentLevel()) levelEditorActions->activeToggle->SetIsOnWithoutNotify(level->active);
  SetDeletePicture(false);
}

void LevelEditorFeature::MoveLevel(std::int32_t delta) {
  // The board shows the same level as before, so only the dropdown's order is refreshed.
  if (levels->MoveLevelInList(delta)) UpdateLevelDropdown();
}

void LevelEditorFeature::DeleteCurrentLevel() {
  // The first press only arms the button and colours it red; the second deletes. Changing to
  // another level in between disarms it.
  if (!deletePending_) {
    SetDeletePicture(true);
    return;
  }
  levels->DeleteCurrentLevel();
  SetLevel(levels->currentLevelIndex, true);
  SetDeletePicture(false);
}

void LevelEditorFeature::SwitchActiveToggleOfCurrentLevel(bool active) {
  if (auto level = levels->CurrentLevel()) level->active = active;
}

// Trims white space at both ends: in "  lvl 7 " the first kept character is at 2 and the last at
// 6, so 5 characters remain, "lvl 7". Text of nothing but white space gives an empty id.
void LevelEditorFeature::UpdateLevelId(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  if (auto level = levels->CurrentLevel())
    level->id = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  UpdateLevelDropdown();
}

void LevelEditorFeature::AddNewLevel() {
  levels->AddNewLevel();
  SetLevel(levels->currentLevelIndex, true);
}

void LevelEditorFeature::DuplicateLevel() {
  levels->DuplicateCurrentLevel();
  SetLevel(levels->currentLevelIndex, true);
}

void LevelEditorFeature::InitialiseBoard() { CoroutineExtensions::StartCoroutine(SaveRoutine()); }

// Rebuilds the board from the current level as EditRoutine does, but leaves the UI as it is.
engine::Coroutine LevelEditorFeature::SaveRoutine() {
  auto level = levels->CurrentLevel();
  if (!level) co_return;
  auto init = initLevel->Initialize(level, -1, false);
  co_yield init;
}

void LevelEditorFeature::Save() {
  levels->Save();
  InitialiseBoard();
}

void LevelEditorFeature::SaveAs() {
  levels->SaveAs();
  InitialiseBoard();
}

void LevelEditorFeature::LoadFrom() {
  levels->LoadFrom();
  // Forced, because index 0 may already be selected while the list behind it is new.
  SetLevel(0, true);
}

void LevelEditorFeature::Share() { levels->Share(); }

void LevelEditorFeature::UpdateLevelDropdown() {
  if (levelEditorActions) levelEditorActions->UpdateLevelDropdown(levels->Ids(), levels->currentLevelIndex);
}

void LevelEditorFeature::OnClick(IntVector2 cell) {
  Resolve();
  if (!inEditMode || !grid) return;
  // Cells run from 0 to size - 1: on a grid 9 wide, x = 8 counts and x = 9 is ignored.
  if (cell.x < 0 || cell.y < 0 || cell.x >= grid->size.x || cell.y >= grid->size.y) return;
  // Every entity on the cell gets the tap, so each feature can react to its own kind.
  for (const auto& entity : grid->GetEntitiesAtPosition(cell))
    if (entity) events->LevelEditorTapEntity(entity);
}

// ---- dispatcher handlers ----

bool LevelEditorFeature::OnLevelWon() {
  // The answer tells the dispatcher whether the editor took the event: true only in the editor
  // scene, where winning leads back to editing.
  if (!runningInEditorScene_) return false;
  ReturnToEditModeAfterFrame("Level won!");
  return true;
}

bool LevelEditorFeature::OnLevelLost() {
  if (!runningInEditorScene_) return false;
  ReturnToEditModeAfterFrame("You lost!");
  return true;
}

// Running out of moves counts as a loss straight away, with the same message.
bool LevelEditorFeature::OnOutOfMoves() { return OnLevelLost(); }

void LevelEditorFeature::OnInitField(const std::shared_ptr<Entity>& e) {
  Resolve();
  // Passed on to the features' editor handlers only while editing, so a board built for play gets
  // no editor set-up. Items and covers follow the same rule.
  if (inEditMode) events->LevelEditorInitField(e);
}

void LevelEditorFeature::OnInitItem(const std::shared_ptr<Entity>& e) {
  Resolve();
  if (inEditMode) events->LevelEditorInitItem(e);
}

void LevelEditorFeature::OnInitCover(const std::shared_ptr<Entity>& e) {
  Resolve();
  if (inEditMode) events->LevelEditorInitCover(e);
}

void LevelEditorFeature::OnLevelInitialized() {
  if (!runningInEditorScene_) return;
  Resolve();
  UpdateAutoAmountObjectives();
  if (spawningSetsView) spawningSetsView->UpdateDropdown();
  InitAdditionalConfigViews();
  events->LevelEditorLevelInitialized();
  // The spawning sets belong to the round's level, so nothing is announced before there is one.
  if (round && round->currentLevel) events->LevelEditorSpawningSetsChanged(round->currentLevel->spawningSets);
}

// Painting can change what is on the board, so the objectives with automatic amounts are worked
// out again.
void LevelEditorFeature::OnLevelEditorPainted(IntVector2) { UpdateAutoAmountObjectives(); }

void LevelEditorFeature::OnException(std::exception_ptr exception) {
  if (!runningInEditorScene_) return;
  // While editing there is no play to leave, so the alert is enough. In play the failure may come
  // from inside the board's frame, so the return waits until that frame is over.
  if (inEditMode)
    ShowAlert(MessageOf(exception));
  else
    ReturnToEditModeAfterFrame(MessageOf(exception));
}

bool LevelEditorFeature::OnLevelEditorSerializeEntity(const std::shared_ptr<Entity>&, std::string&) {
  // The editor comes first in its dispatcher, where the first answer wins: answering here
  // would take every cell from the features' own writers (a spawner's id and direction)
  // and drop the "_" of longer definitions. The layer writer's own text is definition and
  // configuration.
  return false;
}
