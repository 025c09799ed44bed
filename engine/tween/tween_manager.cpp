/*
 * Steps the live tweens once a frame from a polling hook and carries out kill, complete and seek
 * requests. A tween sits in a numbered slot whose generation tells its successive occupants apart,
 * while active_ lists the ones to step. Killing only marks a tween dead; Release later drops it
 * from active_ and frees its slot, and only while no loop counted in updating_ is running, so
 * callbacks may make or kill tweens in mid-loop.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/runtime.h"
#include "engine/runtime/log.h"
#include "engine/tween/sequence.h"

namespace engine {

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime) {
  frameHook_ = runtime_.AddPollingHook([this] { Update(runtime_.time().deltaTime, runtime_.time().unscaledDeltaTime); });
}

// The token has to go here: members are destroyed in reverse order of declaration, so slots_ would
// otherwise free the tweens while weak pointers from token() were still valid.
TweenManager::~TweenManager() {
  frameHook_.Reset();
  token_.reset();
}

TweenManager& TweenManager::Of(Runtime& runtime) { return runtime.Service<TweenManager>(); }

TweenManager& TweenManager::Current() { return Of(Runtime::Require()); }

// The generation moves on both here and in Release: a new slot goes from 0 to 1, to 2 when freed
// and to 3 when reused, so a handle holding 1 no longer resolves. Zero is skipped on wraparound.
void TweenManager::Adopt(std::unique_ptr<Tween> tween) {
  tween->manager_ = this;
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    slots_[slot] = std::move(tween);
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::move(tween));
    generations_.push_back(0);
  }
  ++generations_[slot];
  if (generations_[slot] == 0) generations_[slot] = 1;
  slots_[slot]->slot_ = slot;
  active_.push_back(slots_[slot].get());
}

Tween* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= slots_.size() || generations_[slot] != generation) return nullptr;
  Tween* t = slots_[slot].get();
  return t && t->alive_ ? t : nullptr;
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
  ++updating_;
  // The count is taken first, so tweens made by callbacks wait for the next frame; indexing
  // survives a reallocation of active_.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = active_[i];
    if (!t->alive_ || t->sequence_) continue;
    try {
      if (t->TargetGone()) {
        Kill(*t, false);
        continue;
      }
      t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
      runtime_.NoteChange();
      if (t->complete_ && t->autoKill && t->alive_) Kill(*t, false);
    } catch (...) {
      LogStream::Instance().ReportUnhandled(std::current_exception());
    }
  }
  --updating_;
  Release();
}

void TweenManager::Release() {
  if (updating_ > 0) return;
  // Runs even when nothing died, because tweens taken into a sequence leave the list too. It must
  // precede the slot loop, which frees what the dead entries point to.
  std::erase_if(active_, [](Tween* t) { return !t->alive_ || t->sequence_; });
  if (!dead_) return;
  dead_ = false;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    auto& slot = slots_[i];
    if (slot && !slot->alive_) {
      slot.reset();
      ++generations_[i];
      if (generations_[i] == 0) generations_[i] = 1;
      free_.push_back(i);
    }
  }
}

void TweenManager::Kill(Tween& tween, bool complete) {
  if (!tween.alive_) return;
  if (tween.sequence_ && tween.sequence_->alive_) return;  // a child dies with its sequence
  if (complete && !tween.sequence_ && tween.loops >= 0) {
    tween.delayElapsed_ = tween.delay;
    tween.GotoPosition(tween.fullDuration());
  }
  // The jump to the end may run callbacks that kill this tween; the check keeps onKill from
  // running twice.
  if (!tween.alive_) return;
  // Cleared before the children are visited, since a child refuses to die while its sequence is
  // alive, and before onKill, so a kill from within that callback returns at once.
  tween.alive_ = false;
  dead_ = true;
  if (auto* seq = dynamic_cast<Sequence*>(&tween))
    for (auto& child : seq->children_) Kill(*child.tween, false);
  if (tween.onKill) tween.onKill();
}

void TweenManager::Complete(Tween& tween) {
  if (!tween.alive_ || tween.sequence_ || tween.loops < 0) return;
  tween.delayElapsed_ = tween.delay;
  tween.GotoPosition(tween.fullDuration());
  if (tween.autoKill) Kill(tween, false);
  // May free the tween, so the reference must not be used after this call.
  Release();
}

void TweenManager::Goto(Tween& tween, float position, bool andPlay) {
  if (!tween.alive_ || tween.sequence_) return;
  tween.delayElapsed_ = tween.delay;
  tween.GotoPosition(position);
  tween.playing_ = andPlay;
  if (tween.complete_ && tween.autoKill) Kill(tween, false);
  Release();
}

void TweenManager::Restart(Tween& tween) {
  if (!tween.alive_ || tween.sequence_) return;
  tween.delayElapsed_ = 0;
  if (tween.started_) tween.GotoPosition(0);
  tween.complete_ = false;
  tween.playing_ = true;
}

void TweenManager::SetPlaying(Tween& tween, bool playing) {
  if (tween.alive_ && !tween.sequence_) tween.playing_ = playing;
}

// A null id matches every top-level tween, which is why the callers that take an id return 0 for
// null first. Raising updating_ keeps the Release inside Complete from freeing tweens under the
// loop.
template <class F>
int TweenManager::ForEachTopLevel(const void* id, F&& f) {
  int count = 0;
  ++updating_;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* t = active_[i];
    if (!t->alive_ || t->sequence_ || (id && t->id != id)) continue;
    f(*t);
    ++count;
  }
  --updating_;
  Release();
  return count;
}

int TweenManager::Kill(const void* id, bool complete) {
  if (!id) return 0;
  return ForEachTopLevel(id, [&](Tween& t) { Kill(t, complete); });
}
int TweenManager::Complete(const void* id) {
  if (!id) return 0;
  return ForEachTopLevel(id, [&](Tween& t) { Complete(t); });
}
int TweenManager::Pause(const void* id) {
  if (!id) return 0;
  return ForEachTopLevel(id, [](Tween& t) { t.playing_ = false; });
}
int TweenManager::Play(const void* id) {
  if (!id) return 0;
  return ForEachTopLevel(id, [](Tween& t) { t.playing_ = true; });
}
int TweenManager::KillAll(bool complete) {
  return ForEachTopLevel(nullptr, [&](Tween& t) { Kill(t, complete); });
}
int TweenManager::CompleteAll() {
  return ForEachTopLevel(nullptr, [&](Tween& t) { Complete(t); });
}
int TweenManager::PauseAll() {
  return ForEachTopLevel(nullptr, [](Tween& t) { t.playing_ = false; });
}
int TweenManager::PlayAll() {
  return ForEachTopLevel(nullptr, [](Tween& t) { t.playing_ = true; });
}

// Paused tweens count; finished ones kept alive with autoKill off do not, though activeCount
// includes them.
bool TweenManager::IsTweening(const void* id) const {
  for (const Tween* t : active_)
    if (t->alive_ && !t->sequence_ && t->id == id && !t->complete_) return true;
  return false;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (const Tween* t : active_) n += t->alive_ && !t->sequence_ ? 1 : 0;
  return n;
}

}  // namespace engine
