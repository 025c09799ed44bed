/*
 * The scene builder fills the public references, injection supplies the services, and Configure
 * then turns plain data into texts, pictures and visible slots. What has to survive until the
 * player acts stays in private fields: the sale type picks the purchase, the end time can refuse
 * it, and the accepted flag decides whether closing counts as a rejection. The intro root has no
 * such state and only displays its configuration.
 */
#pragma once
// The sales screen: one bundle for real money, the current promotion or the level-up
// offer, with a countdown (promotion) or a subheadline (offer), one item per reward, the
// undiscounted price, the discount badge and the buy button. Closing an offer unbought
// rejects it. The buy listener holds the screen weakly, so it goes with the scene.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/commands/iap_commands.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "meta/rewards/reward_sprites.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/neighbours/i_offer_manager.h"
#include "shell/neighbours/i_promotion_manager.h"
#include "shell/neighbours/tracking_and_social_services.h"
#include "shell/widgets/countdown_timers.h"

// One reward slot. It does not hide itself: SalesRoot switches its game object on after
// configuring it and off when it is not needed.
class SalesItemController final : public engine::Component {
 public:
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::Label> _itemAmountText;
  // Takes precedence over the mapping in _rewardSprites for coins only, and may be null.
  std::shared_ptr<const engine::Sprite> _coinsRewardSprite;
  std::shared_ptr<RewardSprites> _rewardSprites;

  void Configure(RewardType type, std::int32_t value);
  // Timed kinds: whole hours and "hour_shorthand", else whole minutes and "min"; every
  // other kind "x" and the plain number.
  static std::string GetRewardDescriptionText(RewardType type, std::int32_t value);

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_itemImage", _itemImage);
    visit("_itemAmountText", _itemAmountText);
  }
};

class SalesRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SalesRoot)
 public:
  // Decides which manager supplies the item to buy. Invalid is the default, so a configuration
  // whose type was never set logs an error on a tap, buys nothing and closes.
  enum class SalesType : int { Invalid = -1, Promotion = 0, Offer = 1 };
  // Texts arrive fully formatted and are displayed as they are. A null sprite hides the
  // decoration, and an empty header hides its label.
  struct Configuration {
    SalesType Type = SalesType::Invalid;
    std::shared_ptr<const engine::Sprite> DecorationSprite;
    std::string HeaderText;
    // Used only when EndTimeSpan is zero. If it is empty too, the whole subheader container stays
    // hidden.
    std::string SubHeaderText;
    engine::TimeSpan EndTimeSpan;  // zero: no countdown
    // Without a value all slots stay hidden. Otherwise the entries fill the slots in their own
    // order.
    std::optional<SalesRewards> Rewards;
    std::string RealPriceText;
    std::string DiscountText;
    std::string BuyButtonText;
  };

  engine::Ref<engine::Image> _decorationImage;
  engine::Ref<engine::Label> _headerText;
  engine::Ref<engine::Label> _subHeaderText;
  engine::Ref<engine::GameObject> _subHeaderContainer;
  engine::Ref<CountdownTimerNew> _countdownTimer;
  engine::Ref<engine::Label> _normalPriceText;
  engine::Ref<engine::Label> _discountBadgeText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Label> _buyButtonText;
  engine::Ref<engine::RectTransform> _contentContainerRectTransform;
  // The position in this list is the display order, because rewards are assigned from the front.
  std::vector<engine::Ref<SalesItemController>> _salesItemControllerList;

  // May be called again on the same screen: slots, end time and subheader are reset first, and the
  // buy listener is added only once.
  void Configure(const Configuration& configuration);
  void SetupCountdownTimerAndSubHeadline(const Configuration& configuration);
  void SetupSalesItems(const Configuration& configuration);
  void OnBuyButtonClicked();
  void Dismiss() override;

  SalesType salesType() const { return _salesType; }
  // True once the purchase command for an offer has ended, including when the purchase failed.
  bool acceptedOffer() const { return _acceptedOffer; }
  // Empty for a sale without a countdown.
  std::optional<engine::DateTime> salesEndUtcTime() const { return _salesEndUtcTime; }

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_decorationImage", _decorationImage);
    visit("_headerText", _headerText);
    visit("_subHeaderText", _subHeaderText);
    visit("_subHeaderContainer", _subHeaderContainer);
    visit("_countdownTimer", _countdownTimer);
    visit("_normalPriceText", _normalPriceText);
    visit("_discountBadgeText", _discountBadgeText);
    visit("_buyButton", _buyButton);
    visit("_buyButtonText", _buyButtonText);
    visit("_contentContainerRectTransform", _contentContainerRectTransform);
  }

 private:
  // Takes the reference by value so that it lives in the coroutine itself and not in the screen,
  // which can go away first.
  static engine::Coroutine BuyRoutine(engine::Ref<SalesRoot> self);

  SalesType _salesType = SalesType::Invalid;
  bool _acceptedOffer = false;
  bool _buyListenerAdded = false;
  // Separate from the countdown widget, which only displays the time and calls back at its end.
  std::optional<engine::DateTime> _salesEndUtcTime;

  CommandFactory* _commandFactory = nullptr;
  // The buy routine treats a missing manager like one with no current item and passes null to the
  // purchase command.
  std::shared_ptr<IPromotionManager> _promotionManager;
  std::shared_ptr<IOfferManager> _offerManager;
  std::shared_ptr<Foundation::CoroutineRunner> _coroutineRunner;
  std::shared_ptr<PaymentTrackingCalls> _paymentTrackingCalls;
  GAME_INJECT(ModalSceneRoot, _commandFactory, _promotionManager, _offerManager, _coroutineRunner, _paymentTrackingCalls)
};

class SalesIntroRoot final : public ModalSceneRoot {
  GAME_SCENE_ROOT(SalesIntroRoot)
 public:
  struct Configuration {
    std::string SpeechBubbleText;
    // Null hides the picture, so the speech bubble stands alone.
    std::shared_ptr<const engine::Sprite> DecorationSprite;
  };
  engine::Ref<engine::Label> _speechBubbleText;
  engine::Ref<engine::Image> _decorationImage;

  void Configure(const Configuration& configuration);
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_speechBubbleText", _speechBubbleText);
    visit("_decorationImage", _decorationImage);
  }
};

GAME_ENUM(SalesRoot::SalesType, GAME_ENUM_VALUE(Invalid), GAME_ENUM_VALUE(Promotion), GAME_ENUM_VALUE(Offer))
GAME_TYPE_NAME(SalesItemController, "SalesItemController")
GAME_TYPE_NAME(SalesRoot, "SalesRoot")
GAME_TYPE_NAME(SalesIntroRoot, "SalesIntroRoot")
