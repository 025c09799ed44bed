#pragma once
// The counters the menus show: each follows the player model but shows its old value until
// updated, so that a reward can count up into it. Bindings are keyed by ViewModelController;
// the economy derives the one that follows the player model.
#include <cstdint>
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/types/resource_type.h"

template <class T>
class ViewModelDelta {
 public:
  // Shows `initial` and follows the model's (old, new) signal: a change only moves the
  // future value; Update shows it.
  ViewModelDelta(T initial, Signal<T, T>& modelChanged)
      : oldValue_(initial), futureValue_(initial), alive_(std::make_shared<bool>(true)) {
    modelChanged.AddListener([this, alive = alive_](T, T next) {
      if (*alive) futureValue_ = next;
    });
  }
  ViewModelDelta(const ViewModelDelta&) = delete;
  ViewModelDelta& operator=(const ViewModelDelta&) = delete;
  // The model keeps the listener; it does nothing once the delta is gone.
  ~ViewModelDelta() { *alive_ = false; }

  T Value() const { return oldValue_; }
  // (from, to)
  Signal<T, T> ChangedSignal;

  // Animated: (shown, future), then shows the future value; otherwise shows it, then
  // (future, future). Nothing when the two are equal.
  void Update(bool animated) {
    if (oldValue_ == futureValue_) return;
    T future = futureValue_;
    if (animated) {
      T shown = oldValue_;
      ChangedSignal.Dispatch(shown, future);
      oldValue_ = future;
    } else {
      oldValue_ = future;
      ChangedSignal.Dispatch(future, future);
    }
  }

 private:
  T oldValue_;
  T futureValue_;
  std::shared_ptr<bool> alive_;
};

class ViewModelController {
 public:
  virtual ~ViewModelController() = default;
  virtual void Initialize() {}
  virtual void UpdateAll(bool /*animated*/) {}
  // Coins, Gold or Xp animated; other types do nothing.
  virtual void Update(ResourceType /*type*/) {}
  // The gold delta for Gold, the coins delta for any other type.
  virtual ViewModelDelta<std::int32_t>* GetViewModelDelta(ResourceType /*type*/) { return nullptr; }
  // The shown level and experience; none until initialised.
  virtual ViewModelDelta<std::int32_t>* GetLevelDelta() { return nullptr; }
  virtual ViewModelDelta<std::int64_t>* GetExperienceDelta() { return nullptr; }
  // Set whenever the player gains a level; the main menu clears it after its notifications.
  bool LevelUpAvailable = false;
};

GAME_TYPE_NAME(ViewModelController, "ViewModelController")
