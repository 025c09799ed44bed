// The app link the game was opened with reaches the game server's gift-link claim: the
// hash read from the link is sent, and the gift's coins are granted once.
#include <memory>

#include "economy/commands/reward_commands.h"
#include "economy/commands/tests/economy_fixture.h"
#include "sdk/social/scripted_social_sdk.h"
#include "social/session/facebook_integration_service.h"
#include "social/session/facebook_manager.h"

using namespace economy_testing;

namespace {

// Counts the popups instead of showing them. The null routine gives the claim nothing to wait for,
// so no player has to close a popup.
struct NoPopups : RewardPopups {
  int shown = 0;
  engine::RoutinePtr Show(Kind, const std::string&, const std::string&, const RewardList&, bool, bool) override {
    ++shown;
    return nullptr;
  }
};

// Does nothing; it is there to fill the IVideoAdsManager binding.
struct OfflineVideoLimits : IVideoAdsManager {
  void Initialize() override {}
  bool XpBoostPopupSeen() const override { return false; }
  void SetXpBoostPopupSeen(bool) override {}
};

struct GiftLinkClaimTest : EconomyTest {
  std::shared_ptr<sdk::ScriptedSocialSdk> sdk = std::make_shared<sdk::ScriptedSocialSdk>();
  std::shared_ptr<FacebookIntegrationService> integration = std::make_shared<FacebookIntegrationService>();
  std::shared_ptr<NoPopups> popups = std::make_shared<NoPopups>();
  FacebookManager manager;

  // The bindings come before Start() and Inject(manager), so that the fakes are in place when
  // dependencies are resolved.
  GiftLinkClaimTest() {
    injector.Bind<sdk::ISocialSdk>(sdk);
    injector.Bind<IFacebookIntegrationService>(integration);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<IVideoAdsManager>(std::make_shared<OfflineVideoLimits>());
    Start();
    injector.Inject(manager);
  }
  // Counts from the start of the test, so a second claim would show as 2.
  int Claims() const {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.path == "/gift_links/gift_link" ? 1 : 0;
    return n;
  }
};

TEST_F(GiftLinkClaimTest, an_app_link_gift_is_claimed_at_the_game_server) {
  auto init = runner->StartRoutine(manager.Initialize());
  ASSERT_TRUE(StepUntil([&] { return init->IsDone(); }));
  // Read after the start-up, so that the comparison below measures the gift alone.
  const int coins = player->Coins().Amount();
  sdk->appLink.targetUrl = "https://game.example/open?gift_link=gift-1";
  manager.HandleGiftLink();
  // Waits for the popup as well as the request: the request alone would not show that the answer
  // had been handled.
  ASSERT_TRUE(StepUntil([&] { return Claims() == 1 && popups->shown == 1; }));
  EXPECT_NE(BodyOf("/gift_links/gift_link").find("\"hash\":\"gift-1\""), std::string::npos);
  // The exact sum also fails if the gift's 25 coins are granted twice.
  EXPECT_EQ(player->Coins().Amount(), coins + 25);

  // No pending link: no claim.
  sdk->appLink.targetUrl.clear();
  // Twenty frames give an unwanted claim time to show up; the count must stay at the 1 from above.
  manager.HandleGiftLink();
  world.StepFrames(20);
  EXPECT_EQ(Claims(), 1);
}

}  // namespace
