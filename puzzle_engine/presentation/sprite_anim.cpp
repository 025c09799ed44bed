/*
 * Steps through the frames of a sprite set in a coroutine and puts each on the target found in
 * Awake. Autoplay and both public play calls end in Play, which stops the running routine before
 * starting the next, so a single routine moves the shared frame index. Pass count and direction
 * stay in the set between plays. Before Awake there is no target, and SetSprite then does nothing.
 */
#include "puzzle_engine/presentation/sprite_anim.h"

#include <algorithm>

#include "engine/core/yield_instruction.h"
#include "engine/runtime/exceptions.h"

namespace {

engine::MissingMemberException MissingSet(const std::string& member) {
  return engine::MissingMemberException("Member 'SpriteAnim." + member + "' not found.");
}

}  // namespace

// The sets are copied whole, with pass counts and directions, so a copy of a half-played set goes
// on from there. Its frame index starts at 0 and it looks up its own targets in Awake.
SpriteAnim::SpriteAnim(const SpriteAnim& other)
    : Copyable(other),
      OnAnimationCompleted(other.OnAnimationCompleted),
      _animationSets(other._animationSets),
      _autoplay(other._autoplay) {}

void SpriteAnim::Awake() {
  _currentSpriteId = 0;
  _targetImage = GetComponent<engine::Image>();
  _targetSpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteAnim::OnEnable() {
  // A blueprint without sets has nothing to autoplay.
  if (_autoplay && !_animationSets.empty()) Play(0);
}

std::shared_ptr<engine::RoutineHandle> SpriteAnim::PlayAnimation(std::int32_t index, bool resetIterationCounter) {
  // The negative check has to come before the cast, which would turn -1 into a huge size_t.
  if (_animationSets.empty() || index < 0 || static_cast<std::size_t>(index) >= _animationSets.size())
    throw MissingSet("Index:" + std::to_string(index));
  // Only the pass count goes back to 0; a ping-pong set keeps the direction it had.
  if (resetIterationCounter) _animationSets[static_cast<std::size_t>(index)].CurrentIterationCount = 0;
  return Play(static_cast<std::size_t>(index));
}

std::shared_ptr<engine::RoutineHandle> SpriteAnim::PlayAnimation(const std::string& name) {
  // The first set with the name wins, so a later duplicate can be played by index only.
  for (std::size_t i = 0; i < _animationSets.size(); ++i)
    if (_animationSets[i].AnimationName == name) return Play(i);
  throw MissingSet(name);
}

void SpriteAnim::Reset() {
  for (auto& set : _animationSets) set.CurrentIterationCount = 0;
}

void SpriteAnim::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
  if (_targetImage)
    _targetImage->sprite = sprite;
  else if (_targetSpriteRenderer)
    _targetSpriteRenderer->sprite = sprite;
}

// Two live routines would both advance _currentSpriteId, so the old one is stopped first.
std::shared_ptr<engine::RoutineHandle> SpriteAnim::Play(std::size_t setIndex) {
  if (_internalAnimationCoroutine) StopCoroutine(_internalAnimationCoroutine);
  _currentSpriteId = 0;
  _internalAnimationCoroutine = StartCoroutine(Animate(setIndex));
  return _internalAnimationCoroutine;
}

// One loop stands for the chain of one-pass routines: each turn waits a frame's share of
// the pass, shows the frame and advances by the set's mode.
engine::Coroutine SpriteAnim::Animate(std::size_t setIndex) {
  for (;;) {
    AnimSpriteSet& set = _animationSets[setIndex];
    const auto count = static_cast<std::int32_t>(set.AnimSprites.size());
    // Leaving here also keeps the division below from dividing by zero and the clamp from getting
    // an upper bound of -1.
    if (count == 0) {
      // Nothing to show; a finite animation still ends, an endless one just stops.
      if (set.DefaultAnimType == AnimationType::Forward || set.DefaultAnimType == AnimationType::PingPong) {
        if (OnAnimationCompleted) OnAnimationCompleted();
      }
      co_return;
    }
    // The wait comes before the frame: 4 frames at 1 second per pass wait 0.25 s each, the first
    // one included.
    co_yield std::make_shared<engine::WaitForSeconds>(set.DurationPerIteration / static_cast<float>(count));
    // The set list may not change while playing, but re-read in case the wait took long.
    AnimSpriteSet& s = _animationSets[setIndex];
    const std::int32_t frame = std::clamp(_currentSpriteId, 0, count - 1);
    SetSprite(s.AnimSprites[static_cast<std::size_t>(frame)]);
    float delay = 0.f;
    bool ended = false;
    switch (s.DefaultAnimType) {
      case AnimationType::Forward:
        // With 3 frames and 2 iterations the frames run 0 1 2 0 1 2; the second wrap lifts the
        // count to 2 and ends the set.
        _currentSpriteId = frame + 1;
        if (_currentSpriteId >= count) {
          _currentSpriteId = 0;
          ++s.CurrentIterationCount;
        }
        // Checked after every frame, so a set already at its limit ends after one frame.
        if (s.CurrentIterationCount >= s.DefaultIterations)
          ended = true;
        else
          delay = s.LoopDelay;
        break;
      case AnimationType::PingPong:
      case AnimationType::EndlessPingPong: {
        const bool endless = s.DefaultAnimType == AnimationType::EndlessPingPong;
        // The turns do not repeat the last frame: 3 frames show 0 1 2 1 0, which makes one pass. A
        // finite set then goes on with 1, an endless one shows 0 again after its delay. The max
        // and min keep a single-frame set at index 0.
        _currentSpriteId = frame + (s.ForwardDirection ? 1 : -1);
        if (_currentSpriteId >= count) {
          _currentSpriteId = std::max(count - 2, 0);
          s.ForwardDirection = false;
        } else if (_currentSpriteId < 0) {
          s.ForwardDirection = true;
          if (endless) {
            _currentSpriteId = 0;
            delay = s.LoopDelay;
          } else {
            _currentSpriteId = std::min(1, count - 1);
            ++s.CurrentIterationCount;
            if (s.CurrentIterationCount >= s.DefaultIterations)
              ended = true;
            else
              delay = s.LoopDelay;
          }
        }
        break;
      }
      case AnimationType::EndlessForward:
        _currentSpriteId = frame + 1;
        if (_currentSpriteId >= count) {
          _currentSpriteId = 0;
          delay = s.LoopDelay;
        }
        break;
      default:
        throw engine::ArgumentOutOfRangeException("DefaultAnimType");
    }
    if (ended) {
      if (OnAnimationCompleted) OnAnimationCompleted();
      co_return;
    }
    // This comes on top of the next frame's own wait at the head of the loop.
    if (delay > 0.f) co_yield std::make_shared<engine::WaitForSeconds>(delay);
  }
}
