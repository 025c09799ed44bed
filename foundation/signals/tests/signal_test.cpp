/*
 * Pins down the order, identity and lifetime rules of Signal, Callback and SignalRecorder. Most
 * tests let listeners append to a journal or a list of calls, then compare the whole sequence, so
 * a missing, extra or misplaced call fails alike. Several listeners change, re-enter or destroy
 * the signal while it is dispatching, which checks that a dispatch works on the lists it took and
 * not on the signal's current ones.
 */
#include "foundation/signals/signal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/signals/signal_recorder.h"

namespace {

// A receiver that writes each call into a shared journal.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  // Writes "a:1" where OnOther writes "a/other:1", so an expected sequence shows which operation
  // ran as well as who received it.
  void OnEvent(int value) { journal->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { journal->push_back(name + "/other:" + std::to_string(value)); }
};

// The journal is declared before the listeners that hold its address. The framework builds a new
// fixture for each test, so no listener carries over.
struct SignalTest : ::testing::Test {
  std::vector<std::string> journal;
  Listener a{"a", &journal};
  Listener b{"b", &journal};
  Signal<int> signal;
};

TEST_F(SignalTest, the_same_callback_object_is_added_once_but_separately_made_equal_ones_twice) {
  auto cb = MakeCallback(&a, &Listener::OnEvent);
  signal.AddListener(cb);
  signal.AddListener(cb);
  signal.Dispatch(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1"}));

  // A second MakeCallback creates a separate object. Adding compares identity, so this one is
  // appended although it equals cb, and the next dispatch calls the receiver twice.
  signal.AddListener(MakeCallback(&a, &Listener::OnEvent));
  journal.clear();
  signal.Dispatch(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "a:2"}));
}

TEST_F(SignalTest, callbacks_are_equal_by_receiver_and_operation) {
  auto first = MakeCallback(&a, &Listener::OnEvent);
  EXPECT_TRUE(first == MakeCallback(&a, &Listener::OnEvent));
  EXPECT_FALSE(first.IsSameObject(MakeCallback(&a, &Listener::OnEvent)));
  EXPECT_FALSE(first == MakeCallback(&b, &Listener::OnEvent));
  EXPECT_FALSE(first == MakeCallback(&a, &Listener::OnOther));
  Callback<int> lambda([](int) {});
  Callback<int> copy = lambda;
  EXPECT_TRUE(lambda == copy);
  EXPECT_TRUE(lambda.IsSameObject(copy));
  // A plain callable uses its own internal object as receiver and operation, so two lambdas with
  // identical text still differ, while the copy above shares that object and is equal.
  EXPECT_FALSE(lambda == Callback<int>([](int) {}));
}

TEST_F(SignalTest, removing_takes_out_only_the_most_recently_added_equal_callback) {
  auto first = MakeCallback(&a, &Listener::OnEvent);
  auto second = MakeCallback(&a, &Listener::OnEvent);
  signal.AddListener(first);
  signal.AddListener(MakeCallback(&b, &Listener::OnEvent));
  signal.AddListener(second);
  // The list is first, b's callback, second. The search runs from the back, matches second at
  // index 2 and stops, leaving first at index 0.
  signal.RemoveListener(MakeCallback(&a, &Listener::OnEvent));
  // ASSERT and not EXPECT, because the next line indexes into the list.
  ASSERT_EQ(signal.Listeners()->size(), 2u);
  EXPECT_TRUE((*signal.Listeners())[0].IsSameObject(first));

  // A callback in neither list changes nothing.
  signal.RemoveListener(MakeCallback(&b, &Listener::OnOther));
  EXPECT_EQ(signal.Listeners()->size(), 2u);
}

TEST_F(SignalTest, removal_applies_to_both_lists) {
  signal.AddListener(MakeCallback(&a, &Listener::OnEvent));
  signal.AddListenerOnce(MakeCallback(&a, &Listener::OnEvent));
  // One call takes one match out of each list, so no listener is left in either.
  signal.RemoveListener(MakeCallback(&a, &Listener::OnEvent));
  EXPECT_FALSE(signal.HasListener());
}

TEST_F(SignalTest, one_shot_listeners_run_after_persistent_ones_and_only_once) {
  auto cb = MakeCallback(&a, &Listener::OnEvent);
  signal.AddListenerOnce(MakeCallback(&b, &Listener::OnEvent));
  signal.AddListener(cb);
  // Uniqueness is checked per list, so the same object may be both persistent and one-shot.
  // Dispatch(1) therefore calls a, then b and a from the one-shot list; Dispatch(2) reaches only
  // the persistent a.
  signal.AddListenerOnce(cb);
  signal.Dispatch(1);
  signal.Dispatch(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:1", "a:2"}));
}

TEST_F(SignalTest, changes_made_during_a_dispatch_follow_the_taken_lists) {
  Signal<> s;
  std::vector<std::string> calls;
  Callback<> late([&] { calls.push_back("late"); });
  Callback<> onceLate([&] { calls.push_back("onceLate"); });
  Callback<> onceFromOnce([&] { calls.push_back("onceFromOnce"); });
  Callback<> once([&] {
    calls.push_back("once");
    s.AddListenerOnce(onceFromOnce);
  });
  Callback<> self([&] { calls.push_back("self"); });
  Callback<> other([&] { calls.push_back("other"); });
  Callback<> adder([&] {
    calls.push_back("adder");
    s.RemoveListener(self);
    s.RemoveListener(other);
    s.AddListener(late);
    s.AddListenerOnce(onceLate);
  });
  s.AddListener(self);
  s.AddListener(adder);
  s.AddListener(other);
  s.AddListenerOnce(once);

  s.Dispatch();
  // The persistent list was taken before adder ran, so other is still called and late is not. The
  // one-shot list is taken only after the persistent calls, so onceLate, added by adder, still
  // runs in this dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder", "other", "once", "onceLate"}));
  calls.clear();
  s.Dispatch();
  // Persistent listeners are now adder and late. onceFromOnce has waited since the first dispatch,
  // and adder appends onceLate behind it; adding late again changes nothing, as it is the same
  // object.
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late", "onceFromOnce", "onceLate"}));
}

TEST_F(SignalTest, a_nested_dispatch_takes_the_one_shot_list_first) {
  Signal<> s;
  std::vector<std::string> calls;
  bool nested = false;
  Callback<> redispatch([&] {
    calls.push_back("persistent");
    // Without the flag the listener would dispatch itself without end.
    if (!nested) {
      nested = true;
      s.Dispatch();
    }
  });
  Callback<> once([&] { calls.push_back("once"); });
  s.AddListener(redispatch);
  s.AddListenerOnce(once);
  s.Dispatch();
  // The inner dispatch empties the one-shot list before calling once, so the outer one finds
  // nothing left when it gets there.
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "persistent", "once"}));
}

TEST_F(SignalTest, a_persistent_throw_stops_the_dispatch_and_keeps_one_shots_pending) {
  Signal<> s;
  std::vector<std::string> calls;
  s.AddListener(Callback<>([] { throw std::runtime_error("boom"); }));
  Callback<> after([&] { calls.push_back("after"); });
  s.AddListener(after);
  s.AddListenerOnce(Callback<>([&] { calls.push_back("once"); }));
  EXPECT_THROW(s.Dispatch(), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  // The throw leaves Dispatch before the one-shot list is taken, so that list is untouched.
  EXPECT_EQ(s.OnceListeners()->size(), 1u);
}

TEST_F(SignalTest, a_throwing_one_shot_keeps_the_uncalled_one_shots_for_the_next_dispatch) {
  Signal<> s;
  std::vector<std::string> calls;
  Callback<> added([&] { calls.push_back("added"); });
  s.AddListenerOnce(Callback<>([&] { calls.push_back("first"); }));
  s.AddListenerOnce(Callback<>([&] {
    calls.push_back("thrower");
    // Goes into the list that the running dispatch has already emptied, so added is not called in
    // this round.
    s.AddListenerOnce(added);
    throw std::runtime_error("boom");
  }));
  s.AddListenerOnce(Callback<>([&] { calls.push_back("third"); }));
  EXPECT_THROW(s.Dispatch(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower"}));
  calls.clear();
  s.Dispatch();
  // The throw came at index 1, so entries from index 2 on are kept: third, followed by added. The
  // thrower itself is not retried.
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
  calls.clear();
  s.Dispatch();
  EXPECT_TRUE(calls.empty());
}

TEST(Signal, a_listener_may_destroy_the_signal_it_was_called_from) {
  struct Model {
    Signal<int> changed;
  };
  auto model = std::make_unique<Model>();
  std::vector<std::string> journal;
  Listener later{"later", &journal};
  model->changed.AddListener(Callback<int>([&](int) { model.reset(); }));
  model->changed.AddListener(MakeCallback(&later, &Listener::OnEvent));
  model->changed.AddListenerOnce(MakeCallback(&later, &Listener::OnOther));
  model->changed.Dispatch(7);  // the rest of the taken list still runs; nothing touches the freed signal
  EXPECT_EQ(model, nullptr);
  // The taken list and the alive flag are held by the dispatch itself, so later still gets its
  // call. The flag then reads false and the one-shot stage is skipped; otherwise "later/other:7"
  // would follow.
  EXPECT_EQ(journal, (std::vector<std::string>{"later:7"}));
}

TEST(Signal, a_one_shot_listener_may_destroy_the_signal_and_then_throw) {
  // Scribbles over the model when it is freed, so touching the freed signal crashes
  // even without the sanitizer.
  struct Model {
    Signal<> changed;
    // Forwards to the global operator so that the global delete below matches the allocation.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p, std::size_t size) {
      std::memset(p, 0, size);
      ::operator delete(p);
    }
  };
  auto model = std::make_unique<Model>();
  std::vector<std::string> calls;
  model->changed.AddListenerOnce(Callback<>([&] {
    calls.push_back("destroyer");
    model.reset();
    throw std::runtime_error("boom");
  }));
  model->changed.AddListenerOnce(Callback<>([&] { calls.push_back("never"); }));
  EXPECT_THROW(model->changed.Dispatch(), std::runtime_error);
  EXPECT_EQ(model, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"destroyer"}));
}

TEST_F(SignalTest, dispatching_without_listeners_does_nothing) {
  // Three payload values is the most a Signal accepts.
  Signal<int, std::string, double> s;
  EXPECT_FALSE(s.HasListener());
  s.Dispatch(1, "x", 2.0);
  s.AddListener(Callback<int, std::string, double>([](int, std::string, double) {}));
  EXPECT_TRUE(s.HasListener());
  s.RemoveAllListeners();
  EXPECT_FALSE(s.HasListener());
}

TEST_F(SignalTest, free_functions_and_const_operations_make_equal_callbacks) {
  struct Counter {
    int* hits;
    void Read(int) const { ++*hits; }
  };
  int hits = 0;
  const Counter counter{&hits};
  // The const receiver selects the MakeCallback overload for const member functions.
  signal.AddListener(MakeCallback(&counter, &Counter::Read));
  signal.Dispatch(0);
  EXPECT_EQ(hits, 1);
  signal.RemoveListener(MakeCallback(&counter, &Counter::Read));
  EXPECT_FALSE(signal.HasListener());

  static int freeHits;
  freeHits = 0;  // the counter outlives the test when it is repeated in one process
  // Only a lambda without captures converts to a function pointer, so its counter must have static
  // storage. With no receiver, equality rests on the function pointer alone.
  void (*fn)(int) = [](int) { ++freeHits; };
  signal.AddListener(MakeCallback(fn));
  signal.Dispatch(0);
  EXPECT_EQ(freeHits, 1);
  signal.RemoveListener(MakeCallback(fn));
  EXPECT_FALSE(signal.HasListener());
}

TEST(SignalRecorder, records_each_dispatch_with_its_values_until_destroyed) {
  Signal<int, std::string> s;
  {
    // The inner scope destroys the recorder before the signal, and its destructor removes the
    // listener; the check after the scope relies on that.
    SignalRecorder rec(s);
    s.Dispatch(1, "one");
    s.Dispatch(2, "two");
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.At(0), std::make_tuple(1, std::string("one")));
    EXPECT_EQ(rec.Last<1>(), "two");
    EXPECT_EQ(rec.Values<0>(), (std::vector<int>{1, 2}));
  }
  EXPECT_FALSE(s.HasListener());

  // Reference payloads are recorded as values.
  Signal<const std::string&> byRef;
  SignalRecorder refs(byRef);
  std::string text = "kept";
  byRef.Dispatch(text);
  text = "changed";
  // The recorder stores decayed types, here std::string, so it copied the text during the dispatch
  // and the later assignment does not reach it.
  EXPECT_EQ(refs.Last<0>(), "kept");
}

}  // namespace
