#pragma once
// The frame around the board, the fire-mode frame (only in rounds with fire mode), the
// dark overlay some effects lay over the board, and the board's shake, which moves the
// three together.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/tween/tween_handle.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"

class BoardBackgroundFrameFeature : public BoardBackgroundFrame {
 public:
  void OnUpdateBoardBackgrounds(IntVector2 size, const std::shared_ptr<Grid>& grid) override;
  void OnMagicFireModeStarted() override { SetActive(_magicFireBoardFrame, true); }
  void OnMagicFireModeEnded(float /*duration*/) override { SetActive(_magicFireBoardFrame, false); }
  // A running shake is completed first.
  void OnShakeBoard(float duration) override;
  void OnEnableFadedOutBackgroundOverlay(bool enable) override { SetActive(_fadeOutBoardOverlay, enable); }

  // Centres the object on the cells and sizes its sprite to the board plus the padding.
  static void ApplyBoardSizeChanges(engine::GameObject& object, IntVector2 size, engine::Vector2 padding);

  engine::Ref<engine::GameObject> FrameParent() const { return _boardFrameParentSceneNode; }
  engine::Ref<engine::GameObject> FireFrame() const { return _magicFireBoardFrame; }
  engine::Ref<engine::GameObject> Overlay() const { return _fadeOutBoardOverlay; }

 private:
  static void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
  }
  engine::Ref<engine::GameObject> Instantiate(const char* key, const char* name);

  engine::Ref<engine::GameObject> _boardFrameParentSceneNode;
  engine::Ref<engine::GameObject> _boardFrameView;
  engine::Ref<engine::GameObject> _magicFireBoardFrame;
  engine::Ref<engine::GameObject> _fadeOutBoardOverlay;
  engine::TweenHandle _shakeTweener;

  BoardView* _boardView = nullptr;
  MagicFiremodeSystem* _fireSystem = nullptr;
  GAME_INJECT(BoardBackgroundFrame, _boardView, _fireSystem)
};

GAME_TYPE_NAME(BoardBackgroundFrameFeature, "BoardBackgroundFrameFeature")
