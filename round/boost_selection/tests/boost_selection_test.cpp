// The boost selection screen on a fake player: the repaired stored selection, the entries'
// views, the deselect mode, buying with and without enough currency, and Play.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/platform/temp_data_root.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "round/boost_selection/boost_selection_root.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/testing/fake_main_player.h"
#include "shell/screens/shell_screens.h"

namespace {

using View = BoostEntry::ViewState;

// Fake price list in which each kind costs 250 coins except TimeBonus, which costs 12 gold, so a
// test can tell from the currency which entry asked. The lookup uses at, so a kind absent from
// _boostBaseTypes throws instead of getting a made-up free entry.
struct Prices : IBoostConfigurations {
  std::map<BoostBaseType, BoostConfiguration> table;
  Prices() {
    for (BoostBaseType kind : BoostSelectionRoot::_boostBaseTypes) table[kind] = {kind, 250, ResourceType::Coins};
    // Has to follow the loop: the loop assigns a whole record per kind and would put 250 coins
    // back here.
    table[BoostBaseType::TimeBonus].ResourceType = ResourceType::Gold;
    table[BoostBaseType::TimeBonus].Price = 12;
  }
  void Initialize() override {}
  const BoostConfiguration& operator[](BoostBaseType type) const override { return table.at(type); }
};

// Answers no for every event type, so the tests see the screen without any event running.
struct NoEvents : IRegularEventsModel {
  void Initialize() override {}
  bool IsEventActive(RegularEventType) const override { return false; }
};

// Stands in for the economy, the shops and the effects by writing down each request, apart from
// AnimatePunch, which leaves no trace. The routines it returns are null, so nothing is shown or
// animated. Only BuyBoost changes the player.
struct RecordingServices : IBoostSelectionServices {
  std::vector<BoostBaseType> bought;
  std::vector<ResourceType> shops;
  int getLives = 0;
  int adOffers = 0;
  std::vector<ResourceType> flights;
  // Not owned. BuyBoost dereferences it without a check, so the fixture sets it in its
  // constructor, before a test can press a buy button.
  FakeMainPlayer* player = nullptr;
  void BuyBoost(TournamentMode, BoostBaseType boost) override {
    bought.push_back(boost);
    // Only the stock grows; no currency is taken from the fake player. A test therefore recognises
    // a purchase by `bought` and by the stock, not by a lower balance.
    player->boosts[boost].amount += 1;  // the local part of a purchase
  }
  engine::RoutinePtr ShowShop(ResourceType currency) override {
    shops.push_back(currency);
    return nullptr;
  }
  engine::RoutinePtr ShowGetLives() override {
    ++getLives;
    return nullptr;
  }
  engine::RoutinePtr TryShowAdOffer() override {
    ++adOffers;
    return nullptr;
  }
  engine::RoutinePtr AnimateResourceFromHudTo(ResourceType type, engine::Ref<engine::RectTransform>, int) override {
    // One record per call, whatever loop count was passed, so three records mean three separate
    // calls.
    flights.push_back(type);
    return nullptr;
  }
  void AnimatePunch(engine::RectTransform&) override {}
};

// Builds a complete screen environment for each test. Members are constructed in declaration
// order, which matters here: the data root and the world exist before anything that may use them,
// and the context before the factory that takes its injector.
struct BoostSelectionTest : ::testing::Test {
  engine::TempDataRoot dataRoot;
  engine::TestWorld world;
  Injection::Context context;
  CommandFactory factory{context.Injector};
  std::shared_ptr<FakeMainPlayer> player = std::make_shared<FakeMainPlayer>();
  std::shared_ptr<GameFeatures> features = std::make_shared<GameFeatures>();
  std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
  std::shared_ptr<ModalSceneManager> modals = std::make_shared<ModalSceneManager>();

  BoostSelectionTest() {
    LocalizationService::Instance().Initialize();
    RegisterShellScreens();
    RegisterBoostSelectionScreen();
    services->player = player.get();
    auto app = engine::GameObject::Create("Application");
    auto runner = app->AddComponent<Foundation::CoroutineRunner>();
    auto blocker = app->AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("InputBlocker");
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    auto& in = context.Injector;
    // The references point at objects that the scene or this fixture keeps alive, while the Bind
    // calls below hand over shared pointers.
    in.BindReference<Foundation::CoroutineRunner>(*runner.Get());
    in.BindReference<CommandFactory>(factory);
    in.BindReference<IBlockInputEngine>(*blocker.Get());
    in.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    in.Bind<ModalSceneManager>(modals);
    in.Bind<IMainPlayer>(player);
    in.Bind<GameFeatures>(features);
    in.Bind<IRegularEventsModel>(std::make_shared<NoEvents>());
    in.Bind<IBoostConfigurations>(std::make_shared<Prices>());
    in.Bind<TeamBattleModel>(std::make_shared<TeamBattleModel>());
    in.Bind<WeeklyTournamentModel>(std::make_shared<WeeklyTournamentModel>());
    in.Bind<IBoostSelectionServices>(services);
    // Comes after the last binding, so that everything the screen asks for is already registered.
    in.PostBindings();
    features->Initialize();  // the shipped unlock table
    // Level 20 unlocks all five kinds and each has two in stock. Tests start from this state and
    // lower only what they examine.
    player->level = 20;
    for (BoostBaseType kind : BoostSelectionRoot::_boostBaseTypes) player->boosts[kind].amount = 2;
  }

  // Opens the screen for the weekly tournament and steps 40 frames so that it can finish loading.
  // Player state must be prepared before this call, because opening already repairs and stores the
  // selection. The result is empty if the screen did not appear, hence the ASSERT_TRUE in the
  // tests.
  engine::Ref<BoostSelectionRoot> Open() {
    factory.Get<ShowBoostSelectionAsyncCommand>()->ExecuteAsync(TournamentMode::Weekly, false);
    world.StepFrames(40);
    return SceneRoot::GetInstance<BoostSelectionRoot>();
  }
  // Lists the states in entry order, so position i in the result belongs to boost index i in
  // `player->selected`.
  static std::vector<View> Views(const BoostSelectionRoot& root) {
    std::vector<View> views;
    for (const auto& entry : root._boosterEntries) views.push_back(entry->State());
    return views;
  }
  // Reads the level from the unlock table, so the tests hold no copy of the number. The result is
  // dereferenced unchecked, so the kind must have an unlock level.
  int Level(BoostBaseType kind) { return *features->GetUnlockLevel(BoostConfiguration::FeatureOf(kind)); }
};

// With nothing stored, the filling starts at index 4 and stops at the limit of three, giving 4, 3,
// 2. Entries 0 and 1 stay unselected although they have stock.
TEST_F(BoostSelectionTest, an_empty_selection_is_filled_from_the_last_kind_down) {
  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_EQ(player->selected, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(Views(*root), (std::vector<View>{View::Unselected, View::Unselected, View::Active, View::Active,
                                             View::Active}));
  EXPECT_EQ(root->State(), BoostSelectionRoot::ViewState::Default);
  EXPECT_EQ(root->_headerTxt->text, L::Format("selectUpToNBoosts", {3}));
  EXPECT_EQ(root->_playButtonText->text, L::Format("button_play"));
}

// Each case stores a selection, opens the screen and compares what the player holds afterwards. In
// the third case index 2 goes because ColorSplash has no stock, 0 stays, and the free places are
// filled from the top with 4 and 3. In the last case 9 goes, 4 stays, and 3 and 2 follow without
// adding 4 twice.
TEST_F(BoostSelectionTest, the_stored_selection_is_repaired_before_it_is_shown) {
  struct Case {
    std::vector<int> stored;
    std::vector<BoostBaseType> emptyStock;
    std::vector<int> repaired;
  };
  const Case cases[] = {
      {{3, 0, 1, 2}, {}, {4, 3, 2}},                             // four: cleared and refilled
      {{1, 0}, {}, {0, 1, 4}},                                   // sorted, then topped up
      {{0, 2}, {BoostBaseType::ColorSplash}, {0, 4, 3}},         // an empty stock is dropped
      {{9, 4}, {}, {4, 3, 2}},                                   // an index of no entry is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    // The player is shared by all cases, so the stock emptied by an earlier case must be restored
    // first.
    for (BoostBaseType kind : BoostSelectionRoot::_boostBaseTypes) player->boosts[kind].amount = 2;
    for (BoostBaseType kind : c.emptyStock) player->boosts[kind].amount = 0;
    player->selected = c.stored;
    auto root = Open();
    ASSERT_TRUE(root);
    EXPECT_EQ(player->selected, c.repaired);
    for (BoostBaseType kind : c.emptyStock) {  // no stock: the entry offers the purchase, unmarked
      // The numeric value of a kind is also its position among the entries, so ColorSplash is
      // found at index 2.
      const auto& entry = *root->_boosterEntries[static_cast<std::size_t>(kind)];
      EXPECT_EQ(entry.State(), View::Active);
      EXPECT_FALSE(entry._activeState->_selectedMark->activeSelf());
    }
    for (int index : c.repaired)  // chosen with stock: marked as going into the round
      EXPECT_TRUE(root->_boosterEntries[static_cast<std::size_t>(index)]->_activeState->_selectedMark->activeSelf());
    // The next case needs a newly opened screen that reads its own stored selection, so this one
    // is unloaded and given two frames to go.
    engine::SceneManager::UnloadScene("BoostSelection");
    world.StepFrames(2);
  }
}

// One level short of the super cube, index 4. Filling would otherwise take that index first, so
// its absence from the selection shows that a locked kind is passed over even with stock.
TEST_F(BoostSelectionTest, a_boost_below_its_unlock_level_is_locked_with_the_level_in_its_title) {
  player->level = Level(BoostBaseType::SuperCube) - 1;
  auto root = Open();
  ASSERT_TRUE(root);
  const auto& entry = root->_boosterEntries[4];
  EXPECT_EQ(entry->State(), View::Locked);
  EXPECT_EQ(entry->_lockState->_titleTxt->text, L::Format("unlock_at_level_boost", {Level(BoostBaseType::SuperCube)}));
  EXPECT_TRUE(entry->_lockState->gameObject().activeSelf());
  EXPECT_FALSE(entry->_activeState->gameObject().activeSelf());
  EXPECT_EQ(std::count(player->selected.begin(), player->selected.end(), 4), 0);
}

// The selection starts as 4, 3, 2. Choosing 0 makes four, one over the limit, so the header asks
// to disable one, Play is blocked and only the four chosen entries can be pressed. Removing 3
// leaves 4, 2, 0: the order of choosing is kept, with no sorting.
TEST_F(BoostSelectionTest, a_fourth_boost_switches_to_the_deselect_mode_and_removing_one_switches_back) {
  auto root = Open();
  // In the unselected state the button named _deselectBtn adds the boost to the selection.
  root->_boosterEntries[0]->_unselectedState->_deselectBtn->Press();
  EXPECT_EQ(root->State(), BoostSelectionRoot::ViewState::DeselectBoost);
  EXPECT_EQ(root->_headerTxt->text, L::Format("disableNBoost", {1}));
  EXPECT_FALSE(root->_playButton->interactable);
  EXPECT_EQ(Views(*root), (std::vector<View>{View::Deselect, View::NotSelectable, View::Deselect, View::Deselect,
                                             View::Deselect}));
  EXPECT_EQ(root->_boosterEntries[1]->_backgroundImg->color, (engine::Color{0.7f, 0.7f, 0.7f, 1.f}));
  root->_boosterEntries[3]->_deselectState->_deselectBtn->Press();
  EXPECT_EQ(root->State(), BoostSelectionRoot::ViewState::Default);
  EXPECT_TRUE(root->_playButton->interactable);
  EXPECT_EQ(player->selected, (std::vector<int>{4, 2, 0}));
  EXPECT_EQ(Views(*root), (std::vector<View>{View::Active, View::Unselected, View::Active, View::Unselected,
                                             View::Active}));
  // The grey stays after the deselect mode ends, because entry 1 is still not chosen, while the
  // newly chosen entry 0 is white.
  EXPECT_EQ(root->_boosterEntries[1]->_backgroundImg->color, (engine::Color{0.7f, 0.7f, 0.7f, 1.f}));
  EXPECT_EQ(root->_boosterEntries[0]->_backgroundImg->color, (engine::Color{1.f, 1.f, 1.f, 1.f}));
}

TEST_F(BoostSelectionTest, buying_with_enough_coins_spends_flies_the_coins_and_selects_the_boost) {
  player->boosts[BoostBaseType::MysticBomb].amount = 0;
  player->resources[ResourceType::Coins].amount = 1000;
  auto root = Open();
  auto& entry = root->_boosterEntries[0];
  // Entry 0 is active although it is not selected: without stock the active view serves as the
  // purchase offer.
  ASSERT_EQ(entry->State(), View::Active);
  EXPECT_EQ(entry->_activeState->_costsTxt->text, "250");
  entry->_activeState->_buyBtn->Press();
  EXPECT_EQ(services->bought, std::vector<BoostBaseType>{BoostBaseType::MysticBomb});
  // Opening never picks a kind without stock, so index 0 can only have come from the purchase,
  // which appends it at the end.
  EXPECT_EQ(player->selected.back(), 0);
  world.StepFrames(30, 1.0 / 60);  // 0.5 s: three coins 0.1 s apart, the count within 0.25 s
  EXPECT_EQ(services->flights, std::vector<ResourceType>(3, ResourceType::Coins));
  // The stock was 0 and the purchase added one.
  EXPECT_EQ(entry->_activeState->_badgeTxt->text, "1");
  EXPECT_TRUE(services->shops.empty());
}

// Both balances are exactly one short, 249 of 250 coins and 11 of 12 gold, which tests the edge of
// the price comparison and that each entry looks at its own currency.
TEST_F(BoostSelectionTest, buying_without_enough_currency_opens_that_currencys_shop_and_changes_nothing) {
  player->boosts[BoostBaseType::MysticBomb].amount = 0;
  player->boosts[BoostBaseType::TimeBonus].amount = 0;
  player->resources[ResourceType::Coins].amount = 249;
  player->resources[ResourceType::Gold].amount = 11;
  auto root = Open();
  // Copied after opening, since opening itself fills the empty selection and would otherwise count
  // as a change.
  const auto before = player->selected;
  root->_boosterEntries[0]->_activeState->_buyBtn->Press();
  root->_boosterEntries[1]->_activeState->_buyBtn->Press();
  world.StepFrames(10);
  EXPECT_EQ(services->shops, (std::vector<ResourceType>{ResourceType::Coins, ResourceType::Gold}));
  EXPECT_TRUE(services->bought.empty());
  EXPECT_TRUE(services->flights.empty());
  EXPECT_EQ(player->selected, before);
}

// The missing life is noticed before the ad offer, so the ad count stays at zero and only the
// get-lives screen is requested.
TEST_F(BoostSelectionTest, play_without_lives_opens_the_get_lives_screen_instead_of_a_round) {
  player->lives.amount = 0;
  auto root = Open();
  root->_playButton->Press();
  world.StepFrames(5);
  EXPECT_EQ(services->getLives, 1);
  EXPECT_EQ(services->adOffers, 0);
  EXPECT_FALSE(root->_canvasGroup->interactable);  // until the get-lives modal hands it back
}

TEST_F(BoostSelectionTest, play_flies_a_life_offers_the_ad_and_loads_the_round_with_the_chosen_boosts) {
  player->lives.amount = 3;
  auto root = Open();
  root->_playButton->Press();
  world.StepFrames(5);
  // Comparing the whole list also proves that exactly one life flies.
  EXPECT_EQ(services->flights, std::vector<ResourceType>{ResourceType::Live});
  EXPECT_EQ(services->adOffers, 1);
  EXPECT_EQ(player->lives.amount, 3);  // the screen spends no life
  // The loading scene does not have to be there right after the press, so the test keeps stepping
  // until it appears or the limit of 60 is reached.
  EXPECT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Loading").IsValid(); }, 60));
}

}  // namespace
