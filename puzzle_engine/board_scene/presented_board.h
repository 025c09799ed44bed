#pragma once
// The board with its views: a level of the game's portrait size (7 by 8 visible cells,
// every cell a gem) loaded through the real asset loader and view factory, fitted into
// the rectangle kept for it, its gems falling in once the round starts. The developer
// switch --board shows this scene; the board benchmark draws it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/board_scene/board_art.h"

class Core;
class Level;

inline constexpr const char* kPresentedBoardScene = "Board";

// What a layer above adds to the presented board (the round's features, its level and
// set-up, its templates); every part may be absent.
struct PresentedBoardSetup {
  std::function<void()> bindFeatures;  // after the board's own bindings
  std::function<std::shared_ptr<Level>(std::int32_t width, std::int32_t height)> makeLevel;
  std::function<void()> beforeLevel;  // the core exists; the level is not built yet
  std::function<void()> afterStart;   // the round has started
  std::function<std::vector<BlueprintCollection::BlueprintKeyValue>()> collection;  // else the gem alone
  bool sceneFrame = true;  // the scene draws the board frame itself
};

class PresentedBoard : public engine::Copyable<PresentedBoard> {
 public:
  std::int32_t width = 7;
  std::int32_t height = 8;
  std::shared_ptr<const BoardArt> art;
  std::shared_ptr<const PresentedBoardSetup> setup;

  bool ready() const { return ready_; }
  void Start() override;
  void OnDestroy() override;

  // Lets every gem fall from above the board to its cell again (the intro, and the
  // benchmark's steady load).
  void DropGems(float secondsPerRow = 0.12f);
  // A level of that size whose every cell holds a gem of a colour.
  static std::shared_ptr<Level> FullLevel(std::int32_t width, std::int32_t height);

 private:
  engine::Coroutine Run();
  void PlaceCellBackgrounds();
  std::shared_ptr<Core> core_;
  bool ready_ = false;
};

// Registers the scene and the board's blueprints in the current world; the caller
// registers the "Engine" blueprint (Engine::RegisterBlueprint).
void RegisterPresentedBoardScene(std::int32_t width = 7, std::int32_t height = 8, PresentedBoardSetup setup = {});

GAME_TYPE_NAME(PresentedBoard, "PresentedBoard")
