/*
 * Builds the widget trees of the two shop scenes, which share one layout and differ in root type
 * and banner colour. A canvas carries the root; under it sit a panel with header, picture and lane
 * list, and four lanes, each with its own controller. Building only creates widgets and binds them
 * to fields of the root and the controllers. Texts that depend on the shop or its packages start
 * empty, and pictures start without a sprite.
 */
#include "meta/shops/shop_screens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/shops/shop_roots.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

const engine::Color kLane = engine::Color::FromRgb(0xF3E6FF);
const engine::Color kBonus = engine::Color::FromRgb(0xD81B60);
const engine::Color kBest = engine::Color::FromRgb(0xE0A100);

// Takes the base root so that one function serves both shops: ShopCoinsRoot derives from
// ShopGoldRoot and shares its lane list. The index only names the node (0 gives "Lane1"); a lane's
// place in goldLaneControllers comes from the order of the calls.
void BuildLane(UiNode& list, int index, ShopGoldRoot& root) {
  UiNode lane = list.Child("Lane" + std::to_string(index + 1)).LayoutSize(-1, 150)
                    .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kLane);
  auto& controller = lane.Add<ShopCoinsOrGoldEntryController>();
  // The picture ends at 16 + 130 = 146, so the texts that start at 160 clear it by 14.
  lane.Child("Picture").Left(130, 16).Height(120).Image(nullptr).PreserveAspect().Bind(controller._decorationImage);
  lane.Child("Amount").Stretch(160, 60, 250, 20).Text("", 44, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(24, 44).Bind(controller._amountText);
  lane.Child("Highlight").Stretch(160, 8, 250, 90).Text("", 24, kBonus)
      .Align(engine::TextAnchor::MiddleLeft).BestFit(14, 24).Bind(controller._highlightText);
  UiNode buy = lane.Child("BuyButton").Right(220, 16).Height(96)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  buy.Child("Price").Stretch(8, 4, 8, 4).Text("", 36, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(16, 36).Bind(controller._priceText);
  buy.Bind(controller._buyPackageButton);
  // The best-buy mark sits on the buy button's top edge.
  UiNode best = lane.Child("BestBuy").Anchors({1.f, 1.f}, {1.f, 1.f}).Pivot({1.f, 1.f}).Size(150, 40).Pos(-50, 14)
                    .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kBest).RaycastTarget(false);
  // The mark overlaps the buy button, so neither it nor its text takes raycasts; otherwise a press
  // on that spot would not reach the button.
  ScreenArt::LocalizedText(best.Child("Text").Stretch(4, 2, 4, 2), "label_best_buy", 24, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(12, 24).RaycastTarget(false);
  best.Bind(controller._extraHighlightSceneNode);
  root.goldLaneControllers.emplace_back(&controller);
}

template <class Root>
void BuildShop(engine::UiScreen& screen, engine::Color banner) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, screen.name() + "Canvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Hide;
  // Below the HUD's 120 at the top.
  UiNode rim = group.Child("Panel").Center(640, 1000, 0, -60)
                   .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode header = card.Child("Header").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, banner);
  // The close button takes 84 + 14 = 98 on the right; insets of 100 on both sides clear it and
  // keep the title centred.
  header.Child("Title").Stretch(100, 10, 100, 10).Text("", 46, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 46).Bind(root._headerText);
  UiNode close = header.Child("CloseButton").Right(84, 14).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);
  card.Child("Decoration").Top(200, 120).Width(300).Image(nullptr).PreserveAspect().Bind(root._decorationImage);
  // The picture ends at 120 + 200 = 320 below the card's top, so the lanes start at 330.
  UiNode list = card.Child("Lanes").Stretch(20, 20, 20, 330).VerticalLayout(14, {}, engine::TextAnchor::UpperCenter);
  for (int i = 0; i < 4; ++i) BuildLane(list, i, root);
}

}  // namespace

void RegisterShopScreens() {
  engine::RegisterScreen("ShopGold", [](engine::UiScreen& s) { BuildShop<ShopGoldRoot>(s, engine::Color::FromRgb(0xB8860B)); });
  engine::RegisterScreen("ShopCoins", [](engine::UiScreen& s) { BuildShop<ShopCoinsRoot>(s, ScreenArt::kAccent); });
}
