#pragma once
// The counters the menus show: each follows the player model but shows its old value until
// updated, so that a reward can count up into it. Bindings are keyed by ViewModelController;
// the economy derives the one that follows the player model.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/type_name.h"
#include "foundation/signals/signal.h"
#include "shell/types/resource_type.h"

template <class T>
class ViewModelDelta {
 public:
  // `model` answers the model's current value; the shown value starts there.
  explicit ViewModelDelta(std::function<T()> model) : model_(std::move(model)), value_(model_()) {}

  T Value() const { return value_; }
  // (shown value, new value)
  Signal<T, T> ChangedSignal;

  void Update(bool animated) {
    T modelValue = model_();
    if (value_ == modelValue) return;
    if (animated) {
      T shown = value_;
      ChangedSignal.Dispatch(shown, modelValue);
      value_ = modelValue;
    } else {
      value_ = modelValue;
      ChangedSignal.Dispatch(modelValue, modelValue);
    }
  }

 private:
  std::function<T()> model_;
  T value_;
};

class ViewModelController {
 public:
  virtual ~ViewModelController() = default;
  virtual void Initialize() {}
  virtual void UpdateAll(bool /*animated*/) {}
  // Coins, Gold or Xp animated; other types do nothing.
  virtual void Update(ResourceType /*type*/) {}
  // The gold delta for Gold, the coins delta for any other type.
  virtual ViewModelDelta<std::int64_t>* GetViewModelDelta(ResourceType /*type*/) { return nullptr; }
  // Set whenever the player gains a level; the main menu clears it after its notifications.
  bool LevelUpAvailable = false;
};

GAME_TYPE_NAME(ViewModelController, "ViewModelController")
