/*
 * Builds the two sales scenes and the sale cell in code and wires their widgets to the roots and
 * controllers that fill them later. Most labels are created empty, because their texts come from a
 * Configure call once the object exists. RegisterSalesScreens ties the builders to their scene
 * names, and MetaSalesScreens gives the promotion side its entry: it fetches the show commands
 * from the factory, and builds a cell the first time a slot is used.
 */
#include "meta/sales/sales_screens.h"

#include "engine/render/texture_generators.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/rewards/reward_sprites.h"
#include "meta/sales/sales_cell_controller.h"
#include "meta/sales/sales_commands.h"
#include "meta/sales/sales_root.h"
#include "shell/home/home_screen.h"
#include "shell/screen_art/screen_art.h"
#include "shell/widgets/countdown_timer_digit_group.h"

namespace {

using engine::UiNode;

const engine::Color kSaleRim = engine::Color::FromRgb(0xC2185B);
const engine::Color kBadge = engine::Color::FromRgb(0xFFC107);

std::shared_ptr<const engine::Sprite> CoinsSprite() {
  // Drawn on the first call and shared from then on, so the six slots do not generate six
  // textures.
  static auto sprite = engine::Sprite::Create(engine::TextureGenerators::Disc(96, engine::Color::FromRgb(0xF4B400)));
  return sprite;
}

// A modal card with a coloured title bar and a close button; answers the card.
UiNode Card(UiNode& canvas, ModalSceneRoot& root, float width, float height, engine::Ref<engine::Label>* title) {
  UiNode group = canvas.Child("Group").Stretch().Group();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Hide;
  root._navBarTransition = SceneTransition::Hide;
  // The rim is the full panel in the sale colour and the inside is inset by 8 on each side. A 640
  // by 1000 card therefore has a usable area of 624 by 984 with an even border.
  UiNode rim = group.Child("Panel").Center(width, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kSaleRim);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(100, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kSaleRim);
  // Equal insets left and right keep the title centred on the card although the close button
  // stands on one side only.
  UiNode titleNode = header.Child("Title").Stretch(90, 8, 90, 8).Text("", 42, engine::Color::white())
                         .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 42);
  // The intro passes null here, as its root has no header label, and its title bar stays empty.
  if (title) titleNode.Bind(*title);
  UiNode close = header.Child("CloseButton").Right(80, 12).Height(80).Image(ScreenArt::DiscSprite(), ScreenArt::kDecline)
                     .Button();
  close.Child("Cross").Stretch().Text("X", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  // Only the reference of the modal base is filled. No listener is added here, unlike the intro's
  // own button further down.
  close.Bind(root._closeButton);
  return card;
}

void BuildSales(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SalesCanvas");
  auto& root = canvas.Add<SalesRoot>();
  UiNode card = Card(canvas, root, 640, 1000, &root._headerText);
  // The inset of 110 keeps the content clear of the header, which is 100 high.
  UiNode content = card.Child("Content").Stretch(20, 20, 20, 110);
  root._contentContainerRectTransform = engine::Ref<engine::RectTransform>(&content.rect());
  content.Child("Decoration").Top(220, 0).Image(engine::Color::white()).PreserveAspect().Bind(root._decorationImage);
  // Countdown and subheader occupy the same band, from 230 to 290 and from 225 to 295. SalesRoot
  // shows at most one of them, so a change that displays both needs new positions.
  UiNode timer = content.Child("Countdown").Top(60, 230).Child("Timer").Stretch(110, 0, 20, 0);
  root._countdownTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(timer, 30));
  UiNode sub = content.Child("SubHeader").Top(70, 225);
  root._subHeaderContainer = engine::Ref<engine::GameObject>(&sub.object());
  sub.Child("Text").Stretch().Text("", 30, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(16, 30)
      .Bind(root._subHeaderText);
  // Six item slots, three a row.
  auto sprites = RewardSprites::Generated();
  // The remainder gives the column and the quotient the row: slot 4 is column 1, row 1, so x is 0
  // and y is -130. The steps of 190 and 170 leave gaps of 20 and 10 between slots of 170 by 160.
  for (int i = 0; i < 6; ++i) {
    const float x = -190.f + 190.f * static_cast<float>(i % 3);
    const float y = 40.f - 170.f * static_cast<float>(i / 3);
    UiNode item = content.Child("Item" + std::to_string(i)).Center(170, 160, x, y)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0xFCE4EC));
    auto& controller = item.Add<SalesItemController>();
    // The slots share a single set of reward sprites.
    controller._rewardSprites = sprites;
    controller._coinsRewardSprite = CoinsSprite();
    item.Child("Icon").Top(100, 8).Width(100).Image(engine::Color::white()).PreserveAspect().Bind(controller._itemImage);
    item.Child("Amount").Bottom(46, 6).Text("", 32, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(16, 32).Bind(controller._itemAmountText);
    // Added in reading order, which makes the first reward appear at the top left.
    root._salesItemControllerList.push_back(engine::Ref<SalesItemController>(&controller));
  }
  // The offset of 130 puts the price 20 above the buy button, whose top edge is at 10 + 100 = 110.
  content.Child("NormalPrice").Bottom(50, 130).Text("", 32, engine::Color::FromRgb(0x8A7A99))
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 32).Bind(root._normalPriceText);
  // Anchored to the card's top right corner with a centred pivot. The centre sits 40 inside the
  // edge, so the disc with its radius of 65 sticks out by 25. It hangs on the card rather than on
  // the content because of that corner.
  UiNode badge = card.Child("DiscountBadge").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 0.5f}).Size(130, 130)
                     .Pos(-40, -150).Image(ScreenArt::DiscSprite(), kBadge).Rotate(-12);
  badge.Child("Text").Stretch(8, 8, 8, 8).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 40).Bind(root._discountBadgeText);
  UiNode buy = content.Child("BuyButton").Bottom(100, 10).Width(380)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  buy.Child("Caption").Stretch(10, 6, 10, 6).Text("", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 40).Bind(root._buyButtonText);
  // The click listener is added by SalesRoot::Configure, so the button does nothing until the
  // screen was configured.
  buy.Bind(root._buyButton);
}

void BuildSalesIntro(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "SalesIntroCanvas");
  auto& root = canvas.Add<SalesIntroRoot>();
  UiNode card = Card(canvas, root, 600, 640, nullptr);
  // Picture and bubble stand side by side at the same height. In the inside width of 584 the
  // picture runs from 30 to 254 and the bubble from 250 to 554, so widening one means moving the
  // other.
  card.Child("Decoration").Stretch(30, 250, 330, 130).Image(engine::Color::white()).PreserveAspect()
      .Bind(root._decorationImage);
  UiNode bubble = card.Child("SpeechBubble").Stretch(250, 250, 30, 140)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0xFCE4EC));
  bubble.Child("Text").Stretch(20, 20, 20, 20).Text("", 34, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(16, 34).Bind(root._speechBubbleText);
  UiNode ok = card.Child("OkButton").Bottom(96, 40).Width(300)
                  .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  ok.Child("Caption").Stretch().Text("OK", 40, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  // The listener captures a weak reference instead of the local root, so a late click after the
  // scene is gone has no effect.
  auto self = engine::Ref<SalesIntroRoot>(&root);
  ok.Get<engine::Button>()->onClick.AddPersistentListener([self] {
    if (self) self->Dismiss();
  });
}

// Two faces: the plain one and the one with a countdown, each a picture and a discount button.
SalesCellController& BuildCell(engine::GameObject& slot) {
  // Wraps the existing slot instead of adding a child, so the controller becomes a component of
  // the slot itself. ConfigureSaleCell relies on this to find it again.
  UiNode cell(slot);
  cell.Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, engine::Color::FromRgb(0xFCE4EC));
  auto& controller = cell.Add<SalesCellController>();
  controller._cellBackground = cell.Get<engine::Image>();
  // Builds one face and binds its widgets to the references passed in, since the controller keeps
  // separate fields for each. Both faces stretch over the whole slot and so lie on top of each
  // other.
  auto face = [&](const char* name, engine::Ref<engine::Image>& image, engine::Ref<engine::Button>& button,
                  engine::Ref<engine::Label>& caption) {
    UiNode node = cell.Child(name).Stretch();
    node.Child("Picture").Left(120, 12).Image(engine::Color::white()).PreserveAspect().Bind(image);
    UiNode b = node.Child("SaleButton").Right(200, 14).Height(72)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kSaleRim).Button();
    b.Child("Caption").Stretch(8, 4, 8, 4).Text("", 34, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(16, 34).Bind(caption);
    b.Bind(button);
    return node;
  };
  UiNode plain = face("NoTime", controller._image, controller._button, controller._buttonTxt);
  // The insets follow from the neighbours: the picture ends at 12 + 120 = 132 and the button
  // begins 14 + 200 = 214 from the right, so 140 and 220 leave a small gap on both sides.
  ScreenArt::LocalizedText(plain.Child("Text").Stretch(140, 0, 220, 0), "labelSaleCell", 28, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(14, 28);
  UiNode timed = face("WithTime", controller._image2, controller._button2, controller._button2Txt);
  UiNode timer = timed.Child("Timer").Left(230, 136);
  controller._countdownTimer = engine::Ref<CountdownTimerNew>(&HomeWidgets::Countdown(timer, 22));
  // Two digits never wrap in the cell's narrow boxes.
  for (auto* group : {&controller._countdownTimer->_daysDigitGroup, &controller._countdownTimer->_hoursDigitGroup,
                      &controller._countdownTimer->_minsDigitGroup, &controller._countdownTimer->_secDigitGroup})
    if (*group && (*group)->_amountText) (*group)->_amountText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  // The face roots are handed over so that the controller can switch whole faces and need not know
  // their children.
  controller._noTimeRootSceneNode = engine::Ref<engine::GameObject>(&plain.object());
  controller._withTimeRootSceneNode = engine::Ref<engine::GameObject>(&timed.object());
  return controller;
}

}  // namespace

// Gives null when no factory was injected, so the caller must be ready for a missing routine.
// Otherwise the routine comes back for the caller to start.
engine::RoutinePtr MetaSalesScreens::ShowSalesIntro(std::shared_ptr<PromotionModel> promotion) {
  return _commandFactory ? _commandFactory->Get<ShowSalesIntroAsyncCommand>()->Run(std::move(promotion)) : nullptr;
}

engine::RoutinePtr MetaSalesScreens::ShowSale(std::shared_ptr<PromotionModel> promotion) {
  return _commandFactory ? _commandFactory->Get<ShowSaleAsyncCommand>()->Run(std::move(promotion)) : nullptr;
}

void MetaSalesScreens::ConfigureSaleCell(engine::GameObject& slot, std::shared_ptr<PromotionModel> promotion,
                                         IPromotionManager& manager) {
  // A slot that already has a controller is reused. Building again on each call would stack
  // another pair of faces into the same slot.
  auto cell = slot.GetComponent<SalesCellController>();
  SalesCellController* controller = cell ? cell.Get() : &BuildCell(slot);
  controller->_commandFactory = _commandFactory;
  // Passed on every call and before Configure, so the controller has its collaborators when it
  // runs. Only the address is handed over, so the manager must outlive the cell.
  controller->_promoManager = &manager;
  controller->Configure(std::move(promotion));
}

// Has to run before either scene is opened by its name.
void RegisterSalesScreens() {
  engine::RegisterScreen("Sales", BuildSales);
  engine::RegisterScreen("SalesIntro", BuildSalesIntro);
}
