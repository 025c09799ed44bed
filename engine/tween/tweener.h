#pragma once
// A tween of one value from its start to an end value, read and written through a getter
// and a setter. The start is read when the tween starts (after its delay); relative
// tweens add the end value to the start; "from" tweens swap the two and show the given
// value at once. Incremental loops add one change per pass.
#include <functional>
#include <utility>

#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter getter, Setter setter, T end) : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (from_) {
      start_ = fromValue_;
    } else {
      start_ = getter_ ? getter_() : T{};
      if (relative_) end_ = tween_value::Add(start_, end_);
    }
    change_ = tween_value::Sub(end_, start_);
    OnStartup();
  }
  virtual void OnStartup() {}

  void Apply(float t, int loop, bool /*forward*/) override {
    T value = tween_value::Lerp(start_, end_, Eased(t));
    if (loopType == LoopType::Incremental && loop > 0) value = tween_value::Add(value, tween_value::Times(change_, loop));
    Set(value);
  }

  void MakeFrom() override {
    if (started() || !getter_) return;
    T current = getter_();
    fromValue_ = relative_ ? tween_value::Add(current, end_) : end_;
    end_ = current;
    from_ = true;
    Set(fromValue_);
  }
  void MakeRelative() override { relative_ = true; }

  void Set(const T& value) {
    if (setter_ && !TargetGone()) setter_(value);
  }

  Getter getter_;
  Setter setter_;
  T start_{};
  T end_{};
  T change_{};
  T fromValue_{};
  bool relative_ = false;
  bool from_ = false;
};

}  // namespace engine
