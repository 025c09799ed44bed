/*
 * Builds a timeline out of child tweens, gaps and timed callbacks, and plays it. Placing calls
 * store start times and work out the total length again. On playback Apply turns eased time into a
 * timeline position and handles a change of pass, then Show moves the children and fires the
 * callbacks that lie between the last shown position and the new one.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/tween/tween_manager.h"

namespace engine {

namespace {
// Float timelines: a step counts as reached (or at its start) this close to it.
constexpr double kEpsilon = 1e-6;
}  // namespace

double Sequence::ChildLength(const Tween& child) {
  const int passes = child.loops < 1 ? 1 : child.loops;
  return static_cast<double>(child.delay) + static_cast<double>(child.duration) * passes;
}

void Sequence::Recompute() {
  double end = intervalEnd_;
  for (const auto& c : children_) end = std::max(end, c.start + ChildLength(*c.tween));
  for (const auto& q : cues_) end = std::max(end, q.at);
  duration = static_cast<float>(end);
}

void Sequence::Place(Tween& child, double at) {
  // A tween that is refused here leaves the sequence as it was.
  if (&child == this || child.sequence_ || child.started_ || !child.alive_) return;
  if (child.loops < 0) child.loops = 1;
  child.sequence_ = this;
  // A finished child must stay alive, since a later pass or a move back shows it again.
  child.autoKill = false;
  children_.push_back(Child{&child, at});
  lastStart_ = at;
  Recompute();
}

void Sequence::ShiftAll(double by) {
  // Zero means there is no interval yet, so there is no end to move.
  intervalEnd_ += intervalEnd_ > 0 ? by : 0;
  for (auto& c : children_) c.start += by;
  for (auto& q : cues_) q.at += by;
}

void Sequence::Append(Tween& child) { Place(child, duration); }

void Sequence::Prepend(Tween& child) {
  // Place makes the same checks, but by then ShiftAll would have moved the timeline for a refused
  // child.
  if (&child == this || child.sequence_ || child.started_ || !child.alive_) return;
  ShiftAll(ChildLength(child));
  Place(child, 0);
}

void Sequence::Join(Tween& child) { Place(child, lastStart_); }

void Sequence::Insert(float at, Tween& child) { Place(child, std::max(0.f, at)); }

void Sequence::AppendInterval(float seconds) {
  lastStart_ = duration;
  intervalEnd_ = static_cast<double>(duration) + std::max(0.f, seconds);
  Recompute();
}

void Sequence::PrependInterval(float seconds) {
  const double gap = std::max(0.f, seconds);
  ShiftAll(gap);
  // Without an earlier interval the gap is the latest one: for a gap of 0.5, 0 becomes 0.5, while
  // an old end of 1.5 is already 2 after the shift.
  intervalEnd_ = std::max(intervalEnd_, gap);
  lastStart_ = 0;
  Recompute();
}

void Sequence::AppendCallback(Callback callback) { InsertCallback(duration, std::move(callback)); }

void Sequence::PrependCallback(Callback callback) { InsertCallback(0.f, std::move(callback)); }

void Sequence::InsertCallback(float at, Callback callback) {
  const double when = std::max(0.f, at);
  auto it = std::upper_bound(cues_.begin(), cues_.end(), when, [](double t, const Cue& q) { return t < q.at; });
  cues_.insert(it, Cue{when, std::move(callback)});
  lastStart_ = when;
  Recompute();
}

void Sequence::Apply(float t, int loop, bool forward) {
  const double p = static_cast<double>(Eased(t)) * duration;
  if (loop != shownLoop_ && cursor_ >= 0) {
    // A pass ended: finish it (its last callbacks fire), then a restarting sequence
    // rewinds what it showed and plays on from the start.
    const bool wasForward = !(loopType == LoopType::Yoyo && shownLoop_ % 2 == 1);
    Show(wasForward ? duration : 0.0, wasForward, true);
    if (loopType != LoopType::Yoyo) {
      Show(0, false, false);
      // -1 lies before time 0, so callbacks at 0 count as crossed again in the new pass.
      cursor_ = -1;
    }
  }
  shownLoop_ = loop;
  Show(p, forward, true);
}

void Sequence::Show(double p, bool forward, bool fireCues) {
  const double from = cursor_;
  const std::size_t n = children_.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Child& c = children_[forward ? k : n - 1 - k];
    Tween& child = *c.tween;
    if (!child.alive_ || child.TargetGone()) continue;
    const double local = p - c.start;
    if (local < -kEpsilon && !child.started_) continue;  // not reached yet: leave it untouched
    const double at = local - child.delay;
    // A started child that is before its start, or still in its delay, is held at 0; this is what
    // rewinds it.
    child.GotoPosition(at < kEpsilon ? 0.0 : at);
  }
  // Callbacks whose time was crossed since the last shown position (both directions).
  if (!fireCues) {
    cursor_ = p;
    return;
  }
  // The position reached counts and the one left does not: a step from 0.4 to 0.5 fires a callback
  // at 0.5, and the next step does not repeat it.
  const double lo = forward ? from : p;
  const double hi = forward ? p : from;
  for (std::size_t k = 0; k < cues_.size(); ++k) {
    const Cue& q = cues_[forward ? k : cues_.size() - 1 - k];
    const bool crossed = forward ? q.at > lo && q.at <= hi : q.at >= lo && q.at < hi;
    if (crossed && q.callback) q.callback();
  }
  cursor_ = p;
}

}  // namespace engine
