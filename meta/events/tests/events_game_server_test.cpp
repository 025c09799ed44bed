// The events model and the event claim against the loopback game server, through the
// signed call queue.
#include <gtest/gtest.h>

#include "economy/commands/reward_commands.h"
#include "economy/commands/tests/economy_fixture.h"
#include "economy/player/round_transactions.h"
#include "economy/view_model/player_view_model_controller.h"
#include "engine/render/camera.h"
#include "meta/events/regular_events_model.h"
#include "shell/localization/localization_service.h"
#include "meta/reward_popups/meta_reward_popups.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "meta/reward_popups/reward_popup_screens.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_background_screen.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/splash/dont_ever_destroy_services.h"

using namespace economy_testing;

namespace {

// Records what would be shown instead of opening a popup. It returns no routine, so a claim has no
// popup to wait for and can finish at once.
struct Popups : RewardPopups {
  struct Shown {
    std::string header, subheader;
    RewardList rewards;
  };
  std::vector<Shown> shown;
  engine::RoutinePtr Show(RewardPopups::Kind, const std::string& header, const std::string& subheader,
                                                         const RewardList& rewards, bool,
                                                         bool) override {
    shown.push_back({header, subheader, rewards});
    return nullptr;
  }
};

// Joins the model to a loopback server whose player has four events, one for each case: "e-cube"
// is active with a gift, "e-future" lies outside its time window, "e-odd" has an unknown type, and
// "e-high" needs a higher level and is already claimed.
struct EventsServerTest : EconomyTest {
  std::shared_ptr<RegularEventsModel> model = std::make_shared<RegularEventsModel>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();

  using Extra = std::function<void(Injection::Injector&, engine::GameObject& app)>;
  // A given shownBy takes the place of the recording popups. The extra bindings are added before
  // Start, together with the fixture's own.
  explicit EventsServerTest(std::shared_ptr<RewardPopups> shownBy = nullptr, const Extra& bindMore = nullptr) {
    injector.Bind<IRegularEventsModel>(model);
    injector.Bind<RewardPopups>(shownBy ? shownBy : popups);
    injector.Bind<IVideoAdsManager>(nullptr);
    if (bindMore) bindMore(injector, *app);
    Start();
    UpdateFromGameStateTransaction::GameState state;
    // One below the minimum level 11 of "e-high", which keeps that event inactive.
    state.Level = 10;
    state.Bombs = 1;
    Apply<UpdateFromGameStateTransaction>(state, "test");
    model->Initialize();

    auto p = server.Player();
    using E = game_testing::ServerPlayer::Event;
    p.events = {E{"e-cube", "empowered_cube"}, E{"e-future", "double_coins", "2026-02-01T00:00:00Z", "2026-02-02T00:00:00Z"},
                E{"e-odd", "mega_gems"}, E{"e-high", "triple_xp"}};
    p.events[0].rewards = {{"sort", 2}};
    p.events[3].minLevel = 11;
    p.events[3].claimed = true;
    server.SetPlayer(p);
  }

  // Starts a refresh and steps until it ends. The second call comes while the first is still
  // running and must get the same handle.
  void Refresh() {
    auto first = model->RefreshFromBackend();
    ASSERT_TRUE(first);
    EXPECT_EQ(model->RefreshFromBackend(), first);  // one refresh at a time
    ASSERT_TRUE(StepUntilDone(first));
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& e : model->GetAllEvents()) ids.push_back(e.Id);
    return ids;
  }
};

TEST_F(EventsServerTest, a_refresh_stores_the_listed_events_and_answers_by_time_and_level) {
  Refresh();
  // Three of the four events remain, in the order of the answer; "e-odd" was dropped for its type.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"e-cube", "e-future", "e-high"}));
  EXPECT_TRUE(Logged("Event not implemented: mega_gems"));
  EXPECT_TRUE(model->IsEventActive(RegularEventType::EmpoweredCube));
  EXPECT_FALSE(model->IsEventActive(RegularEventType::DoubleCoins));  // not started
  EXPECT_FALSE(model->IsEventActive(RegularEventType::TripleXp));     // level 11
  // "e-cube" alone causes this, being both active and unclaimed.
  EXPECT_TRUE(model->HasUnhandledEvents());
  ASSERT_FALSE(server.Requests().empty());
  EXPECT_EQ(server.Requests().back().path, "/events");
  EXPECT_TRUE(server.Requests().back().verified) << server.Requests().back().rejection;

  // Stored: a fresh model reads the same list.
  RegularEventsModel again;
  // This model was never injected, so it has no backend and can get the list from the store alone.
  again.Initialize();
  EXPECT_EQ(again.GetAllEvents().size(), 3u);
}

TEST_F(EventsServerTest, an_unanswered_refresh_keeps_the_list_and_a_local_claim_outlives_a_stale_answer) {
  Refresh();
  model->ClaimRewardLocal("e-cube");
  // The failed call still ends the refresh routine normally, so the helper passes; what matters is
  // that no merge takes place and the three events stay.
  server.SetFault("/events", game_testing::GameFault{500});
  Refresh();
  EXPECT_EQ(Ids().size(), 3u);

  server.ClearFaults();
  Refresh();  // the server still says unclaimed
  ASSERT_EQ(Ids().size(), 3u);
  // Index 0 is "e-cube", as the list keeps the order of the answer.
  EXPECT_TRUE(model->GetAllEvents()[0].Reward.Claimed);
  EXPECT_TRUE(Logged("Found local claimed event 'empowered_cube'. Skip BE data!"));
  // Nothing is left to handle: "e-cube" is claimed, "e-future" is not active, and "e-high" is
  // claimed and above the player's level.
  EXPECT_FALSE(model->HasUnhandledEvents());
}

TEST_F(EventsServerTest, claiming_an_event_marks_it_tells_the_server_grants_the_gift_and_shows_it) {
  Refresh();
  // Taken by value, because the list it comes from is replaced by the next refresh. "e-cube" is
  // the one active event, so at(0) finds it.
  const RegularEventModel event = model->GetActiveEvents().at(0);
  auto claim = factory.Get<ClaimEventCommand>()->ExecuteAsync(event);
  ASSERT_TRUE(StepUntilDone(claim));
  EXPECT_TRUE(model->GetAllEvents()[0].Reward.Claimed);
  EXPECT_TRUE(server.Player().events[0].claimed);
  // The server's "sort" gift of 2 appears under two other names: as the SuperCube boost in the
  // player's stock and as the EnhancedSort reward in the popup.
  EXPECT_EQ(player->GetBoost(BoostBaseType::SuperCube).Amount(), 2);
  ASSERT_EQ(popups->shown.size(), 1u);
  EXPECT_EQ((popups->shown[0].rewards), (RewardList{{RewardType::EnhancedSort, 2}}));

  // Claimed on the server too: the next refresh takes the server's record.
  Refresh();
  EXPECT_TRUE(model->GetAllEvents()[0].Reward.Claimed);
  EXPECT_FALSE(model->HasUnhandledEvents());
}

// The same claim with the real reward popup on the modal stack.
struct EventsClaimPopupTest : EventsServerTest {
  // BindScreens is static because the base constructor calls it before this object's own part
  // exists. The recording popups of the base stay unbound here.
  EventsClaimPopupTest() : EventsServerTest(std::make_shared<MetaRewardPopups>(), BindScreens) {}
  static void BindScreens(Injection::Injector& injector, engine::GameObject& app) {
    auto holder = engine::GameObject::Create("DontEverDestroyServices");
    auto services = holder->AddComponent<DontEverDestroyServices>();
    services->UiCamera = holder->AddComponent<engine::Camera>();
    auto blocker = app.AddComponent<BlockInputEngine>();
    auto blockerImage = engine::GameObject::Create("Blocker");
    // The blocker starts hidden, so no input block is on show before the test begins.
    blockerImage->SetActive(false);
    blocker->blockerImage = blockerImage;
    injector.BindReference<IBlockInputEngine>(*blocker.Get());
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(std::make_shared<ModalSceneManager>());
    injector.Bind<ViewModelController>(std::make_shared<PlayerViewModelController>());
    // Both registrations come before the test loads the modal background and the claim opens the
    // popup scene.
    RegisterModalBackgroundScreen();
    RegisterRewardPopupScreens();
  }
};

TEST_F(EventsClaimPopupTest, the_claimed_gift_is_shown_in_the_reward_popup_until_the_player_closes_it) {
  ASSERT_TRUE(StepUntilDone(runner->StartRoutine(injector.GetInstance<ModalSceneManager>()->LoadModalBackground())));
  Refresh();
  auto claim = factory.Get<ClaimEventCommand>()->ExecuteAsync(model->GetActiveEvents().at(0));
  // The scene root can exist before its transition has reached Show, so both are awaited before
  // the widgets are read.
  ASSERT_TRUE(StepUntil([] {
    auto root = SceneRoot::GetInstance<RewardPopupRoot>();
    return root && root->TransitionState() == SceneTransition::Show;
  }));
  auto popup = SceneRoot::GetInstance<RewardPopupRoot>();
  // The gift is 2, hence the plural text with 2 as its argument.
  EXPECT_EQ(popup->_subheader->text, L::Format("income_sort_pl", {2}));
  EXPECT_TRUE(popup->rewardStates.at(0)->gameObject().activeSelf());
  // The condition is never true, so this steps through the whole 0.3 timeout and its result is
  // ignored. It gives the claim time to finish wrongly while the popup is still open.
  StepUntil([] { return false; }, 0.3);  // shown
  EXPECT_FALSE(claim->IsDone());
  // Closing the popup is what lets the claim routine end.
  popup->OnCloseButtonPressed();
  ASSERT_TRUE(StepUntilDone(claim));
  EXPECT_FALSE(claim->IsFaulted());
  EXPECT_TRUE(server.Player().events[0].claimed);
}

}  // namespace
