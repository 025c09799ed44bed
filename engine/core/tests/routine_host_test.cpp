/*
 * Pins down when a coroutine started on a component resumes and what ends it. Most tests start a
 * routine that yields some kind of wait, step the TestWorld and compare the frame numbers noted at
 * each resumption. The first step runs inside StartCoroutine and later ones run during frames,
 * until the routine finishes, throws, is stopped or loses its host. A frame lasts 0.25 s unless a
 * test passes another length, so waits in seconds translate directly into frame counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/coroutine.h"
#include "engine/core/pending_operation.h"
#include "engine/core/test_world.h"
#include "engine/core/tests/recorder.h"
#include "engine/core/time.h"
#include "engine/core/yield_instruction.h"

namespace engine {
namespace {

using testing::Host;

class RoutineHost : public ::testing::Test {
 protected:
  // A quarter of a second is exact in binary, so summed frame times carry no rounding error and 1
  // s is reached on exactly the fourth frame.
  TestWorld world{0.25};
  Ref<Host> host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<int> frames;  // frameCount at each resumption

  void Note() { frames.push_back(Time::frameCount()); }
};

TEST_F(RoutineHost, first_step_runs_inside_start_and_plain_values_resume_next_frame) {
  // The coroutine reads its captures from the lambda object and not from a copy of its own. The
  // lambda therefore stays in a named local that lives as long as the routine may resume; calling
  // a temporary would leave the captures dangling after the first step.
  auto body = [this]() -> Coroutine {
    Note();
    co_yield nullptr;
    Note();
    co_yield 42;
    Note();
  };
  auto handle = host->StartCoroutine(body());
  // Frame 0 is the note made inside StartCoroutine, before any Step. nullptr and 42 then cost one
  // frame each, giving 1 and 2.
  EXPECT_EQ(frames, (std::vector<int>{0}));
  EXPECT_TRUE(handle->IsRunning());
  world.StepFrames(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(handle->IsDone());
  EXPECT_EQ(handle->status(), RoutineHandle::Status::Finished);
}

TEST_F(RoutineHost, routine_that_ends_at_once_is_done_when_start_returns) {
  auto body = []() -> Coroutine { co_return; };
  EXPECT_TRUE(host->StartCoroutine(body())->IsDone());
}

TEST_F(RoutineHost, wait_for_seconds_resumes_first_frame_at_or_after_the_time_scaled) {
  auto body = [this]() -> Coroutine {
    co_yield std::make_shared<WaitForSeconds>(1.f);
    Note();
    Time::SetTimeScale(0.5f);
    co_yield std::make_shared<WaitForSeconds>(1.f);
    Note();
  };
  host->StartCoroutine(body());
  world.StepFrames(3);
  EXPECT_TRUE(frames.empty());
  world.Step();  // time 1.0
  EXPECT_EQ(frames, (std::vector<int>{4}));
  // The first wait ended on frame 4, at time 1.0, and halved the time scale there. The second
  // needs 1 / 0.125 = 8 more frames, so seven are not enough and it ends on frame 12 at time 2.0.
  world.StepFrames(7);  // 0.125 scaled seconds per frame now
  EXPECT_EQ(frames.size(), 1u);
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{4, 12}));
  EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 2.0);
}

TEST_F(RoutineHost, wait_for_seconds_with_uneven_frames_resumes_on_the_crossing_frame) {
  auto body = [this]() -> Coroutine {
    co_yield std::make_shared<WaitForSeconds>(0.5f);
    Note();
  };
  host->StartCoroutine(body());
  world.StepFrames(2, 0.2);  // 0.4
  world.Step(0.3);           // 0.7
  EXPECT_EQ(frames, (std::vector<int>{3}));
}

TEST_F(RoutineHost, wait_for_seconds_does_not_lose_a_frame_to_rounding_of_frame_times) {
  auto body = [this]() -> Coroutine {
    co_yield std::make_shared<WaitForSeconds>(1.f);
    Note();
  };
  host->StartCoroutine(body());
  // Adding 0.1 ten times in double precision gives slightly less than 1. A strict comparison with
  // the end time would put the resumption off to frame 11.
  world.StepFrames(9, 0.1);
  EXPECT_TRUE(frames.empty());
  world.Step(0.1);  // the tenth frame: 1 s, give or take the last bit
  EXPECT_EQ(frames, (std::vector<int>{10}));
}

TEST_F(RoutineHost, nan_or_negative_seconds_wait_only_a_frame) {
  auto body = [this]() -> Coroutine {
    // Comparisons with NaN are false, so a plain test for "time has reached the end" would never
    // pass and the routine would hang. Both odd values still cost one frame, hence frames 1 and 2.
    co_yield std::make_shared<WaitForSeconds>(std::nanf(""));
    Note();
    co_yield std::make_shared<WaitForSeconds>(-5.f);
    Note();
  };
  host->StartCoroutine(body());
  world.StepFrames(2);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST_F(RoutineHost, routine_that_destroys_its_own_object_mid_step_ends_safely) {
  int after = 0;
  auto body = [&]() -> Coroutine {
    co_yield nullptr;
    // Destroying the host stops the routine but cannot cut off code that is already running.
    // Control returns to the engine at the next co_yield, so the second increment is never
    // reached.
    Object::DestroyImmediate(&host->gameObject());
    ++after;  // the step itself still finishes
    co_yield nullptr;
    ++after;
  };
  auto handle = host->StartCoroutine(body());
  world.StepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(handle->IsStopped());
  EXPECT_FALSE(host);
}

TEST_F(RoutineHost, first_step_started_between_frames_may_destroy_its_own_component) {
  // The step goes on using its component after destroying it: the component must still
  // be in memory until the step returns, even though no frame is running.
  struct SelfDestroying : Component {
    bool* freed = nullptr;
    // Reports through a pointer to a local of the test, because the component's own fields cannot
    // be read once it is gone.
    ~SelfDestroying() override { *freed = true; }
    Coroutine Run(bool* keptWhileStepping) {
      Object::DestroyImmediate(&gameObject());
      *keptWhileStepping = !*freed;
      co_yield nullptr;
    }
  };
  bool freed = false;
  bool keptWhileStepping = false;
  auto component = GameObject::Create("doomed")->AddComponent<SelfDestroying>();
  component->freed = &freed;
  auto handle = component->StartCoroutine(component->Run(&keptWhileStepping));
  // The component was still in memory during the step and is released by the time StartCoroutine
  // returns. The Ref held above does not keep it alive.
  EXPECT_TRUE(keptWhileStepping);
  EXPECT_TRUE(handle->IsStopped());
  EXPECT_TRUE(freed);
  EXPECT_FALSE(component);
}

TEST_F(RoutineHost, end_of_frame_wait_resumes_after_late_update_of_the_same_frame) {
  struct Late : Component {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  std::vector<std::string> log;
  // The pointer has no initial value, so it must be set before the first frame calls LateUpdate.
  host->gameObject().AddComponent<Late>()->log = &log;
  auto body = [&]() -> Coroutine {
    co_yield nullptr;
    log.push_back("routine " + std::to_string(Time::frameCount()));
    // The same wait object is yielded twice, so it must not count as finished because of its first
    // use.
    auto wait = std::make_shared<WaitForEndOfFrame>();
    co_yield wait;
    log.push_back("end " + std::to_string(Time::frameCount()));
    co_yield wait;  // yielded during the end of frame: the next frame's end
    log.push_back("end " + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(body());
  world.StepFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"routine 1", "late", "end 1", "late", "end 2"}));
}

TEST_F(RoutineHost, fixed_update_wait_resumes_after_a_fixed_step) {
  world.runtime().time().fixedDeltaTime = 0.5f;
  auto body = [this]() -> Coroutine {
    co_yield std::make_shared<WaitForFixedUpdate>();
    Note();
  };
  host->StartCoroutine(body());
  world.Step();  // 0.25: no fixed step yet
  EXPECT_TRUE(frames.empty());
  world.Step();  // 0.5
  EXPECT_EQ(frames, (std::vector<int>{2}));
  EXPECT_TRUE(Time::inFixedTimeStep() == false);
}

TEST_F(RoutineHost, custom_waits_are_stepped_until_they_stop_waiting) {
  bool ready = false;
  auto body = [&]() -> Coroutine {
    co_yield std::make_shared<WaitUntil>([&] { return ready; });
    Note();
    co_yield std::make_shared<WaitWhile>([&] { return ready; });
    Note();
  };
  host->StartCoroutine(body());
  world.StepFrames(3);
  EXPECT_TRUE(frames.empty());
  // Set before frame 4, which ends the WaitUntil. The WaitWhile then holds through frame 5 and
  // lets go on frame 6, once ready is false again.
  ready = true;
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{4}));
  world.Step();
  ready = false;
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{4, 6}));
}

TEST_F(RoutineHost, realtime_wait_ignores_time_scale) {
  // With scaled time at a standstill a WaitForSeconds would never end. The realtime wait counts
  // the unscaled frames, 2 × 0.25 = 0.5 s.
  Time::SetTimeScale(0.f);
  auto body = [this]() -> Coroutine {
    co_yield std::make_shared<WaitForSecondsRealtime>(0.5f);
    Note();
  };
  host->StartCoroutine(body());
  world.Step();
  EXPECT_TRUE(frames.empty());
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{2}));
  EXPECT_EQ(Time::timeAsDouble(), 0.0);
}

// What the idle loop sleeps on: the soonest routine wait, in real seconds.
TEST_F(RoutineHost, seconds_until_due_is_the_soonest_timed_wait_and_zero_for_a_polled_one) {
  Runtime& runtime = world.runtime();
  EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity());
  Time::SetTimeScale(0.5f);
  auto scaled = []() -> Coroutine { co_yield std::make_shared<WaitForSeconds>(2.f); };
  auto realtime = []() -> Coroutine { co_yield std::make_shared<WaitForSecondsRealtime>(1.5f); };
  auto first = host->StartCoroutine(scaled());
  EXPECT_DOUBLE_EQ(runtime.SecondsUntilDue(), 4.0);  // 2 scaled seconds at half speed
  auto second = host->StartCoroutine(realtime());
  world.Step();  // a quarter of a second
  // The realtime wait has 1.5 - 0.25 = 1.25 s left. The scaled one has 2 - 0.125 = 1.875 scaled
  // seconds left, or 3.75 real ones at half speed, and that becomes the answer once the shorter
  // wait is stopped.
  EXPECT_NEAR(runtime.SecondsUntilDue(), 1.25, 1e-6);
  host->StopCoroutine(second);
  EXPECT_NEAR(runtime.SecondsUntilDue(), 3.75, 1e-6);
  Time::SetTimeScale(0.f);  // scaled time stands still: never due
  EXPECT_EQ(runtime.SecondsUntilDue(), std::numeric_limits<double>::infinity());
  // A hook lowers the answer (a transfer in flight polls).
  Subscription hook = runtime.AddDueHook([](double& seconds) { seconds = std::min(seconds, 0.75); });
  EXPECT_DOUBLE_EQ(runtime.SecondsUntilDue(), 0.75);
  hook.Reset();
  // A condition can only be polled.
  auto polled = []() -> Coroutine {
    auto never = std::make_shared<WaitUntil>([] { return false; });
    co_yield never;
  };
  host->StartCoroutine(polled());
  // Zero, the soonest possible, wins over the frozen timed wait, which on its own would give
  // infinity.
  EXPECT_EQ(runtime.SecondsUntilDue(), 0.0);
  Time::SetTimeScale(1.f);
}

TEST_F(RoutineHost, async_operation_resumes_once_done) {
  auto op = std::make_shared<PendingOperation>();
  auto body = [&]() -> Coroutine {
    co_yield op;
    Note();
  };
  host->StartCoroutine(body());
  world.StepFrames(2);
  EXPECT_TRUE(frames.empty());
  // Completing the operation does not resume the routine on the spot; that happens in the next
  // frame, the third.
  op->Complete();
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{3}));
}

// The coroutine keeps only a reference to log, so the caller's vector has to outlive it.
Coroutine Inner(std::vector<std::string>& log) {
  log.push_back("inner 1");
  co_yield nullptr;
  log.push_back("inner 2");
  co_yield std::make_shared<WaitForSeconds>(0.5f);
  log.push_back("inner end");
}

TEST_F(RoutineHost, nested_routine_runs_to_its_end_before_the_parent_resumes) {
  std::vector<std::string> log;
  auto body = [&]() -> Coroutine {
    log.push_back("outer start");
    // The nested routine takes its first step as soon as it is yielded, so "inner 1" is logged
    // before StartCoroutine returns.
    co_yield Inner(log).Share();
    log.push_back("outer resumed " + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(body());
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner 1"}));
  world.Step();  // 0.25: inner 2, then waits till 0.75
  world.Step();  // 0.5
  EXPECT_EQ(log.back(), "inner 2");
  world.Step();  // 0.75: the inner one ends and the outer goes on in the same step
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner 1", "inner 2", "inner end", "outer resumed 3"}));
}

TEST_F(RoutineHost, routine_stopped_from_inside_its_own_step_ends_there) {
  std::shared_ptr<RoutineHandle> self;
  int steps = 0;
  auto body = [&]() -> Coroutine {
    ++steps;
    // self is assigned only when StartCoroutine returns, after the first step has run. This yield
    // puts off its use until the handle exists.
    co_yield nullptr;
    ++steps;
    host->StopCoroutine(self);
    co_yield nullptr;
    ++steps;
  };
  self = host->StartCoroutine(body());
  world.StepFrames(4);
  // The stop takes effect at the following co_yield: the current step completes, and the third
  // increment never runs.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(self->IsStopped());
}

TEST_F(RoutineHost, stop_all_and_foreign_handles) {
  auto other = GameObject::Create("other")->AddComponent<Host>();
  int ticks = 0;
  auto forever = [&]() -> Coroutine {
    for (;;) {
      ++ticks;
      co_yield nullptr;
    }
  };
  auto a = host->StartCoroutine(forever());
  auto b = host->StartCoroutine(forever());
  other->StopCoroutine(a);  // not its routine
  world.Step();
  // Two starts give 2 ticks and one frame resumes both routines for 4. With a stopped by the other
  // host there would be only 3.
  EXPECT_EQ(ticks, 4);
  host->StopAllCoroutines();
  world.StepFrames(2);
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(a->IsStopped());
  EXPECT_TRUE(b->IsStopped());
}

TEST_F(RoutineHost, destroy_and_deactivation_stop_routines_but_disabling_does_not) {
  int ticks = 0;
  auto forever = [&]() -> Coroutine {
    for (;;) {
      ++ticks;
      co_yield nullptr;
    }
  };
  auto handle = host->StartCoroutine(forever());
  host->SetEnabled(false);
  world.Step();
  // One tick at the start and one in this frame: a disabled component's routines go on running.
  EXPECT_EQ(ticks, 2);
  host->gameObject().SetActive(false);
  world.Step();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(handle->IsStopped());

  host->gameObject().SetActive(true);
  // Activating the object again does not revive the first routine. If it did, the final count
  // would be higher than 4.
  auto second = host->StartCoroutine(forever());
  Object::Destroy(host.Get());
  world.StepFrames(2);
  EXPECT_EQ(ticks, 4);  // started (3), resumed in the frame of the destroy (4), then gone
  EXPECT_TRUE(second->IsStopped());
}

TEST_F(RoutineHost, starting_on_an_inactive_object_is_refused_and_logged) {
  host->gameObject().SetActive(false);
  auto body = []() -> Coroutine { co_yield nullptr; };
  auto handle = host->StartCoroutine(body());
  // A refused start still returns a handle, already done, so the caller can query it as usual.
  EXPECT_TRUE(handle->IsDone());
  EXPECT_EQ(world.log().Count(LogType::Error), 1u);
}

TEST_F(RoutineHost, throwing_step_is_logged_ends_the_routine_and_wakes_its_waiters) {
  auto failing = []() -> Coroutine {
    co_yield nullptr;
    throw std::runtime_error("step failed");
  };
  auto handle = host->StartCoroutine(failing());
  auto waiter = [&]() -> Coroutine {
    co_yield handle;
    Note();
  };
  host->StartCoroutine(waiter());
  world.Step();
  // The exception does not leave Step. The waiter resumes as it would after a normal end, so code
  // that cares about the outcome has to ask the handle.
  EXPECT_TRUE(handle->IsFaulted());
  EXPECT_EQ(world.log().Count(LogType::Exception), 1u);
  EXPECT_EQ(frames, (std::vector<int>{1}));  // the waiter comes later in the same pass
}

TEST_F(RoutineHost, waiting_on_a_stopped_routine_resumes) {
  auto forever = []() -> Coroutine {
    for (;;) co_yield nullptr;
  };
  auto target = host->StartCoroutine(forever());
  auto waiter = [&]() -> Coroutine {
    co_yield target;
    Note();
  };
  host->StartCoroutine(waiter());
  world.StepFrames(2);
  EXPECT_TRUE(frames.empty());
  // Stopped between frames; the waiter notices in the next frame and not inside this call.
  host->StopCoroutine(target);
  world.Step();
  EXPECT_EQ(frames, (std::vector<int>{3}));
}

TEST_F(RoutineHost, yielding_an_ancestor_faults_instead_of_looping) {
  // Yields itself on every step. It could only resume after its own end, so the wait has to be
  // refused, and the handle is faulted before StartCoroutine returns.
  struct SelfYield : Routine, std::enable_shared_from_this<SelfYield> {
    Value current;
    bool MoveNext() override {
      current = Value(shared_from_this());
      return true;
    }
    const Value& Current() const override { return current; }
  };
  auto self = std::make_shared<SelfYield>();
  auto handle = host->StartCoroutine(self);
  EXPECT_TRUE(handle->IsFaulted());
  EXPECT_EQ(world.log().Count(LogType::Exception), 1u);
  // current holds a shared pointer to the object that contains it. Clearing it breaks the cycle,
  // which would otherwise keep the object from ever being freed.
  self->current = Value();
}

}  // namespace
}  // namespace engine
