#pragma once
// The level editor's list of levels: where it comes from (a chosen file, else the bundled
// list), which level is current, the list operations, writing the painted board into the
// current level, Save / Save As / Load, sharing the list as a snippet and the board as
// code on the clipboard.
//
// The layer writer: one text per board row from the top down, the row's first `width`
// cells joined by "|", each cell's text centred in four characters (an empty cell four
// blanks). A feature's serialisation hook writes its own cell text; otherwise the cell is
// its definition and configuration, with "_" between them when the definition is longer
// than one character (or the configuration holds a "_"), so that every cell reads back
// as written.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/editor/level_list.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/model.h"

namespace engine {
class HttpClient;
class HttpRequest;
class IClipboard;
}  // namespace engine
namespace sdk {
class IFileDialog;
}
namespace Zintu::NativeShare {
class INativeShareService;
}
class AlertView;
class Configuration;
class LevelEditorActions;
class LevelEditorObjectivesListView;

class LevelEditorLevels : public Model {
 public:
  static constexpr const char* LAST_EDITED_LEVEL = "LAST_EDITOR_LEVEL";
  static constexpr const char* LEVELS_SAVE_PATH = "LEVELS_SAVE_PATH";
  static constexpr const char* ENTITY_STRING = "    ";
  // The snippet service's API address (https only; empty: sharing is off) and the
  // variable that may hold its token. Both come from the environment; the token is sent
  // as a header and nowhere else.
  static constexpr const char* kShareEndpointVariable = "GAME_LEVEL_SHARE_ENDPOINT";
  static constexpr const char* kShareTokenVariable = "GAME_LEVEL_SHARE_TOKEN";

  // The one field read from the snippet service's answer.
  struct Response {
    std::string html_url;
    static void Describe(JsonFields<Response>& f) { f.Field("html_url", &Response::html_url); }
  };

  // Injected (the board services are taken from the board injector when unset).
  std::shared_ptr<Configuration> config;
  std::shared_ptr<Grid> grid;
  std::shared_ptr<Events> events;
  engine::Ref<LevelEditorObjectivesListView> objectivesListView;
  engine::Ref<AlertView> alertView;
  engine::Ref<LevelEditorActions> levelEditorActions;
  std::shared_ptr<Zintu::NativeShare::INativeShareService> nativeShareService;
  std::shared_ptr<engine::HttpClient> httpClient;
  std::shared_ptr<engine::IClipboard> clipboard;
  std::shared_ptr<sdk::IFileDialog> fileDialog;

  // Own.
  std::int32_t currentLevelIndex = 0;  // Count() means no current level
  std::string shareEndpoint;           // from kShareEndpointVariable when made
  double shareTimeoutSeconds = 20;

  LevelEditorLevels();

  // Built on first use: the saved file, else the bundled list, else one new level.
  const std::shared_ptr<LevelList>& List();
  std::shared_ptr<Level> CurrentLevel();
  void SetCurrentLevel(const std::shared_ptr<Level>& level);
  std::int32_t Count();
  std::vector<std::string> Ids();
  std::string LastEditedLevel() const;
  void SetLastEditedLevel(const std::string& uniqueId);

  // The preference, else none (this build never runs inside an authoring tool).
  std::optional<std::string> SaveLocation();
  void SetSaveLocation(const std::optional<std::string>& location);
  std::string SaveDir();
  void UpdateLocationInUI();

  void SetLevelIndex(std::int32_t index, bool serializePreviousLevel);
  bool MoveLevelInList(std::int32_t delta);
  void DeleteCurrentLevel();
  void AddNewLevel();
  void DuplicateCurrentLevel();
  void InsertNewLevelIntoList(const std::shared_ptr<Level>& level, std::int32_t index);

  void SerializeCurrentLevel();
  void SerializeLevel(const std::shared_ptr<Level>& level, const std::vector<std::shared_ptr<Objective>>& possible);
  // 1 + the largest x (y) holding an entity on any of the four layers; 0 for none.
  IntVector2 OccupiedSize() const;

  // False when nothing could be written (the alert says why).
  bool Save();
  bool SaveAs();
  // Throws what the write threw.
  void SaveAt(const std::string& path);
  static void SaveLevelListAt(const LevelList& list, const std::string& path);
  void LoadFrom();
  // Starts the upload; the answer arrives through the HTTP client's polling. The request
  // in flight, if any.
  void Share();
  const std::shared_ptr<engine::HttpRequest>& shareRequest() const { return shareRequest_; }
  void CopyCodeToClipboard();
  // The board as code (what CopyCodeToClipboard puts on the clipboard).
  std::string CodeOfBoard();

  static std::string EncodeStringForJson(const std::string& text);
  // The share request's body, with its exact tab layout.
  static std::string ShareBody(const std::string& name, const std::string& content);

  static std::vector<std::string> SerializeLayer(const EntityMatrix& layer, std::int32_t width, std::int32_t height,
                                                 Events* events = nullptr);
  // The cell text of one entity without the centring.
  static std::string SerializeEntity(const std::shared_ptr<Entity>& entity, Events* events = nullptr);

 private:
  void Resolve();
  void ShowAlert(const std::string& text);
  bool SaveAtLocation(bool fallbackAllowed);
  void OnShareDone(engine::HttpRequest& request, const std::string& name);

  std::shared_ptr<LevelList> list_;
  std::optional<std::string> saveLocation_;
  bool saveLocationRead_ = false;
  std::shared_ptr<engine::HttpRequest> shareRequest_;
};

GAME_TYPE_NAME(LevelEditorLevels, "LevelEditorLevels")
GAME_TYPE_NAME(LevelEditorLevels::Response, "LevelEditorLevels.Response")
