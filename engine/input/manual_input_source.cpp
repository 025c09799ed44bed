#include "engine/input/manual_input_source.h"

#include <algorithm>

namespace engine {

void ManualInputSource::BeginTouch(int fingerId, Vector2 position) {
  pendingTouches_.push_back({fingerId, position, TouchPhase::Began});
}
void ManualInputSource::MoveTouch(int fingerId, Vector2 position) {
  pendingTouches_.push_back({fingerId, position, TouchPhase::Moved});
}
void ManualInputSource::EndTouch(int fingerId) { pendingTouches_.push_back({fingerId, {}, TouchPhase::Ended}); }
void ManualInputSource::CancelTouch(int fingerId) {
  pendingTouches_.push_back({fingerId, {}, TouchPhase::Canceled});
}

Touch* ManualInputSource::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void ManualInputSource::AdvanceFrame() {
  // Fingers lifted last frame are gone; the others rest unless moved again below.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
  carriedTouches_.clear();
  for (const auto& p : pendingTouches_) {
    Touch* touch = FindTouch(p.fingerId);
    // A finger lifted in the frame it came down still shows Began first, or the tap is lost;
    // its lift, and all that follows for it, waits for the next frame.
    const bool lifts = p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled;
    const bool carried = std::any_of(carriedTouches_.begin(), carriedTouches_.end(),
                                     [&](const PendingTouch& c) { return c.fingerId == p.fingerId; });
    if (carried || (lifts && touch && touch->phase == TouchPhase::Began)) {
      carriedTouches_.push_back(p);
      continue;
    }
    if (p.phase == TouchPhase::Began) {
      if (touch)
        *touch = {p.fingerId, p.position, TouchPhase::Began};
      else
        touches_.push_back({p.fingerId, p.position, TouchPhase::Began});
    } else if (touch) {
      // A finger that began this frame keeps Began even when it also moved.
      if (p.phase == TouchPhase::Moved) {
        touch->position = p.position;
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
      } else {
        touch->phase = p.phase;
      }
    }
  }
  pendingTouches_.swap(carriedTouches_);

  mouse_ = pendingMouse_;
  down_ = pendingPress_ && !held_;
  up_ = pendingRelease_ && (held_ || down_);
  held_ = (held_ || down_) && !up_;
  pendingPress_ = pendingRelease_ = false;
  scroll_ = pendingScroll_;
  pendingScroll_ = {};
  AdvanceKeys();
}

void ManualInputSource::AdvanceKeys() {
  keysDown_.reset();
  keysUp_.reset();
  carriedKeys_.clear();
  for (const PendingKey& p : pendingKeys_) {
    const int k = static_cast<int>(p.key);
    if (k <= 0 || k >= kKeyCodeCount) continue;
    const auto bit = static_cast<std::size_t>(k);
    // A key pressed and released between two frames shows down first and up in the next
    // frame, as a tap does.
    if (!p.press && keysDown_.test(bit)) {
      carriedKeys_.push_back(p);
      continue;
    }
    if (p.press && !keysHeld_.test(bit)) {
      keysDown_.set(bit);
      keysHeld_.set(bit);
    } else if (!p.press && keysHeld_.test(bit)) {
      keysUp_.set(bit);
      keysHeld_.reset(bit);
    }
  }
  pendingKeys_.swap(carriedKeys_);
  text_.swap(pendingText_);
  pendingText_.clear();
}

}  // namespace engine
