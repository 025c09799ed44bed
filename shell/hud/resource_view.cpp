/*
 * Binds a counter label to the view-model delta of its resource type. Configure injects, finds the
 * delta, subscribes and shows its value; from then on OnChanged sets the shown value and, if the
 * next one differs, starts a tween that writes back through SetAmount. OnDestroy ends both the
 * tween and the subscription.
 */
#include "shell/hud/resource_view.h"

#include "engine/tween/tweens.h"
#include "shell/localization/localization_service.h"

void ResourceView::Configure(Injection::Injector& injector) {
  injector.Inject(*this);
  if (!_viewModelController) return;
  _viewModel = _viewModelController->GetViewModelDelta(_resourceType);
  if (!_viewModel) return;
  auto self = engine::Ref<ResourceView>(this);
  _listener = std::make_unique<Callback<std::int32_t, std::int32_t>>([self](std::int32_t shown, std::int32_t next) {
    if (self) self->OnChanged(shown, next);
  });
  _viewModel->ChangedSignal.AddListener(*_listener);
  SetAmount(_viewModel->Value());
}

void ResourceView::OnChanged(std::int32_t shown, std::int32_t next) {
  SetAmount(shown);
  if (shown != next) AnimateAmountTo(next);
}

void ResourceView::AnimateAmountTo(int amount) {
  // A running count is stopped first, so that two tweens don't write _amount in turns; the new one
  // starts from the number on screen.
  _count.Kill();
  auto self = engine::Ref<ResourceView>(this);
  _count = engine::tweens::To([self] { return self ? self->_amount : 0; },
                              [self](const int& value) {
                                if (self) self->SetAmount(value);
                              },
                              amount, CountSeconds);
}

void ResourceView::SetAmount(int amount) {
  _amount = amount;
  if (_amountText) _amountText->text = L::FormatNumber(amount);
}

void ResourceView::OnDestroy() {
  _count.Kill();
  if (_viewModel && _listener) _viewModel->ChangedSignal.RemoveListener(*_listener);
  _viewModel = nullptr;
}
