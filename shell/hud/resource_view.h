/*
 * Keeps the number on screen apart from the view model's value, so that a new count can start from
 * wherever the last one had got to.
 */
#pragma once
// A gold or coins counter on the HUD: shows its view-model value and counts up over 1 s
// whenever the value moves on.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/label.h"
#include "foundation/injection/inject.h"
#include "foundation/injection/injector.h"
#include "foundation/signals/callback.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/types/resource_type.h"

class ResourceView : public engine::Component, public Injection::Injectable {
 public:
  static constexpr float CountSeconds = 1.f;

  engine::Ref<engine::Label> _amountText;
  ResourceType _resourceType = ResourceType::Coins;

  void Configure(Injection::Injector& injector);
  // Writes the number and the label at once, without stopping a running count.
  void SetAmount(int amount);
  void AnimateAmountTo(int amount);
  int amount() const { return _amount; }

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override { visit("_amountText", _amountText); }

 private:
  void OnChanged(std::int32_t shown, std::int32_t next);

  // Not owned; null until Configure finds a delta, and null again after OnDestroy.
  ViewModelDelta<std::int32_t>* _viewModel = nullptr;
  // OnDestroy hands this same object to RemoveListener, so it is kept for as long as the
  // subscription.
  std::unique_ptr<Callback<std::int32_t, std::int32_t>> _listener;
  engine::TweenHandle _count;
  int _amount = 0;
  std::shared_ptr<ViewModelController> _viewModelController;
  GAME_INJECT(Injection::Injectable, _viewModelController)
};

GAME_TYPE_NAME(ResourceView, "ResourceView")
