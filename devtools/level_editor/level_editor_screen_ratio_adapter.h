#pragma once
// Keeps the editor's layout for any window shape: when the screen's ratio differs from
// the one last seen (at first the canvas's reference ratio), the brush-group panel moves
// up by the height gained, the brush list grows by it, and once the round has a level the
// board is placed right of the brush panel.
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/presentation/board_view.h"

class LevelEditorScreenRatioAdapter : public View {
 public:
  Round* round = nullptr;
  // Set in the scene.
  engine::Ref<engine::RectTransform> brushGroupPanel;
  engine::Ref<engine::RectTransform> brushes;
  engine::Ref<BoardView> boardView;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  engine::Ref<engine::RectTransform> canvasRect;
  float ratio = 0.f;
  int placements = 0;  // board placements done

  void Start() override;
  void Update() override;

  GAME_INJECT(View, round)

 private:
  engine::Coroutine PlaceBoard();
};

GAME_TYPE_NAME(LevelEditorScreenRatioAdapter, "LevelEditorScreenRatioAdapter")
