#pragma once
// The team-battle intro that stands in the round scene: the two team scores slide in from
// the sides, the versus sign drops in, the star burst plays, and the sides slide out.
#include <cstdint>

#include "engine/core/coroutine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "puzzle_engine/board/grid.h"
#include "engine/core/reference_visitor.h"
#include "puzzle_engine/kernel/view.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/presentation/sprite_anim.h"

class TeamBattleIntro : public engine::Copyable<TeamBattleIntro, View> {
 public:
  static constexpr float SlideDuration = 0.25f;
  // The star burst gets its own length and this much more before the intro goes on
  // without it: a set that never completes must not hold up the round.
  static constexpr float StarsGraceSeconds = 1.f;

  engine::Ref<engine::Image> _blueside;
  engine::Ref<engine::Image> _redside;
  engine::Ref<engine::Image> _versus;
  engine::Ref<engine::Label> _blueScoreText;
  engine::Ref<engine::Label> _redScoreText;
  engine::Ref<SpriteAnim> _starsAnimation;
  engine::Ref<engine::Image> _starsImage;
  engine::Ref<engine::Canvas> _canvas;

  engine::RoutinePtr Run(std::int32_t blueScore, std::int32_t redScore);
  // The canvas and the object together.
  void SetActive(bool active);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_blueside", _blueside);
    visit("_redside", _redside);
    visit("_versus", _versus);
    visit("_blueScoreText", _blueScoreText);
    visit("_redScoreText", _redScoreText);
    visit("_starsAnimation", _starsAnimation);
    visit("_starsImage", _starsImage);
    visit("_canvas", _canvas);
  }

 private:
  engine::Coroutine Sequence(std::int32_t blueScore, std::int32_t redScore);

  BoardView* _boardView = nullptr;
  std::shared_ptr<Grid> _grid;
  GAME_INJECT(View, _boardView, _grid)
};

GAME_TYPE_NAME(TeamBattleIntro, "TeamBattleIntro")
