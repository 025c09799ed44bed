#pragma once
// An ordered list of callbacks for engine events (frame hooks, quitting, scene events).
// Callbacks run in the order they were added; one that throws is logged as an exception
// entry and the rest still run. Adding or removing during a call is safe: callbacks added
// then wait for the next call, removed ones are skipped at once. Invoking allocates nothing.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/runtime/log.h"

namespace engine {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  [[nodiscard]] Subscription Add(Callback callback) {
    const std::uint64_t id = ++state_->lastId;
    state_->slots.push_back(std::make_unique<Slot>(Slot{std::move(callback), true, id}));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Invoke(Args... args) {
    auto keep = state_;  // a callback may destroy the list itself
    State& s = *keep;
    ++s.depth;
    const size_t n = s.slots.size();
    for (size_t i = 0; i < n; ++i) {
      Slot* slot = s.slots[i].get();
      if (!slot->alive) continue;
      try {
        slot->callback(args...);
      } catch (...) {
        LogStream::Instance().ReportUnhandled(std::current_exception());
      }
    }
    if (--s.depth == 0) s.Compact();
  }

  size_t size() const {
    size_t n = 0;
    for (const auto& slot : state_->slots) n += slot->alive ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

  // Drops every callback; subscriptions handed out before stay safe to release.
  void Clear() {
    for (auto& slot : state_->slots) slot->alive = false;
    state_->dirty = true;
    if (state_->depth == 0) state_->Compact();
  }

 private:
  struct Slot {
    Callback callback;
    bool alive;
    std::uint64_t id;
  };
  struct State {
    std::vector<std::unique_ptr<Slot>> slots;
    int depth = 0;
    bool dirty = false;

    std::uint64_t lastId = 0;

    // The slot may be gone already (Clear dropped it).
    void Remove(std::uint64_t id) {
      auto found = std::find_if(slots.begin(), slots.end(), [id](const auto& s) { return s->id == id; });
      if (found == slots.end()) return;
      (*found)->alive = false;
      dirty = true;
      if (depth == 0) Compact();
    }
    void Compact() {
      if (!dirty) return;
      dirty = false;
      std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
