/*
 * Builds the four popup scenes in code from one shared template, varying only the root type and
 * the look. Each build wires the labels, the close button, a hidden item blueprint and six hidden
 * layouts into the root, whose Configure later picks a layout and copies the blueprint into it.
 * The scenes hold no reward content themselves: header, amounts and icons start blank until a
 * popup is configured.
 */
#include "meta/reward_popups/reward_popup_screens.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/reward_popups/reward_item_controller.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// Layouts for one to six rewards: up to three a row, two rows from four on.
constexpr int kMaxRewards = 6;
// Side of a slot and of the item in it. The row offset of 85 in BuildLayouts is half of this plus
// the gap of 20, written out as a number, so it has to change along with it.
constexpr float kSlot = 150.f;

// What sets the four scenes apart: their art.
struct Look {
  engine::Color rim;
  engine::Color banner;
  float height;
};

void BuildItemBlueprint(UiNode& card, RewardPopupRoot& root) {
  UiNode item = card.Child("RewardItem").Center(kSlot, kSlot);
  auto& controller = item.Add<RewardItemController>();
  // Has to be set on the blueprint: RewardPopupRoot::Configure gives its copies no sprites, and an
  // item without them sets no icon.
  controller._rewardSprites = RewardSprites::Generated();
  item.Child("Glow").Stretch(4, 4, 4, 4).Image(ScreenArt::DiscSprite(), engine::Color(1.f, 0.93f, 0.7f, 0.9f));
  item.Child("Icon").Stretch(22, 34, 22, 10).Image(nullptr).PreserveAspect().Bind(controller._itemImage);
  item.Child("Amount").Bottom(46, 0).Text("", 36, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(18, 36).Bind(controller._itemAmountText);
  item.Bind(root._rewardItemBlueprint);
  // Only the copies are meant to be seen; RewardPopupRoot::Configure switches each one on.
  item.Active(false);
}

void BuildLayouts(UiNode& area, RewardPopupRoot& root) {
  for (int count = 1; count <= kMaxRewards; ++count) {
    UiNode layout = area.Child("Rewards" + std::to_string(count)).Stretch();
    auto& state = layout.Add<ItemState>();
    layout.Add<RewardSlotsReveal>();
    const int rows = count > 3 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
      // The first row takes the larger half: 5 rewards give (5 + 1) / 2 = 3 above and 2 below, and
      // i = 3 starts the second row at column 0.
      const int row = rows == 2 && i >= (count + 1) / 2 ? 1 : 0;
      const int inRow = rows == 2 ? (row == 0 ? (count + 1) / 2 : count / 2) : count;
      const int column = row == 0 ? i : i - (count + 1) / 2;
      // Centres the row on x = 0: three slots sit at -170, 0 and 170, two at -85 and 85.
      const float x = (column - (inRow - 1) / 2.f) * (kSlot + 20.f);
      const float y = rows == 2 ? (row == 0 ? 85.f : -85.f) : 0.f;
      UiNode slot = layout.Child("Slot" + std::to_string(i + 1)).Center(kSlot, kSlot, x, y);
      engine::Ref<engine::GameObject> slotObject;
      slot.Bind(slotObject);
      state.items.push_back(slotObject);
    }
    engine::Ref<ItemState> stateRef = layout.Get<ItemState>();
    // Counts run upwards from 1, so this push lands at index count - 1, where Configure looks.
    root.rewardStates.push_back(stateRef);
    layout.Active(false);
  }
}

// Root has to be RewardPopupRoot or derive from it, since the build helpers take it as that type.
template <class Root>
void BuildRewardPopup(engine::UiScreen& screen, const Look& look) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, screen.name() + "Canvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Hide;

  // The card lies 8 units inside this panel on every side, leaving the rim colour visible as a
  // border.
  UiNode rim = group.Child("Panel").Center(640, look.height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, look.rim);
  UiNode card = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanel);
  UiNode banner = card.Child("Banner").Top(110, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, look.banner);
  banner.Child("Header").Stretch(30, 10, 30, 10).Text("", 48, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(24, 48).Bind(root._header);
  card.Child("Subheader").Top(110, 120).Text("", 36, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(20, 36).Bind(root._subheader);
  UiNode area = card.Child("RewardArea").Stretch(20, 150, 20, 240);
  BuildLayouts(area, root);
  BuildItemBlueprint(card, root);
  ScreenArt::Button(card, "CloseButton", "button_ok", ScreenArt::kConfirm).Bottom(100, 36).Width(300)
      .Bind(root._closeButton);
}

}  // namespace

void RegisterRewardPopupScreens() {
  engine::RegisterScreen("RewardPopup", [](engine::UiScreen& screen) {
    BuildRewardPopup<RewardPopupRoot>(screen, {ScreenArt::kPanelEdge, ScreenArt::kAccent, 720.f});
  });
  engine::RegisterScreen("AdOfferRewardPopup", [](engine::UiScreen& screen) {
    BuildRewardPopup<AdOfferRewardPopupRoot>(screen, {engine::Color::FromRgb(0x1B7F5A), ScreenArt::kConfirm, 700.f});
  });
  engine::RegisterScreen("SalesRewardPopup", [](engine::UiScreen& screen) {
    BuildRewardPopup<SalesRewardPopupRoot>(screen, {engine::Color::FromRgb(0xB8860B), engine::Color::FromRgb(0xE0A100), 720.f});
  });
  engine::RegisterScreen("JackpotRewardPopup", [](engine::UiScreen& screen) {
    BuildRewardPopup<JackpotRewardPopupRoot>(screen, {engine::Color::FromRgb(0x8E1E5B), engine::Color::FromRgb(0xD81B60), 760.f});
  });
}
