/*
 * Runs the badge refresh loop and works out what each kind of badge shows. Enabling a view hides
 * the badge and starts the loop, which calls the subclass's UpdateView; that sets the text and
 * decides through Show whether the badge is seen.
 */
#include "shell/hud/notification_views.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/yield_instruction.h"
#include "shell/menu_modals/spinning_wheel_timers.h"

std::string NotificationView::CountText(int count) {
  // 99 stays "99", while 100 and 250 both become "99+".
  if (count < 100) return std::to_string(count);
  return std::string(2, '9') + '+';
}

void NotificationView::Show(bool shown) {
  if (NotificationRoot) NotificationRoot->SetActive(shown);
}

void NotificationView::OnEnable() {
  Show(false);
  // Ends an earlier loop, so a view has one at a time.
  StopUpdate();
  _refresh = StartCoroutine(Refresh(engine::Ref<NotificationView>(this)));
}

void NotificationView::StopUpdate() {
  if (_refresh) StopCoroutine(_refresh);
  _refresh.reset();
}

engine::Coroutine NotificationView::Refresh(engine::Ref<NotificationView> self) {
  while (self) {
    // Until injection the pass is skipped and tried again after the wait.
    if (self->Injected()) self->UpdateView();
    co_yield std::make_shared<engine::WaitForSeconds>(RefreshSeconds);
  }
}

void InboxNotificationView::UpdateView() {
  const ILifeRequestsInboxDataReadonly* inbox = _liveLifeRequestsService ? _liveLifeRequestsService->InboxData() : nullptr;
  if (!inbox || !inbox->HasRequests()) {
    Show(false);
    return;
  }
  if (NotificationText) NotificationText->text = CountText(static_cast<int>(inbox->LifeRequestList().size()));
  Show(true);
}

void MissionsNotificationView::UpdateView() {
  const bool special = _missionsManager && _missionsManager->IsSpecialLevelUnlocked();
  if (NotificationText) NotificationText->text = std::string(1, '!');
  Show(special);
}

void SpinsNotificationView::UpdateView() {
  // Runs before the tickets are read, so the count includes any change it makes.
  if (_commandFactory) _commandFactory->Get<SpinningWheelCheckTimersCommand>()->Execute();
  const int type = static_cast<int>(ViewType);
  int count = 0;
  if (_mainPlayer && _gameFeatures) {
    // ViewType is a bit mask: All (3) with 2 wooden and 5 diamond tickets gives 7, or 2 while the
    // diamond wheel is locked.
    if ((type & 1) && _gameFeatures->IsUnlocked(GameFeature::WoodenWheel))
      count += _mainPlayer->GetSpinTickets(WheelType::WoodenWheel);
    if ((type & 2) && _gameFeatures->IsUnlocked(GameFeature::DiamondWheel))
      count += _mainPlayer->GetSpinTickets(WheelType::DiamondWheel);
  }
  if (count < 1) {
    if (NotificationText) NotificationText->text = std::to_string(count);
    Show(false);
    return;
  }
  if (NotificationText) NotificationText->text = CountText(count);
  Show(true);
}
