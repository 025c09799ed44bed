#pragma once
// A typed in-process event with zero to three payload values. Persistent listeners
// run in the order they were added, then the one-shot listeners, which the same
// dispatch drops. Lists are immutable values: a dispatch runs the list it took, so
// adding or removing during a dispatch holds from the next one on.
//
// Adding tests identity (the same Callback object is never added twice); removing
// tests equality (the most recently added callback of the same receiver and
// operation goes). Main thread only.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/signals/callback.h"

template <class... Args>
class Signal {
  static_assert(sizeof...(Args) <= 3, "a signal carries at most three payload values");

 public:
  using CallbackType = Callback<Args...>;
  using List = std::shared_ptr<const std::vector<CallbackType>>;

  Signal() = default;
  // A copy has the listeners but its own lifetime.
  Signal(const Signal& other) : listener(other.listener), onceListener(other.onceListener) {}
  Signal& operator=(const Signal& other) {
    listener = other.listener;
    onceListener = other.onceListener;
    return *this;
  }
  ~Signal() { *alive_ = false; }

  void AddListener(const CallbackType& callback) { AddUnique(listener, callback); }
  void AddListenerOnce(const CallbackType& callback) { AddUnique(onceListener, callback); }

  void RemoveListener(const CallbackType& callback) {
    RemoveLastEqual(listener, callback);
    RemoveLastEqual(onceListener, callback);
  }

  void RemoveAllListeners() {
    listener = Empty();
    onceListener = Empty();
  }

  bool HasListener() const { return !listener->empty() || !onceListener->empty(); }

  void Dispatch(Args... args) {
    List persistent = listener;
    auto alive = alive_;
    for (const auto& callback : *persistent) callback(args...);
    // A listener may have destroyed the signal's owner, and the signal with it.
    if (!*alive) return;

    List once = onceListener;
    if (once->empty()) return;
    onceListener = Empty();
    std::size_t called = 0;
    try {
      for (; called < once->size(); ++called) (*once)[called](args...);
    } catch (...) {
      // The one-shot listeners not reached yet stay pending for the next dispatch,
      // ahead of any added meanwhile; the one that threw has had its call. A listener
      // that destroyed the signal's owner leaves nothing to keep them in.
      if (*alive) KeepPending(*once, called + 1);
      throw;
    }
  }

  // The current lists (for inspection; each is an immutable snapshot).
  const List& Listeners() const { return listener; }
  const List& OnceListeners() const { return onceListener; }

 private:
  static List Empty() {
    static const List empty = std::make_shared<const std::vector<CallbackType>>();
    return empty;
  }

  static bool ContainsObject(const std::vector<CallbackType>& list, const CallbackType& callback) {
    return std::any_of(list.begin(), list.end(), [&](const CallbackType& c) { return c.IsSameObject(callback); });
  }

  static void AddUnique(List& list, const CallbackType& callback) {
    if (ContainsObject(*list, callback)) return;
    auto next = std::make_shared<std::vector<CallbackType>>(*list);
    next->push_back(callback);
    list = std::move(next);
  }

  static void RemoveLastEqual(List& list, const CallbackType& callback) {
    for (std::size_t i = list->size(); i-- > 0;) {
      if ((*list)[i] == callback) {
        auto next = std::make_shared<std::vector<CallbackType>>(*list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list = std::move(next);
        return;
      }
    }
  }

  void KeepPending(const std::vector<CallbackType>& taken, std::size_t from) {
    if (from >= taken.size()) return;
    auto next = std::make_shared<std::vector<CallbackType>>(taken.begin() + static_cast<std::ptrdiff_t>(from),
                                                            taken.end());
    for (const auto& added : *onceListener)
      if (!ContainsObject(*next, added)) next->push_back(added);
    onceListener = std::move(next);
  }

  List listener = Empty();
  List onceListener = Empty();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
