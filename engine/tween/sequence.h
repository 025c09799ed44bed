#pragma once
// A tween of tweens: children placed on a timeline (append, prepend, join, insert at a
// time), intervals and callbacks. Its own ease (linear by default), loops and callbacks
// apply to the whole timeline. A child starts (reads its start values) when the sequence
// first reaches it; a child whose target is destroyed is skipped. Children with endless
// loops play one pass. Moving back (yoyo), children are shown last to first and
// callbacks fire again as their time is crossed.
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence() { ease = Ease::Linear; }

  void Append(Tween& child);
  void Prepend(Tween& child);
  // At the start time of the last child, interval or callback added.
  void Join(Tween& child);
  void Insert(float at, Tween& child);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void AppendCallback(Callback callback);
  void PrependCallback(Callback callback);
  void InsertCallback(float at, Callback callback);

  std::size_t childCount() const { return children_.size(); }

 protected:
  void Apply(float t, int loop, bool forward) override;

 private:
  friend class TweenManager;
  struct Child {
    Tween* tween;
    double start;
  };
  struct Cue {
    double at;
    Callback callback;
  };
  void Place(Tween& child, double at);
  void ShiftAll(double by);
  static double ChildLength(const Tween& child);
  void Recompute();
  void Show(double p, bool forward, bool fireCues);

  std::vector<Child> children_;
  std::vector<Cue> cues_;
  double lastStart_ = 0;
  double intervalEnd_ = 0;  // where the latest interval ends (intervals hold no child)
  double cursor_ = -1;  // timeline position last shown (-1: never)
  int shownLoop_ = 0;
};

}  // namespace engine
