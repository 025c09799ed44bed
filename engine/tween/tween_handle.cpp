/*
 * Gives callers a way to set up and control tweens without holding a pointer to them. A handle
 * keeps a slot, a generation and a token of the manager, and looks the tween up anew on each call.
 * Settings are written straight to the tween, while play, kill and similar calls go through the
 * manager. If the tween is gone, a call does nothing or returns a neutral value. The sequence
 * handle adds calls that place other handles' tweens on its timeline.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace engine {

TweenHandle::TweenHandle(Tween& tween) {
  manager_ = tween.manager_;
  // A tween without a manager gives an empty handle, which acts like a dead one.
  if (!manager_) return;
  token_ = manager_->token();
  slot_ = tween.slot_;
  generation_ = manager_->GenerationOf(tween);
}

// The token is checked first because manager_ is a plain pointer and may outlast the manager it
// points to.
TweenManager* TweenHandle::Manager() const { return token_.expired() ? nullptr : manager_; }

Tween* TweenHandle::Get() const {
  TweenManager* m = Manager();
  return m ? m->Resolve(slot_, generation_) : nullptr;
}

// Runs the change at once, so the lambdas below can safely capture their arguments by reference.
// The handle is returned even when the tween is gone, which keeps a chain of calls going.
template <class F>
TweenHandle& TweenHandle::With(F&& change) {
  if (Tween* t = Get()) change(*t);
  return *this;
}

// Overshoot and period keep their earlier values, so a setting made by another overload still
// holds.
TweenHandle& TweenHandle::SetEase(Ease ease) {
  return With([&](Tween& t) { t.ease = ease; });
}
TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  return With([&](Tween& t) {
    t.ease = ease;
    t.overshoot = overshoot;
  });
}
// The amplitude shares the overshoot field, so the last of the two to be set wins.
TweenHandle& TweenHandle::SetEase(Ease ease, float amplitude, float period) {
  return With([&](Tween& t) {
    t.ease = ease;
    t.overshoot = amplitude;
    t.period = period;
  });
}
TweenHandle& TweenHandle::SetEase(AnimationCurve curve) {
  return With([&](Tween& t) {
    t.ease = Ease::Custom;
    // The curve is moved into shared, constant storage, and only if there is a tween to take it.
    t.easeCurve = std::make_shared<const AnimationCurve>(std::move(curve));
  });
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Negative values and NaN both become 0.
  return With([&](Tween& t) { t.delay = seconds > 0 ? seconds : 0.f; });
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  return With([&](Tween& t) {
    // -5 becomes -1, the one value for endless, and 0 becomes a single pass.
    t.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t.loopType = type;
  });
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
  return With([&](Tween& t) { t.unscaled = unscaled; });
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  return With([&](Tween& t) { t.autoKill = autoKill; });
}
TweenHandle& TweenHandle::SetId(const void* id) {
  // Replaces the target as the key, so control calls by target no longer match this tween.
  return With([&](Tween& t) { t.id = id; });
}
TweenHandle& TweenHandle::SetTimeScale(float scale) {
  // At 0 the tween stands still, its delay included, as Advance ignores a frame without time.
  return With([&](Tween& t) { t.timeScale = scale > 0 ? scale : 0.f; });
}
TweenHandle& TweenHandle::SetRelative() {
  return With([](Tween& t) { t.MakeRelative(); });
}
// Takes effect during the call and not at the start of the tween, so the target can change at
// once.
TweenHandle& TweenHandle::From() {
  return With([](Tween& t) { t.MakeFrom(); });
}
// Each of these setters replaces the callback set before; they do not add up.
TweenHandle& TweenHandle::OnStart(Tween::Callback callback) {
  return With([&](Tween& t) { t.onStart = std::move(callback); });
}
TweenHandle& TweenHandle::OnUpdate(Tween::Callback callback) {
  return With([&](Tween& t) { t.onUpdate = std::move(callback); });
}
TweenHandle& TweenHandle::OnStepComplete(Tween::Callback callback) {
  return With([&](Tween& t) { t.onStepComplete = std::move(callback); });
}
TweenHandle& TweenHandle::OnComplete(Tween::Callback callback) {
  return With([&](Tween& t) { t.onComplete = std::move(callback); });
}
TweenHandle& TweenHandle::OnKill(Tween::Callback callback) {
  return With([&](Tween& t) { t.onKill = std::move(callback); });
}

void TweenHandle::Play() {
  // Manager() cannot be null here, because Get has just found the tween through it.
  if (Tween* t = Get()) Manager()->SetPlaying(*t, true);
}
void TweenHandle::Pause() {
  if (Tween* t = Get()) Manager()->SetPlaying(*t, false);
}
void TweenHandle::TogglePause() {
  // Reads the raw flag and not isPlaying, which is also false for a completed tween.
  if (Tween* t = Get()) Manager()->SetPlaying(*t, !t->playing_);
}
void TweenHandle::Restart() {
  if (Tween* t = Get()) Manager()->Restart(*t);
}
void TweenHandle::Kill(bool complete) {
  if (Tween* t = Get()) Manager()->Kill(*t, complete);
}
void TweenHandle::Complete() {
  if (Tween* t = Get()) Manager()->Complete(*t);
}
void TweenHandle::Goto(float position, bool andPlay) {
  if (Tween* t = Get()) Manager()->Goto(*t, position, andPlay);
}

bool TweenHandle::IsActive() const { return Get() != nullptr; }
bool TweenHandle::IsPlaying() const {
  Tween* t = Get();
  return t && t->isPlaying();
}
bool TweenHandle::IsComplete() const {
  Tween* t = Get();
  return t && t->isComplete();
}
float TweenHandle::Elapsed() const {
  Tween* t = Get();
  return t ? static_cast<float>(t->elapsed()) : 0.f;
}
float TweenHandle::Duration(bool includeLoops) const {
  Tween* t = Get();
  if (!t) return 0.f;
  // Gives infinity for endless loops; the delay is in neither result.
  return includeLoops ? static_cast<float>(t->fullDuration()) : t->duration;
}
int TweenHandle::CompletedLoops() const {
  Tween* t = Get();
  return t ? t->completedLoops() : 0;
}

namespace {
// Holds a handle and not the tween, so waiting does not keep the tween alive.
class WaitForTween final : public CustomYieldInstruction {
 public:
  explicit WaitForTween(TweenHandle handle) : handle_(std::move(handle)) {}
  // Both checks are needed: a killed tween is no longer active, while one without autoKill stays
  // active after it completes.
  bool keepWaiting() override { return handle_.IsActive() && !handle_.IsComplete(); }

 private:
  TweenHandle handle_;
};
}  // namespace

std::shared_ptr<CustomYieldInstruction> TweenHandle::WaitForCompletion() const {
  return std::make_shared<WaitForTween>(*this);
}

// Gives null for a dead handle and also for a live tween that is not a sequence.
Sequence* SequenceHandle::GetSequence() const { return dynamic_cast<Sequence*>(Get()); }

template <class F>
SequenceHandle& SequenceHandle::WithSequence(F&& change) {
  if (Sequence* s = GetSequence()) change(*s);
  return *this;
}

// Both handles must be alive. If the tween is gone, the step is left out and the timeline stays as
// it is.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  return WithSequence([&](Sequence& s) {
    if (Tween* t = tween.Get()) s.Append(*t);
  });
}
SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween) {
  return WithSequence([&](Sequence& s) {
    if (Tween* t = tween.Get()) s.Prepend(*t);
  });
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  return WithSequence([&](Sequence& s) {
    if (Tween* t = tween.Get()) s.Join(*t);
  });
}
// The order of calls matters: a later Join uses the start time set by this one.
SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
  return WithSequence([&](Sequence& s) {
    if (Tween* t = tween.Get()) s.Insert(at, *t);
  });
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  return WithSequence([&](Sequence& s) { s.AppendInterval(seconds); });
}
SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
  return WithSequence([&](Sequence& s) { s.PrependInterval(seconds); });
}
SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
  // The callback is moved only when the sequence is found; otherwise it is dropped with the
  // argument.
  return WithSequence([&](Sequence& s) { s.AppendCallback(std::move(callback)); });
}
SequenceHandle& SequenceHandle::PrependCallback(Tween::Callback callback) {
  return WithSequence([&](Sequence& s) { s.PrependCallback(std::move(callback)); });
}
SequenceHandle& SequenceHandle::InsertCallback(float at, Tween::Callback callback) {
  return WithSequence([&](Sequence& s) { s.InsertCallback(at, std::move(callback)); });
}

}  // namespace engine
