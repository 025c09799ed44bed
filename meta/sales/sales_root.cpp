/*
 * Fills the sales screen from a configuration and carries a tap on the buy button through to the
 * purchase. Configure stores the sale type and the end time, which the buy routine and Dismiss
 * read later, so it must run before the button can do its work. A tap disables the button and
 * starts the routine, which checks the end time, waits for the purchase command and closes the
 * screen. Dismiss is the common way out and rejects an offer that was not taken.
 */
#include "meta/sales/sales_root.h"

#include <cmath>

#include "economy/resources/utc_clock.h"
#include "engine/core/coroutine.h"
#include "foundation/logging/zyn_debug.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"

std::string SalesItemController::GetRewardDescriptionText(RewardType type, std::int32_t value) {
  // The timed kinds are recognised by their place in the enum, so a kind added between these two
  // enumerators is also written as a duration.
  if (type >= RewardType::UnlimitedLife && type <= RewardType::UnlimitedSort) {
    const float seconds = static_cast<float>(value);
    const auto hours = static_cast<std::int32_t>(std::floor(seconds / 3600.0f));
    const auto minutes = static_cast<std::int32_t>(std::floor(seconds / 60.0f));
    // Both values are rounded down and only one unit is shown: 7200 gives "2h", 5400 gives 1 hour
    // and drops the half, 1800 gives "30min".
    if (hours > 0) return std::to_string(hours) + L::Format("hour_shorthand");
    return std::to_string(minutes) + "min";
  }
  return "x" + std::to_string(value);
}

void SalesItemController::Configure(RewardType type, std::int32_t value) {
  if (_itemAmountText) _itemAmountText->text = GetRewardDescriptionText(type, value);
  if (!_itemImage) return;
  // Coins prefer their own sprite and fall back to the mapping when it is not set. With neither
  // source the image keeps the sprite it had.
  if (type == RewardType::Coins && _coinsRewardSprite) _itemImage->sprite = _coinsRewardSprite;
  else if (_rewardSprites) _itemImage->sprite = _rewardSprites->GetRewardSpriteMapping(type).RewardImage;
}

void SalesRoot::Configure(const Configuration& c) {
  _salesType = c.Type;
  if (_decorationImage) {
    _decorationImage->gameObject().SetActive(c.DecorationSprite != nullptr);
    if (c.DecorationSprite) _decorationImage->sprite = c.DecorationSprite;
  }
  if (_headerText) {
    _headerText->gameObject().SetActive(!c.HeaderText.empty());
    _headerText->text = c.HeaderText;
  }
  // Hidden up front because the countdown branch of the next call returns before it reaches the
  // subheader.
  if (_subHeaderContainer) _subHeaderContainer->SetActive(false);
  SetupCountdownTimerAndSubHeadline(c);
  SetupSalesItems(c);
  if (_normalPriceText) _normalPriceText->text = c.RealPriceText;
  if (_discountBadgeText) _discountBadgeText->text = c.DiscountText;
  // The flag lets Configure run again without adding a second listener, which would start two
  // purchases on one tap.
  if (_buyButton && !_buyListenerAdded) {
    _buyListenerAdded = true;
    auto self = engine::Ref<SalesRoot>(this);
    BlockInputEngineExtensions::AddClickListener(*_buyButton, [self] {
      if (self) self->OnBuyButtonClicked();
    });
  }
  if (_buyButtonText) _buyButtonText->text = c.BuyButtonText;
}

void SalesRoot::SetupCountdownTimerAndSubHeadline(const Configuration& c) {
  // Clears the end of an earlier configuration, which would otherwise block the purchase of a sale
  // without an end.
  _salesEndUtcTime.reset();
  if (c.EndTimeSpan != engine::TimeSpan()) {
    // The end is kept as a point in time even when there is no timer widget, so BuyRoutine can
    // check it on its own.
    _salesEndUtcTime = UtcClock::Now() + c.EndTimeSpan;
    if (_countdownTimer) {
      _countdownTimer->gameObject().SetActive(true);
      auto self = engine::Ref<SalesRoot>(this);
      _countdownTimer->StartCounting(c.EndTimeSpan, [self] {
        if (self) self->Dismiss();
      });
    }
    return;
  }
  if (_countdownTimer) _countdownTimer->gameObject().SetActive(false);
  if (_subHeaderContainer) _subHeaderContainer->SetActive(!c.SubHeaderText.empty());
  if (_subHeaderText) _subHeaderText->text = c.SubHeaderText;
}

void SalesRoot::SetupSalesItems(const Configuration& c) {
  // Slots are hidden first, so a configuration with fewer rewards leaves none of the previous ones
  // visible.
  for (auto& item : _salesItemControllerList)
    if (item) item->gameObject().SetActive(false);
  if (!c.Rewards) return;
  std::size_t i = 0;
  for (const auto& [type, amount] : c.Rewards->Rewards) {
    // Rewards beyond the number of slots are not shown: with six slots and eight rewards the loop
    // stops at the seventh.
    if (i >= _salesItemControllerList.size()) break;
    if (auto& item = _salesItemControllerList[i++]) {
      item->Configure(type, amount);
      item->gameObject().SetActive(true);
    }
  }
}

void SalesRoot::OnBuyButtonClicked() {
  // Disabled before the routine starts, so a second tap cannot begin another purchase while this
  // one is pending.
  if (_buyButton) _buyButton->interactable = false;
  auto routine = BuyRoutine(engine::Ref<SalesRoot>(this)).Share();
  if (_coroutineRunner) _coroutineRunner->StartRoutine(routine);
  else StartCoroutine(routine);
}

// Static with a weak reference, because the screen may be destroyed while the purchase is awaited.
// After each co_yield the reference must be tested before it is used again.
engine::Coroutine SalesRoot::BuyRoutine(engine::Ref<SalesRoot> self) {
  if (self->_paymentTrackingCalls) self->_paymentTrackingCalls->TrackBuyPressed();
  const auto now = UtcClock::Now();
  // The comparison is strict, so a tap at the exact end still buys. Without an end time the check
  // is skipped.
  if (self->_salesEndUtcTime && now > *self->_salesEndUtcTime) {
    ZynDebug::LogError("", "Sale ended! (" + self->_salesEndUtcTime->ToString() + " / " + now.ToString() + ")");
    self->Dismiss();
    co_return;
  }
  auto* factory = self->_commandFactory;
  switch (self->_salesType) {
    case SalesType::Offer: {
      auto offer = self->_offerManager ? self->_offerManager->CurrentOffer() : nullptr;
      co_yield factory->Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(offer);
      if (!self) co_return;
      // Set as soon as the purchase command has finished, whatever its outcome, so a failed
      // attempt also keeps Dismiss from rejecting the offer.
      self->_acceptedOffer = true;
      break;
    }
    case SalesType::Promotion: {
      auto promotion = self->_promotionManager ? self->_promotionManager->CurrentPromotion() : nullptr;
      co_yield factory->Get<PerformIapPurchaseAsyncCommand>()->ExecuteAsync(promotion);
      if (!self) co_return;
      break;
    }
    default:
      ZynDebug::LogError("", "Found invalid sales type: " + std::string(engine::EnumToString(self->_salesType)) + "!");
      break;
  }
  if (self->_buyButton) self->_buyButton->interactable = true;
  self->Dismiss();
}

void SalesRoot::Dismiss() {
  // The buy routine, the countdown and the close path share this override, so the reject rule
  // lives here alone. The handle of the reject call is not awaited and closing goes on at once.
  if (_salesType == SalesType::Offer && !_acceptedOffer && _offerManager && _offerManager->IsOfferAvailable())
    _offerManager->RejectLevelUpOffer();
  ModalSceneRoot::Dismiss();
}

void SalesIntroRoot::Configure(const Configuration& c) {
  if (_speechBubbleText) _speechBubbleText->text = c.SpeechBubbleText;
  if (_decorationImage) {
    _decorationImage->gameObject().SetActive(c.DecorationSprite != nullptr);
    if (c.DecorationSprite) _decorationImage->sprite = c.DecorationSprite;
  }
}
