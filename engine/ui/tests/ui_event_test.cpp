// A widget event's listeners: removing them all (persistent ones too) leaves every
// subscription handed out before safe to release, and never removes a later listener.
#include <gtest/gtest.h>

#include "engine/ui/ui_event.h"

namespace {

TEST(UiEvent, removing_all_listeners_keeps_old_subscriptions_harmless) {
  engine::UiEvent<int> event;
  std::vector<int> calls;
  engine::Subscription early = event.AddListener([&](int v) { calls.push_back(v); });
  event.AddPersistentListener([&](int v) { calls.push_back(10 * v); });
  event.Invoke(1);
  event.RemoveAllListeners();
  EXPECT_EQ(event.listenerCount(), 0u);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 10}));
  engine::Subscription later = event.AddListener([&](int v) { calls.push_back(100 * v); });
  early.Reset();  // must not take the later listener with it
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 300}));
}

TEST(UiEvent, a_listener_may_remove_them_all_while_the_event_runs) {
  engine::UiEvent<> event;
  int after = 0;
  event.AddPersistentListener([&] { event.RemoveAllListeners(); });
  event.AddPersistentListener([&] { ++after; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(after, 0) << "removed listeners are skipped at once";
  EXPECT_EQ(event.listenerCount(), 0u);
}

}  // namespace
