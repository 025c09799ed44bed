/*
 * Fills the sale cell from a promotion, chooses the face with or without a countdown, and starts
 * the sale on a tap. Configure can run again; taps and the end of the countdown use the promotion
 * stored last. When the time is up, the cell announces the promotion through the promotion manager
 * instead of redrawing itself.
 */
#include "meta/sales/sales_cell_controller.h"

#include "economy/resources/utc_clock.h"
#include "foundation/routines/coroutine_runner.h"
#include "meta/sales/sales_commands.h"
#include "shell/audio/audio_manager.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"

void SalesCellController::Configure(std::shared_ptr<PromotionModel> promotion) {
  // A null promotion is stored too, so later taps open nothing.
  _promotionData = std::move(promotion);
  if (!_promotionData) return;
  // Read once, so the choice of face and the countdown start from the same value.
  const engine::TimeSpan remaining = _promotionData->Properties().EndsAtUtc - UtcClock::Now();
  const bool timed = _promotionData->IsInTimeRange() && remaining < PromotionConstants::ShouldShowTimerForCellTime;
  if (_withTimeRootSceneNode) _withTimeRootSceneNode->SetActive(timed);
  if (_noTimeRootSceneNode) _noTimeRootSceneNode->SetActive(!timed);
  const std::string discount = L::Format("labelDiscountPercentage", {_promotionData->Discount()});
  for (auto* label : {&_buttonTxt, &_button2Txt})
    if (*label) (*label)->text = discount;
  auto picture = _promotionData->GetSpriteByKey(PromotionConstants::ButtonImageKey);
  for (auto* image : {&_image, &_image2}) {
    if (!*image) continue;
    (*image)->gameObject().SetActive(picture != nullptr);  // no blank box while the picture is missing
    if (picture) (*image)->sprite = picture;
  }
  if (timed && _countdownTimer) {
    // The countdown may end after the cell is gone, so the callback tests its reference first.
    auto self = engine::Ref<SalesCellController>(this);
    _countdownTimer->StartCounting(remaining, [self] {
      if (self) self->OnTimeFinished();
    });
  }
}

void SalesCellController::OnTimeFinished() {
  if (_promoManager) _promoManager->PromotionUpdated.Dispatch(_promotionData);
}

void SalesCellController::Start() {
  NewBaseCellController::Start();
  // A second Start would add the listeners again, and one tap would then be handled twice.
  if (_listening) return;
  _listening = true;
  auto self = engine::Ref<SalesCellController>(this);
  for (auto* button : {&_button, &_button2})
    if (*button)
      BlockInputEngineExtensions::AddClickListener(**button, [self] {
        if (self) self->OnButtonClicked();
      });
}

void SalesCellController::OnButtonClicked() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  if (!_commandFactory || !_promotionData) return;
  // One sale screen at a time: a second tap while it loads or is shown opens no second one.
  if (_showingSale && !_showingSale->IsDone()) return;
  // The process-wide runner: the sale outlives the cell's page.
  _showingSale = CoroutineRunner::StartRoutine(_commandFactory->Get<ShowSaleAsyncCommand>()->Run(_promotionData));
}
