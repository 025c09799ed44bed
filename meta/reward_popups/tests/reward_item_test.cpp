/*
 * Checks the item controller on its own and then a popup root filling its layouts, without loading
 * a scene. The fixture wires one item by hand, with its icon, label and sprites; the first test
 * configures it directly, and the second hands it to the root as the blueprint to copy. Both
 * expect English text.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/platform/device_facts.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_data_root.h"
#include "meta/reward_popups/reward_item_controller.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "shell/localization/fonts_localization_service.h"
#include "shell/localization/localization_service.h"

namespace {

// Members are built in the order declared, so the data root and the world exist before the item is
// created, and they are destroyed after it.
struct RewardItemTest : ::testing::Test {
  engine::TempDataRoot data;
  engine::TestWorld world;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Item");
  engine::Ref<RewardItemController> item = object->AddComponent<RewardItemController>();
  std::shared_ptr<RewardSprites> sprites = std::make_shared<RewardSprites>();

  RewardItemTest() {
    engine::PlayerPrefs::ReopenInstance();
    LocalizationService::ResetForTests();
    FontsLocalizationService::ResetForTests();
    // Lives until the constructor ends, so Initialize below runs with English as the system
    // language. The expected "x12,500" and "1h" depend on that.
    engine::ScopedDeviceFacts facts([] {
      auto f = engine::CurrentDeviceFacts();
      f.systemLanguage = "English";
      return f;
    }());
    LocalizationService::Instance().Initialize();
    auto icon = engine::GameObject::Create("Icon");
    auto amount = engine::GameObject::Create("Amount");
    icon->transform().SetParent(&object->transform(), false);
    amount->transform().SetParent(&object->transform(), false);
    item->_itemImage = icon->AddComponent<engine::Image>();
    item->_itemAmountText = amount->AddComponent<engine::Label>();
    // Every kind the tests look up needs its own sprite: the icons are compared as pointers, which
    // is how Lives is told apart from LivesMult.
    for (auto type : {RewardType::Lives, RewardType::LivesMult, RewardType::Coins, RewardType::UnlimitedLife,
                      RewardType::DoubleXp})
      sprites->RewardSpriteMappings.push_back({type, engine::Sprite::Create(engine::Texture(1, 1))});
    item->_rewardSprites = sprites;
  }
  // The body runs before the members are destroyed, so the services are reset while the world
  // still exists.
  ~RewardItemTest() override {
    FontsLocalizationService::ResetForTests();
    LocalizationService::ResetForTests();
  }
  std::shared_ptr<const engine::Sprite> Icon(RewardType type) { return sprites->GetRewardSpriteMapping(type).RewardImage; }
};

TEST_F(RewardItemTest, items_show_counts_in_the_number_format_and_durations_in_whole_hours_or_minutes) {
  struct Case {
    RewardType type;
    int value;
    const char* text;
    RewardType icon;
  };
  // The edges are covered: 0 gives no text, 59 seconds floor to 0 minutes, 5400 lose their half
  // hour, and LivesMult keeps its icon even for 1.
  const Case cases[] = {
      {RewardType::Lives, 1, "x1", RewardType::Lives},
      {RewardType::Lives, 5, "x5", RewardType::LivesMult},
      {RewardType::Coins, 12500, "x12,500", RewardType::Coins},
      {RewardType::Coins, 0, "", RewardType::Coins},
      {RewardType::UnlimitedLife, 1800, "30min", RewardType::UnlimitedLife},
      {RewardType::UnlimitedLife, 3600, "1h", RewardType::UnlimitedLife},
      {RewardType::UnlimitedLife, 5400, "1h", RewardType::UnlimitedLife},
      {RewardType::UnlimitedLife, 59, "0min", RewardType::UnlimitedLife},
      {RewardType::DoubleXp, 7200, "2h", RewardType::DoubleXp},
      {RewardType::LivesMult, 1, "x1", RewardType::LivesMult},
  };
  for (const auto& c : cases) {
    item->Configure(c.type, c.value);
    EXPECT_EQ(item->_itemAmountText->text, c.text) << static_cast<int>(c.type) << " " << c.value;
    EXPECT_EQ(item->_itemImage->sprite, Icon(c.icon)) << static_cast<int>(c.type) << " " << c.value;
  }
}

// Three rewards are given to a root with layouts for one to three, so the layout at index 2 is the
// one expected to switch on.
TEST_F(RewardItemTest, a_popup_fills_the_layout_for_its_count_in_order_and_hides_empty_labels) {
  auto rootObject = engine::GameObject::Create("Popup");
  auto root = rootObject->AddComponent<RewardPopupRoot>();
  root->_header = engine::GameObject::Create("Header")->AddComponent<engine::Label>();
  root->_subheader = engine::GameObject::Create("Subheader")->AddComponent<engine::Label>();
  object->SetActive(false);
  root->_rewardItemBlueprint = object;
  for (int count = 1; count <= 3; ++count) {
    auto layout = engine::GameObject::Create("Layout");
    layout->SetActive(false);
    auto state = layout->AddComponent<ItemState>();
    // The slots are not made children of the layout here; Configure reaches them through items
    // alone.
    for (int i = 0; i < count; ++i) state->items.push_back(engine::GameObject::Create("Slot"));
    root->rewardStates.push_back(state);
  }
  root->Configure("Header", "", {{RewardType::DoubleXp, 7200}, {RewardType::Lives, 2}, {RewardType::Coins, 7}});
  EXPECT_TRUE(root->_header->gameObject().activeSelf());
  EXPECT_FALSE(root->_subheader->gameObject().activeSelf());
  EXPECT_FALSE(root->rewardStates[1]->gameObject().activeSelf());
  ASSERT_TRUE(root->rewardStates[2]->gameObject().activeSelf());
  const char* texts[] = {"2h", "x2", "x7"};
  for (int i = 0; i < 3; ++i) {
    auto& slot = *root->rewardStates[2]->items[i];
    EXPECT_FALSE(slot.activeSelf());  // the scene's opening brings it into view
    ASSERT_EQ(slot.transform().childCount(), 1u);
    auto copy = slot.transform().GetChild(0).gameObject().GetComponent<RewardItemController>();
    // A different text in each slot shows that every copy writes to its own label, in the order of
    // the rewards.
    EXPECT_EQ(copy->_itemAmountText->text, texts[i]);
  }
}

}  // namespace
