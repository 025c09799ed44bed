#pragma once
// A widget's event (a button's click, a toggle's value change): listeners added at run
// time, called in the order added; AddListener answers the subscription that removes the
// listener again. A copied widget (Instantiate) starts with no listeners.
//   Subscription s = button->onClick.AddListener([] { ... });
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/subscription.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  [[nodiscard]] Subscription AddListener(std::function<void(Args...)> listener) {
    return list_->Add(std::move(listener));
  }
  // A listener that stays as long as the event (screens built in code wire these).
  void AddPersistentListener(std::function<void(Args...)> listener) {
    kept_.push_back(list_->Add(std::move(listener)));
  }
  void Invoke(Args... args) { list_->Invoke(args...); }
  // Removes every listener, the persistent ones too.
  void RemoveAllListeners() {
    list_->Clear();
    kept_.clear();
  }
  std::size_t listenerCount() const { return list_->size(); }

 private:
  std::unique_ptr<CallbackList<Args...>> list_ = std::make_unique<CallbackList<Args...>>();
  std::vector<Subscription> kept_;
};

// A subscription a widget keeps to another widget's event; a copied widget holds none
// (it subscribes again when enabled).
class OwnedSubscription {
 public:
  OwnedSubscription() = default;
  OwnedSubscription(const OwnedSubscription&) {}
  OwnedSubscription& operator=(const OwnedSubscription&) { return *this; }
  OwnedSubscription(OwnedSubscription&&) noexcept = default;
  OwnedSubscription& operator=(OwnedSubscription&&) noexcept = default;
  OwnedSubscription& operator=(Subscription s) {
    sub_ = std::move(s);
    return *this;
  }
  void Reset() { sub_.Reset(); }

 private:
  Subscription sub_;
};

}  // namespace engine
