#pragma once
// The event raised after a language was loaded. Unlike the foundation's signals it keeps
// duplicates: a listener added twice is called twice, and a removal takes away the most
// recently added occurrence of that owner's listener. It starts with one listener that
// does nothing, so raising it never finds it empty.
#include <functional>
#include <vector>

class LanguageChangedEvent {
 public:
  using Listener = std::function<void()>;

  LanguageChangedEvent() { listeners_.push_back({nullptr, [] {}}); }

  void Add(const void* owner, Listener listener) { listeners_.push_back({owner, std::move(listener)}); }
  void Remove(const void* owner) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
      if (it->owner == owner && owner != nullptr) {
        listeners_.erase(std::next(it).base());
        return;
      }
  }
  // Calls the listeners present when it starts, in the order they were added.
  void Raise() const {
    auto snapshot = listeners_;
    for (const auto& entry : snapshot) entry.listener();
  }
  std::size_t Count() const { return listeners_.size(); }

 private:
  struct Entry {
    const void* owner;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};
