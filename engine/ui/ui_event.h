#pragma once
// A widget's event (a button's click, a toggle's value change): listeners added at run
// time, called in the order added; AddListener answers the subscription that removes the
// listener again. A copied widget (Instantiate) starts with no listeners.
//   Subscription s = button->onClick.AddListener([] { ... });
#include <functional>
#include <memory>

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
  void Invoke(Args... args) { list_->Invoke(args...); }
  std::size_t listenerCount() const { return list_->size(); }

 private:
  std::unique_ptr<CallbackList<Args...>> list_ = std::make_unique<CallbackList<Args...>>();
};

}  // namespace engine
