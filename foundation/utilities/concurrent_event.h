#pragma once
// A multicast event whose handlers can be added and removed from any thread without
// a lock: the handler list is an immutable value swapped in with compare-and-swap.
// Invoking runs the handlers on the calling thread, in the order they were added; a
// handler that throws ends the invocation and the exception reaches the caller.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "foundation/signals/callback.h"

template <class... Args>
class ConcurrentEvent {
 public:
  using Handler = Callback<Args...>;
  using List = std::vector<Handler>;

  ConcurrentEvent() : handlers_(std::make_shared<const List>()) {}
  ConcurrentEvent(const ConcurrentEvent&) = delete;
  ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

  // Appends, as a multicast delegate does (the same handler may be added twice).
  void Add(const Handler& handler) {
    Update([&](List& list) {
      list.push_back(handler);
      return true;
    });
  }
  // Removes the most recently added handler equal to `handler`, if any.
  void Remove(const Handler& handler) {
    Update([&](List& list) {
      for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == handler) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          return true;
        }
      }
      return false;
    });
  }
  void Clear() { handlers_.store(std::make_shared<const List>()); }

  // False when there was no handler to run.
  bool Invoke(Args... args) const {
    auto snapshot = handlers_.load();
    for (const auto& handler : *snapshot) handler(args...);
    return !snapshot->empty();
  }
  std::size_t Count() const { return handlers_.load()->size(); }
  bool Empty() const { return Count() == 0; }

 private:
  template <class Change>
  void Update(Change change) {
    auto current = handlers_.load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      if (!change(*next)) return;
      std::shared_ptr<const List> replacement = std::move(next);
      if (handlers_.compare_exchange_weak(current, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
};
