#pragma once
// The moves counter beside the board: the board-only flow's display of the moves left and
// the target that pieces fly into; the editor's variant also edits the level's moves.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/presentation/board_view.h"

class MovesView : public IMovesView {
 public:
  // Injected.
  BoardView* boardView = nullptr;
  std::shared_ptr<Round> round;
  // Set in the scene.
  engine::Ref<engine::Label> movesValue;

  engine::Vector3 movesValuePosition;  // the label's place as the board camera sees it
  std::int32_t moves = -1;             // last shown; -1 so the first update writes

  void Awake() override;
  // The label's screen point (through its canvas's camera) as a world point of the board camera.
  void Init() override;
  // Tweens the node to the moves label; with destroyAfter it is destroyed on arrival.
  void FlyToMovesValue(const engine::Ref<engine::GameObject>& target, float duration, bool destroyAfter = true) override;
  // Writes the moves left when they changed.
  void FixedUpdate() override;

  GAME_INJECT(View, boardView, round)
};

class LevelEditorMovesView : public MovesView {
 public:
  // Set in the scene.
  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Label> movesMade;

  // Injected by Init instead (the editor scene makes it before the board injector exists).
  void Awake() override {}
  // Injects itself when needed, shows the level's moves in the field and registers it.
  void Init() override;
  // An integer text becomes the level's moves and the round's available moves.
  void UpdateMoves(const std::string& text);
  void FixedUpdate() override;

 private:
  engine::Subscription endEdit_;
};

GAME_TYPE_NAME(MovesView, "MovesView")
GAME_TYPE_NAME(LevelEditorMovesView, "LevelEditorMovesView")
