/*
 * Runs the team-battle intro as one coroutine of four awaited stages: sides in, versus sign,
 * stars, sides out. Run shares that coroutine with the caller, who shows and hides the object
 * through SetActive. The board-sized rectangle is the common measure, since its width sets how far
 * the sides travel both ways.
 */
#include "round/intro/team_battle_intro.h"

#include <memory>

#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"
#include "engine/tween/tweens.h"
#include "engine/ui_tween/ui_tweens.h"
#include "shell/helpers/text_utils.h"

void TeamBattleIntro::SetActive(bool active) {
  if (_canvas) _canvas->SetEnabled(active);
  gameObject().SetActive(active);
}

engine::RoutinePtr TeamBattleIntro::Run(std::int32_t blueScore, std::int32_t redScore) {
  return Sequence(blueScore, redScore).Share();
}

engine::Coroutine TeamBattleIntro::Sequence(std::int32_t blueScore, std::int32_t redScore) {
  auto& rect = *GetComponent<engine::RectTransform>();
  if (_boardView && _canvas) _boardView->ScaleRectTransformToFullBoard(rect, *_canvas);
  TextUtils::FormatScore(*_blueScoreText, blueScore);
  TextUtils::FormatScore(*_redScoreText, redScore);
  // Read after the rectangle is fitted to the board, as the fit may change it. With a width of
  // 700, blue starts at -700 and red at 700, and both slide to 0.
  const float w = rect.sizeDelta.x;

  _starsImage->color = engine::Color(_starsImage->color.r, _starsImage->color.g, _starsImage->color.b, 0.f);
  engine::tweens::Fade(*_versus, 0.f, 0.f);
  _versus->transform().localScale = {2.f, 2.f, 2.f};
  auto& blue = *_blueside->GetComponent<engine::RectTransform>();
  auto& red = *_redside->GetComponent<engine::RectTransform>();
  blue.anchoredPosition = {-w, blue.anchoredPosition.y};
  red.anchoredPosition = {w, red.anchoredPosition.y};

  auto slideIn = engine::tweens::Sequence();
  slideIn.Append(engine::tweens::AnchorPosX(blue, 0.f, SlideDuration))
      .Join(engine::tweens::AnchorPosX(red, 0.f, SlideDuration));
  co_yield slideIn.WaitForCompletion();

  auto versus = engine::tweens::Sequence();
  versus.Append(engine::tweens::Fade(*_versus, 1.f, SlideDuration))
      .Join(engine::tweens::Scale(_versus->transform(), 1.f, SlideDuration));
  co_yield versus.WaitForCompletion();

  _starsImage->color = engine::Color::white();
  auto completed = std::make_shared<bool>(false);
  float limit = StarsGraceSeconds;
  if (!_starsAnimation->_animationSets.empty()) {
    const auto& set = _starsAnimation->_animationSets.front();
    // A set of 0.5 seconds with 3 iterations gives a limit of 1 + 1.5 = 2.5 seconds. An iteration
    // count of zero or less counts as one.
    limit += set.DurationPerIteration * static_cast<float>(std::max(set.DefaultIterations, 1));
  }
  // Set before PlayAnimation so that an early completion is not missed. The callback holds the
  // shared flag rather than this object.
  _starsAnimation->OnAnimationCompleted = [completed] { *completed = true; };
  _starsAnimation->PlayAnimation(0, false);
  const float started = engine::Time::time();
  // Made before the yield: a temporary holding a shared pointer inside the co_yield
  // expression is destroyed twice by this compiler's coroutines.
  auto starsDone = std::make_shared<engine::WaitUntil>(
      [completed, started, limit] { return *completed || engine::Time::time() - started >= limit; });
  co_yield starsDone;
  // The animation may have gone during the wait, and the time limit can end it with the callback
  // still set.
  if (_starsAnimation) _starsAnimation->OnAnimationCompleted = nullptr;

  auto slideOut = engine::tweens::Sequence();
  slideOut.Append(engine::tweens::AnchorPosX(blue, -w, SlideDuration))
      .Join(engine::tweens::AnchorPosX(red, w, SlideDuration));
  co_yield slideOut.WaitForCompletion();
}
