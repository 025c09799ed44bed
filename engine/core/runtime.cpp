/*
 * Turns elapsed real seconds into one ordered pass over hooks, components and routines, and
 * records whether that pass changed anything. Component callbacks run through Guarded, so one that
 * throws does not cut the pass short. While inFrame_ is set or callbackDepth_ is above zero,
 * FlushIfIdle does nothing, so component slots keep their index and destroyed objects stay in
 * memory. The loops here rely on that when callbacks add or destroy components. Phases that may
 * have touched the world raise changes_, and RunFrame compares the count at both ends to set
 * lastFrameIdle_.
 */
#include "engine/core/runtime.h"

#include <cmath>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/resources.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
// The one running world of the process (see Runtime::Current).
Runtime* g_current = nullptr;
}  // namespace

Runtime* Runtime::Current() { return g_current; }

Runtime& Runtime::Require() {
  if (!g_current) throw InvalidOperationException("No engine world is running.");
  return *g_current;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), previous_(g_current) {
  g_current = this;
  startedAt_ = std::chrono::steady_clock::now();
  resourcesRoot_ = options_.resourcesRoot.empty() ? Resources::DefaultRoot() : options_.resourcesRoot;
  activeScene_ = CreateScene("Untitled");
  nextFrame_.reserve(8);
  runningNow_.reserve(8);
}

Runtime::~Runtime() {
  Runtime* outer = g_current;
  g_current = this;  // callbacks that run during teardown still see this world
  inFrame_ = false;
  // Roots are collected before any is destroyed, because teardown callbacks can add to objects_
  // while it would still be iterated.
  std::vector<Ref<GameObject>> roots;
  for (const auto& go : objects_)
    if (!go->IsDestroyed() && !go->parent()) roots.emplace_back(go);
  for (auto& root : roots)
    if (root) DestroyObjectNow(*root);
  routines_.StopEverything();
  // FlushIfIdle returns early at a depth above zero, which would leave the destroyed objects
  // unfreed here.
  callbackDepth_ = 0;
  FlushIfIdle();
  objects_.clear();
  while (!services_.empty()) services_.pop_back();
  g_current = outer == this ? previous_ : outer;
}

double Runtime::RealtimeNow() const {
  if (options_.clock == ClockMode::Manual) return manualRealtime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

Subscription Runtime::AddFrameHook(std::function<void()> hook) {
  return frameHooks_.Add([this, hook = std::move(hook)] {
    NoteChange();
    hook();
  });
}
double Runtime::SecondsUntilDue() const {
  double due = routines_.SecondsUntilDue(RealtimeNow());
  dueHooks_.Invoke(due);
  return due;
}

Subscription Runtime::AddDueHook(std::function<void(double& seconds)> hook) { return dueHooks_.Add(std::move(hook)); }

Subscription Runtime::AddPollingHook(std::function<void()> hook) { return frameHooks_.Add(std::move(hook)); }

std::shared_ptr<RoutineHandle> Runtime::StartRoutine(Component& owner, std::shared_ptr<Routine> routine) {
  // The depth is raised by hand because Guarded would swallow an exception, and one from Start has
  // to reach the caller.
  ++callbackDepth_;
  std::shared_ptr<RoutineHandle> handle;
  try {
    handle = routines_.Start(owner, std::move(routine));
  } catch (...) {
    --callbackDepth_;
    throw;
  }
  --callbackDepth_;
  FlushIfIdle();
  return handle;
}

void Runtime::PostToNextFrame(std::function<void()> work) { nextFrame_.push_back(std::move(work)); }

void Runtime::RunFrame(double unscaledDelta) {
  if (inFrame_) throw InvalidOperationException("A frame cannot start inside another frame.");
  // The negated test also catches NaN. A negative, NaN or infinite delta becomes 0, so the frame
  // still runs but time stands still.
  if (!(unscaledDelta >= 0) || std::isinf(unscaledDelta)) unscaledDelta = 0;
  inFrame_ = true;
  struct FrameEnd {
    bool& flag;
    ~FrameEnd() { flag = false; }  // even if something escapes, the next frame can run
  } frameEnd{inFrame_};
  if (options_.clock == ClockMode::Manual) manualRealtime_ += unscaledDelta;

  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  time_.deltaTime = unscaledDelta * static_cast<double>(time_.timeScale);
  time_.time += time_.deltaTime;

  const std::uint64_t changesBefore = changes_;
  // Work posted before this frame (async loads complete here).
  std::swap(nextFrame_, runningNow_);
  if (!runningNow_.empty()) NoteChange();
  // Work posted by these calls lands in nextFrame_, which now holds the other, emptied vector, and
  // so waits for the next frame.
  for (std::size_t i = 0; i < runningNow_.size(); ++i) Guarded(runningNow_[i]);
  runningNow_.clear();

  frameHooks_.Invoke();

  RunStarts();
  RunFixedSteps();
  // Fixed steps may have enabled new components; this second pass starts them before the Update
  // loop.
  RunStarts();

  // The count is fixed up front, but the flags are read slot by slot: a component that an earlier
  // callback disabled or destroyed has flag 0 and is skipped, which also keeps null slots from
  // being dereferenced.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!(frameFlags_[i] & Component::kUsesUpdate)) continue;
    Component* c = components_[i];
    Guarded([c] { c->Update(); });
    if (!c->updateWasIdle()) NoteChange();
  }
  routines_.ResumeFrame();
  NoteRoutineSteps();
  const std::size_t m = components_.size();
  for (std::size_t i = 0; i < m; ++i) {
    if (!(frameFlags_[i] & Component::kUsesLateUpdate)) continue;
    Component* c = components_[i];
    Guarded([c] { c->LateUpdate(); });
    if (!c->lateUpdateWasIdle()) NoteChange();
  }
  routines_.ResumeEndOfFrame();
  NoteRoutineSteps();
  if (!destroyQueue_.empty() || app_.quitRequested) NoteChange();

  ProcessDestroyQueue();
  ProcessQuit();
  routines_.Compact();
  NoteRoutineSteps();
  lastFrameIdle_ = changes_ == changesBefore;
  // Cleared by hand because FlushIfIdle would return at once while the flag is set, and FrameEnd
  // only resets it on leaving.
  inFrame_ = false;
  FlushIfIdle();
}

void Runtime::NoteRoutineSteps() {
  if (routines_.steps() == routineSteps_) return;
  routineSteps_ = routines_.steps();
  NoteChange();
}

void Runtime::RunStarts() {
  // The size is read again on each pass, so components enabled by a Start are started in the same
  // call. One that is no longer live is dropped, and RefreshComponent queues it again when it is
  // next enabled.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->startEntry_ = Component::kNotQueued;  // the queue is cleared below
    if (c->started_ || !c->live_) continue;
    // Set before the call, so a Start that throws is not repeated and the component still gets its
    // per-frame callbacks.
    c->started_ = true;
    NoteChange();
    SyncFrameFlags(*c);
    Guarded([c] { c->Start(); });
  }
  startQueue_.clear();
  startQueueHoles_ = 0;
}

void Runtime::RunFixedSteps() {
  const double step = static_cast<double>(time_.fixedDeltaTime);
  // A zero, negative or NaN step would keep the loop below from advancing properly.
  if (!(step > 0)) return;
  // The tolerance absorbs the float rounding of fixedDeltaTime (0.02f is not 0.02, at
  // most 6e-8 relative); any looser and, hours in, fixed steps would run ahead of time.
  const double limit = time_.time + time_.time * 1e-7 + 1e-9;
  // With a step of 0.02, fixedTime 0.04 and time 0.07, one step runs to 0.06; 0.08 is past the
  // limit, so the remaining 0.01 carries over to a later frame.
  while (time_.fixedTime + step <= limit) {
    time_.fixedTime += step;
    time_.inFixedStep = true;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!(frameFlags_[i] & Component::kUsesFixedUpdate)) continue;
      Component* c = components_[i];
      Guarded([c] { c->FixedUpdate(); });
      NoteChange();
    }
    routines_.ResumeFixedStep();
    NoteRoutineSteps();
    time_.inFixedStep = false;
  }
}

void Runtime::ProcessDestroyQueue() {
  // Objects that an OnDestroy queues are handled in this same loop, since the size is read again.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* object = destroyQueue_[i].get();
    // It may already have gone with its parent or through DestroyImmediate.
    if (object->destroyed_) continue;
    if (auto* go = dynamic_cast<GameObject*>(object))
      DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
      DestroyComponentNow(*c);
  }
  destroyQueue_.clear();
}

void Runtime::RequestQuit() {
  app_.quitRequested = true;
  if (!inFrame_) ProcessQuit();
}

template <class F, class... Args>
void Runtime::Broadcast(F&& callback, CallbackList<Args...>& listeners, Args... args) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded([&callback, c] { callback(*c); });
  }
  ++callbackDepth_;
  listeners.Invoke(args...);
  --callbackDepth_;
}

void Runtime::ProcessQuit() {
  if (!app_.quitRequested || app_.quitDone) return;
  // Set before the broadcast, so a RequestQuit made from OnApplicationQuit does not start a second
  // one.
  app_.quitDone = true;
  Broadcast([](Component& c) { c.OnApplicationQuit(); }, quitting_);
  app_.playing = false;
  FlushIfIdle();
}

void Runtime::NotifyPause(bool paused) {
  app_.paused = paused;
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); }, pauseChanged_, paused);
  FlushIfIdle();
}

void Runtime::NotifyFocus(bool focused) {
  app_.focused = focused;
  Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); }, focusChanged_, focused);
  FlushIfIdle();
}

}  // namespace engine
