// The player's route through the game, step by step: what the player does and which screen
// is then on top. A screen added to the game adds its visit here (open it, close it).
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/application_launcher.h"
#include "app/tests/player_tour.h"
#include "economy/player/main_player.h"
#include "economy/resources/utc_clock.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runtime/date_time.h"
#include "foundation/utilities/time.h"
#include "meta/missions/missions_manager_model.h"
#include "meta/missions_screen/missions_root.h"
#include "meta/promotions/promotion_manager.h"
#include "meta/wheels/spinning_wheel_root.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/settings_screen/languages_dropdown.h"
#include "tournaments/league/global_tournament_root.h"
#include "tournaments/overview/all_tournaments_root.h"
#include "tournaments/overview/landscape_tournament_panel.h"
#include "tournaments/team_battle/team_battle_root.h"

namespace {

using T = PlayerTour;

TourStep Launch() {
  // The process starting: its first scene (no input yet).
  return {"launch", [](T&) { engine::SceneManager::LoadScene(kLauncherScene); }, "GDPRPopup"};
}

// A round from the home screen: the weekly tournament, play, taps on real groups to the end, and
// the screens after it until the home screen is back.
std::vector<TourStep> RoundFromHome(const std::string& name) {
  return {{name + "-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          // Boost selection comes at level 4: below it the play button starts the round.
          {name + "-start", [](T& t) { t.Click("PlayButton"); }, "Ingame"},
          {name + "-play", [](T& t) { t.TapGroups(5); }, "Ingame"},
          {name + "-to-the-end",
           [](T& t) {
             t.PlayRoundToTheEnd();
             t.CloseUntil("AllTournaments");
           },
           "AllTournaments"},
          {name + "-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"}};
}

// The open language list's entry of a language.
std::string LanguageItem(LocalizationConstants::Language language) {
  const auto& all = LocalizationConstants::supportedLanguages();
  const auto index = std::find(all.begin(), all.end(), language) - all.begin();
  return "Item " + std::to_string(index) + ": " + LanguagesDropdown::OptionText(language);
}

// On the settings screen: the personalised-ads question (declined), its information, the
// help desk, the game in Arabic and back, and a change of orientation not confirmed.
std::vector<TourStep> SettingsChoices() {
  using Language = LocalizationConstants::Language;
  return {{"settings-ads-switch", [](T& t) { t.Click("AdsToggle"); }, "TailoredAdsPopup"},
          {"tailored-ads-declined", [](T& t) { t.Click("DeclineButton"); }, "Settings"},
          {"settings-ads-info", [](T& t) { t.Click("AdsInfoButton"); }, "TailoredAdsInfoPopup"},
          {"tailored-ads-info-closed", [](T& t) { t.Click("OkButton"); }, "Settings"},
          {"settings-help", [](T& t) { t.Click("HelpButton"); }, "Settings"},
          {"settings-languages", [](T& t) { t.Click("LanguagesDropdown"); }, "Settings"},
          {"settings-arabic",
           [](T& t) {
             t.ScrollTo(LanguageItem(Language::ar));
             t.Click(LanguageItem(Language::ar));
           },
           "Settings"},
          {"settings-english",
           [](T& t) {
             t.Click("LanguagesDropdown");
             t.ScrollTo(LanguageItem(Language::en));
             t.Click(LanguageItem(Language::en));
           },
           "Settings"},
          {"settings-orientation", [](T& t) { t.Click("OrientationDropdown"); }, "Settings"},
          {"settings-orientation-prompt",
           [](T& t) { t.Click(engine::Screen::width() > engine::Screen::height() ? "Item 0: Portrait" : "Item 1: Landscape"); },
           "PromptPopup"},
          {"settings-orientation-kept", [](T& t) { t.Click("NoButton"); }, "Settings"}};
}

void Append(std::vector<TourStep>& route, std::vector<TourStep> more) {
  for (auto& step : more) route.push_back(std::move(step));
}

// A promotion arrives (the tour plays offline, so it comes as the game server would send
// it) and is activated; the weekly page's sale cell then opens its sale.
std::vector<TourStep> SaleCellOnWeeklyPage() {
  return {{"sale-promotion-arrives",
           [](T&) {
             auto app = engine::FindObjectOfType<Application>(true);
             auto manager = app && app->initialized()
                                ? app->context().Injector.GetInstance<PromotionManager>()
                                : nullptr;
             if (!manager) return;
             const auto end = UtcClock::Now() + engine::TimeSpan::FromWholeSeconds(3 * 86400);
             manager->ApplyAnswer(PromotionsCall::ParsePromotionResponseFromString(
                 R"({"id":"tour","package_id":"first","starts_at":"2020-01-01T00:00:00Z","ends_at":")" +
                 end.ToString("yyyy-MM-dd'T'HH:mm:ss'Z'") + R"(",)"
                 R"("filter":{"trigger":"after_login"},"package":{"rewards":{"gold":10,"lives":3},)"
                 R"("price_point":"com.gems.promo_1","price":0.99,"discount":0.4},)"
                 R"("text_keys":{"title":{"en":"Tour sale"},"headline":{"en":"Today only"}}})"));
             if (manager->Promotion()) manager->Promotion()->ActivatePromotion();
           },
           "NewHome"},
          {"sale-weekly-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          {"sale-cell-opens-sale", [](T& t) { t.Click("SaleButton"); }, "Sales"},
          {"sale-closed", [](T& t) { t.Click("CloseButton"); }, "AllTournaments"},
          {"sale-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"}};
}

}  // namespace

std::vector<TourStep> NewPlayerRoute() {
  std::vector<TourStep> route{
      Launch(),
      {"consent", [](T& t) { t.Click("OkButton"); }, "Welcome"},
      {"tutorial-round", [](T& t) { t.Click("TutorialButton"); }, "Ingame"},
      {"tutorial-lesson-1", [](T& t) { t.TapTutorialLesson(1); }, "Ingame"},
      {"tutorial-lesson-2", [](T& t) { t.TapTutorialLesson(2); }, "Ingame"},
      {"tutorial-lesson-3", [](T& t) { t.TapTutorialLesson(3); }, "Ingame"},
      {"tutorial-end", [](T& t) { t.PlayRoundToTheEnd(); }, "ScoreResultCommon"},
      {"score-result-closed", [](T& t) { t.Click("OkButton"); }, "LevelUp"},
      // Collecting the level's gold flies it to the HUD.
      {"level-up-collected", [](T& t) { t.Click("CloseButton"); }, "FeatureUnlocked"},
      {"feature-unlocked-closed", [](T& t) { t.Click("CloseButton"); }, "AllTournaments"},
      {"tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
  };
  // Every navigation tab and every HUD button, opening and closing what it opens.
  // At level 2 the bar holds Home and Settings, the HUD coins and lives (gold comes at 3).
  Append(route, {{"tab-settings", [](T& t) { t.Click("Button1"); }, "Settings"},
                 {"tab-home", [](T& t) { t.Click("Button0"); }, "NewHome"},
                 {"tab-settings-again", [](T& t) { t.Click("Button1"); }, "Settings"}});
  Append(route, SettingsChoices());
  Append(route, {{"settings-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
                 // Tabs tapped three frames apart, while their screens still load or close.
                 {"tabs-hurried", [](T& t) { t.ClickQuickly({"Button1", "Button0", "Button1"}); }, "Settings"},
                 {"tabs-hurried-home", [](T& t) { t.ClickQuickly({"Button0", "Button1", "Button0"}); }, "NewHome"}});
  // The tournaments from home: the weekly page (logged out: the own row alone), a swipe to the
  // next page, the arrow back, a row's profile.
  Append(route, {{"weekly-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
                 {"tournaments-swipe", [](T& t) { t.Swipe(-0.6f); }, "AllTournaments"},
                 {"tournaments-arrow-back", [](T& t) { t.Click("NavLeft"); }, "AllTournaments"},
                 {"weekly-profile", [](T& t) { t.Click("Tap"); }, "WTProfileInfo"},
                 {"weekly-profile-closed", [](T& t) { t.Click("CloseButton"); }, "AllTournaments"},
                 {"weekly-tournament-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"}});
  // A coin package bought on the desktop store: its own confirmation, then the sales reward.
  Append(route, {{"open-coins-shop", [](T& t) { t.Click("Coins"); }, "ShopCoins"},
                 {"coins-buy", [](T& t) { t.Click("BuyButton"); }, "DesktopStoreConfirm"},
                 {"coins-store-cancel", [](T& t) { t.Click("CancelButton"); }, "Popup"},
                 {"coins-failure-closed", [](T& t) { t.Click("OkButton"); }, "ShopCoins"},
                 {"coins-buy-again", [](T& t) { t.Click("BuyButton"); }, "DesktopStoreConfirm"},
                 {"coins-store-confirm", [](T& t) { t.Click("StoreBuyButton"); }, "SalesRewardPopup"},
                 {"coins-reward-closed", [](T& t) { t.Click("CloseButton"); }, "ShopCoins"},
                 {"close-coins-shop", [](T& t) { t.Click("CloseButton"); }, "NewHome"}});
  // The lives screen; a refill with too little gold opens the gold shop over it.
  Append(route, {{"open-get-lives", [](T& t) { t.Click("Lives"); }, "GetLives"},
                 {"lives-buy-short-of-gold", [](T& t) { t.Click("BuyButton"); }, "ShopGold"},
                 {"lives-gold-shop-closed", [](T& t) { t.Click("CloseButton"); }, "GetLives"},
                 {"close-get-lives", [](T& t) { t.Click("CloseButton"); }, "NewHome"}});
  Append(route, SaleCellOnWeeklyPage());
  // The back key on the home screen asks whether to leave; no stays.
  Append(route, {{"leave-prompt", [](T& t) { t.Key(engine::KeyCode::Escape); }, "PromptPopup"},
                 {"leave-prompt-no", [](T& t) { t.Click("NoButton"); }, "NewHome"}});
  Append(route, RoundFromHome("round-1"));
  // The second round: paused, continued, restarted and left from the pause menu.
  Append(route, {
                    {"round-2-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
                    {"round-2-start", [](T& t) { t.Click("PlayButton"); }, "Ingame"},
                    {"pause", [](T& t) { t.Click("PauseButton"); }, "PauseMenu"},
                    {"continue", [](T& t) { t.Click("ResumeButton"); }, "Ingame"},
                    {"pause-again", [](T& t) { t.Click("PauseButton"); }, "PauseMenu"},
                    {"restart", [](T& t) { t.Click("RestartButton"); }, "Ingame"},
                    {"pause-to-quit", [](T& t) { t.Click("PauseButton"); }, "PauseMenu"},
                    {"quit-round",
                     [](T& t) {
                       t.Click("ExitButton");
                       t.CloseUntil("AllTournaments");
                     },
                     "AllTournaments"},
                    {"main-menu-after-quit", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
                    {"quit-game", [](T& t) { t.CloseWindow(); }, ""},
                });
  return route;
}

std::vector<TourStep> LeagueAndBattlePages();

std::vector<TourStep> ReturningPlayerRoute() {
  // Straight to the main menu; at level 2 its level-up screens come at every load.
  std::vector<TourStep> route{{"relaunch",
                               [](T& t) {
                                 engine::SceneManager::LoadScene(kLauncherScene);
                                 t.CloseUntil("NewHome");
                               },
                               "NewHome"}};
  Append(route, RoundFromHome("returning-round"));
  Append(route, LeagueAndBattlePages());
  route.push_back({"returning-quit-game", [](T& t) { t.CloseWindow(); }, ""});
  return route;
}

// Online, with the game server's account at level 13 and the social session open: the lives
// refilled with gold, gold bought on the desktop store, the inbox's three requests, friends
// asked for lives from the lives screen, and the double-experience offer before a round.
std::vector<TourStep> OnlinePlayerRoute() {
  // At level 13 the bar holds Home, Inbox, Wheel, Missions and Settings.
  return {
      {"online-relaunch",
       [](T& t) {
         engine::SceneManager::LoadScene(kLauncherScene);
         t.CloseUntil("NewHome");
       },
       "NewHome"},
      // The refill first: the game server's answer to it carries its gold, which knows
      // nothing of a store purchase made since.
      {"online-open-get-lives", [](T& t) { t.Click("Lives"); }, "GetLives"},
      {"lives-refill", [](T& t) { t.Click("BuyButton"); }, "SalesRewardPopup"},
      {"lives-refill-closed", [](T& t) { t.Click("CloseButton"); }, "GetLives"},
      {"online-close-get-lives", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
      {"online-open-gold-shop", [](T& t) { t.Click("Gold"); }, "ShopGold"},
      {"gold-buy", [](T& t) { t.Click("BuyButton"); }, "DesktopStoreConfirm"},
      {"gold-store-confirm", [](T& t) { t.Click("StoreBuyButton"); }, "SalesRewardPopup"},
      {"gold-reward-closed", [](T& t) { t.Click("CloseButton"); }, "ShopGold"},
      {"close-gold-shop", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
      // The social session opened at the start: the inbox lists the three requests.
      {"tab-inbox", [](T& t) { t.Click("Button1"); }, "Inbox"},
      {"inbox-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
      {"online-quit-game", [](T& t) { t.CloseWindow(); }, ""},
  };
}

// The next online launch: the start's synchronisation now knows the friends, so the weekly
// tournament lists them for the friend selector.
std::vector<TourStep> OnlinePlayerAgainRoute() {
  return {
      {"online-relaunch-again",
       [](T& t) {
         engine::SceneManager::LoadScene(kLauncherScene);
         t.CloseUntil("NewHome");
       },
       "NewHome"},
      {"get-lives-logged-in", [](T& t) { t.Click("Lives"); }, "GetLives"},
      {"friend-selector", [](T& t) { t.Click("AskFriendsButton"); }, "MultiFriendSelector"},
      // Everybody asked: the tournament's refresh puts them all in cooldown; it closes.
      {"friend-selector-asked", [](T& t) { t.Click("ConfirmButton"); }, "GetLives"},
      {"get-lives-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
      {"online-round-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
      {"online-round-boosts", [](T& t) { t.Click("PlayButton"); }, "BoostSelection"},
      {"double-xp-offer",
       [](T& t) {
         // The desktop ad simulation fills its video in real time (after two seconds).
         std::this_thread::sleep_for(std::chrono::milliseconds(2500));
         t.Wait(0.5);
         t.Click("PlayButton");
       },
       "AdOffer"},
      {"double-xp-watched",
       [](T& t) {
         t.Click("WatchButton");
         std::this_thread::sleep_for(std::chrono::milliseconds(5500));  // the simulated video plays 5 s
         t.Wait(0.5);
       },
       "AdOfferRewardPopup"},
      {"double-xp-reward-closed", [](T& t) { t.Click("CloseButton"); }, "Ingame"},
      {"online-pause", [](T& t) { t.Click("PauseButton"); }, "PauseMenu"},
      {"online-quit-round",
       [](T& t) {
         t.Click("ExitButton");
         t.CloseUntil("AllTournaments");
       },
       "AllTournaments"},
      // A round was played and an interstitial is ready: the popup queue shows it.
      {"online-interstitial-closed",
       [](T& t) {
         t.Click("CloseButton", "DontDestroyOnLoad");
         t.Wait(0.5);
       },
       "AllTournaments"},
      {"online-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
      {"online-again-quit-game", [](T& t) { t.CloseWindow(); }, ""},
  };
}

namespace {

// The stored missions the route starts from: four points, an easy "play 2 rounds" at 1,
// a medium "play 4 rounds" and a hard wooden-wheel jackpot (no round moves it).
void SeedMissions() {
  struct Seed {
    const char* id;
    MissionDifficulty difficulty;
    MissionType type;
    int goal, count;
  };
  static const Seed seeds[] = {{"playrounds_easy", MissionDifficulty::Easy, MissionType::MissionPlayRounds, 2, 1},
                               {"playrounds_medium", MissionDifficulty::Medium, MissionType::MissionPlayRounds, 4, 0},
                               {"spinwoodjackpot_hard", MissionDifficulty::Hard, MissionType::MissionSpinWoodJackpot, 1, 0}};
  MissionsManagerModel model;
  model.SetPoints(4);
  model.SetPreviousPoints(4);
  std::vector<MissionConfigModel> configs;
  configs.reserve(3);
  for (const Seed& seed : seeds) {
    configs.push_back({seed.id, seed.difficulty, seed.type, MissionKind::Play, seed.goal, false});
    MissionModel mission;
    mission.Id = seed.id;
    mission.MissionConfigModel = &configs.back();
    mission.Active = true;
    mission.DateStarted = Time::UtcNow();
    mission.DateFinished = engine::DateTime::MinValue();
    mission.SetCount(seed.count);
    mission.PreviousCount = seed.count;
    model.AllMissions.push_back(mission);
  }
  model.Save(MissionsManagerModel::StoreName, nullptr);
}

void MarkDoubleExperienceOfferSeen() {
  auto app = engine::FindObjectOfType<Application>(true);
  if (!app || !app->initialized()) return;
  if (auto videos = app->context().Injector.GetInstance<IVideoAdsManager>()) videos->SetXpBoostPopupSeen(true);
}

// What the missions screen on top shows: the easy row's state, the points label and
// whether the special level is unlocked.
void ExpectMissionsShown(MissionContainerController::State easy, const std::string& points, bool unlocked) {
  auto root = SceneRoot::GetInstance<MissionsRoot>();
  ASSERT_TRUE(root) << "no missions screen";
  EXPECT_EQ(root->_easyMissionContainerController->state(), easy);
  EXPECT_EQ(root->_progressController->_missionProgressText->text, points);
  EXPECT_EQ(root->_levelUnlocked->activeSelf(), unlocked);
}

}  // namespace

// The missions route of a player at level 20 (the loopback server's answer): a round from
// home completes the easy mission (the fifth point), the missions tab shows it completed
// with the special level unlocked, the medium one is completed for gold, and the special
// level's play button plays its round; the menu then shows its reward.
std::vector<TourStep> MissionsRoute() {
  using T = PlayerTour;
  std::vector<TourStep> route{{"missions-launch",
                               [](T&) {
                                 SeedMissions();
                                 engine::SceneManager::LoadScene(kLauncherScene);
                               },
                               "GDPRPopup"},
                              {"missions-consent", [](T& t) { t.Click("OkButton"); }, "NewHome"},
                              {"missions-round-tournament", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
                              {"missions-round-boosts", [](T& t) { t.Click("PlayButton"); }, "BoostSelection"},
                              {"missions-round-start",
                               [](T& t) {
                                 // The double-experience offer would come first once a video is
                                 // ready (a later launch in the process); this route is not its.
                                 MarkDoubleExperienceOfferSeen();
                                 t.Click("PlayButton");
                               },
                               "Ingame"},
                              {"missions-round-to-the-end",
                               [](T& t) {
                                 t.TapGroups(5);
                                 t.PlayRoundToTheEnd();
                                 t.CloseUntil("AllTournaments");
                               },
                               "AllTournaments"},
                              {"missions-round-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
                              {"missions-tab",
                               [](T& t) {
                                 t.Click("Button3");
                                 t.WaitFor("Missions");
                                 // The round's end completed the easy mission: its fifth point.
                                 ExpectMissionsShown(MissionContainerController::State::Completed, "5/5", true);
                               },
                               "Missions"},
                              {"missions-modify", [](T& t) { t.Click("ModifyButton"); }, "Missions"},
                              {"missions-complete-for-gold", [](T& t) { t.Click("CompleteButton"); t.Wait(2); }, "Missions"},
                              {"missions-special-round", [](T& t) { t.Click("PlayButton"); }, "Ingame"},
                              {"missions-special-round-to-the-end", [](T& t) { t.PlayRoundToTheEnd(); }, "RewardPopup"},
                              {"missions-special-reward-closed", [](T& t) { t.Click("CloseButton"); }, "AllTournaments"},
                              {"missions-special-round-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
                              {"missions-points-taken",
                               [](T& t) {
                                 t.Click("Button3");
                                 t.WaitFor("Missions");
                                 // 4 + 1 (the round) + 3 (the hard one paid for) - 5 (the special round).
                                 ExpectMissionsShown(MissionContainerController::State::Completed, "3/5", false);
                               },
                               "Missions"},
                              {"missions-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
                              {"missions-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
  return route;
}

// The league and team battle pages from the main menu: one swipe to each (both still locked
// for this player), then closed.
std::vector<TourStep> LeagueAndBattlePages() {
  return {{"tournaments-for-league", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          {"league-page", [](T& t) { t.Swipe(-0.6f); }, "AllTournaments"},
          {"team-battle-page", [](T& t) { t.Swipe(-0.6f); }, "AllTournaments"},
          {"team-battle-page-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"}};
}

// The wheels from the main menu for a player at level 20 (both wheels open) with one
// wooden ticket: the wheel tab opens the wooden wheel, the ticket
// spins it (shot mid-turn), its reward and, on the bar's fifth spin, the jackpot popups
// follow; the diamond wheel and its jackpot information; closed back to the main menu.
std::vector<TourStep> WheelsRoute() {
  using T = PlayerTour;
  auto fillBar = [] {
    // A wooden ticket, and four spins already on the wooden bar, so this spin wins the jackpot.
    auto app = engine::FindObjectOfType<Application>(true);
    auto player = app ? std::dynamic_pointer_cast<MainPlayer>(app->context().Injector.GetInstance<IMainPlayer>()) : nullptr;
    ASSERT_TRUE(player);
    player->WoodInventory().JackpotBarCounter = 4;
    player->WoodInventory().SpinTickets = 1;
  };
  return {{"wheels-launch", [](T&) { engine::SceneManager::LoadScene(kLauncherScene); }, "GDPRPopup"},
          {"wheels-consent", [](T& t) { t.Click("OkButton"); }, "NewHome"},
          {"wheels-wooden",
           [fillBar](T& t) {
             MarkDoubleExperienceOfferSeen();
             fillBar();
             t.Click("Button2");
             t.WaitFor("SpinningWheel");
             t.Wait(1);
             auto root = SceneRoot::GetInstance<SpinningWheelRoot>();
             ASSERT_TRUE(root);
             EXPECT_EQ(root->shownWheel(), WheelType::WoodenWheel);
             EXPECT_EQ(root->_jackpotView->shownOverlays(), 4);
           },
           "SpinningWheel"},
          {"wheels-spin-mid-turn",
           [](T& t) {
             t.Click("SpinDefault");
             t.Wait(2.5);
             EXPECT_TRUE(SceneRoot::GetInstance<SpinningWheelRoot>()->_woodenWheelController->IsSpinning());
             EXPECT_EQ(SceneRoot::GetInstance<SpinningWheelRoot>()->_jackpotView->shownOverlays(), 5);
           },
           "SpinningWheel"},
          {"wheels-reward", [](T& t) { t.WaitFor("JackpotRewardPopup", 20); }, "JackpotRewardPopup"},
          {"wheels-jackpot",
           [](T& t) {
             t.Click("CloseButton");
             t.Wait(1);
             t.WaitFor("JackpotRewardPopup", 20);
             t.Wait(1);
           },
           "JackpotRewardPopup"},
          {"wheels-jackpot-closed",
           [](T& t) {
             t.Click("CloseButton");
             t.WaitFor("SpinningWheel");
             t.Wait(1.5);
             EXPECT_EQ(SceneRoot::GetInstance<SpinningWheelRoot>()->_jackpotView->shownOverlays(), 0);
           },
           "SpinningWheel"},
          {"wheels-diamond",
           [](T& t) {
             t.Click("ChangeWheel");
             t.Wait(1);
             EXPECT_EQ(SceneRoot::GetInstance<SpinningWheelRoot>()->shownWheel(), WheelType::DiamondWheel);
           },
           "SpinningWheel"},
          {"wheels-jackpot-info",
           [](T& t) {
             t.Click("InfoButton");
             t.WaitFor("SWJackpotInfo");
             t.Wait(1);
           },
           "SWJackpotInfo"},
          {"wheels-jackpot-info-closed", [](T& t) { t.Click("CloseButton"); t.Wait(1); }, "SpinningWheel"},
          {"wheels-closed", [](T& t) { t.Click("DiamondClose"); t.Wait(1); }, "NewHome"},
          {"wheels-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
}

namespace {

// Frames until done() holds, for up to 20 s of real time: what comes from the loopback
// servers takes real time, however fast the frames are stepped.
void WaitInRealTime(T& t, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) {
    t.Wait(0.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool SceneLoaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name).IsValid(); }

// The tournaments screen on top shows this mode's page with its running view and play.
template <class Root>
void ExpectRunningPage(T& t, TournamentMode mode, bool running(Root&)) {
  auto overview = SceneRoot::GetInstance<AllTournamentsRoot>();
  ASSERT_TRUE(overview) << "no tournaments screen";
  // The page's model comes from the start's synchronisation; its view follows the change.
  WaitInRealTime(t, [&] {
    auto root = overview->roots[static_cast<int>(mode)].template As<Root>();
    return root && running(*root);
  });
  EXPECT_EQ(overview->CurrentTournamentMode(), mode);
  auto root = overview->roots[static_cast<int>(mode)].template As<Root>();
  ASSERT_TRUE(root) << "the page did not load";
  EXPECT_TRUE(running(*root)) << "the page is not running";
  EXPECT_TRUE(root->CanUserPlay());
  // Portrait plays from the pager's button, landscape from the panel beside the page.
  const engine::Ref<engine::Button>& play =
      overview->landscapePanel ? overview->landscapePanel->_playButton : overview->PlayButton;
  EXPECT_TRUE(play && play->gameObject().activeInHierarchy()) << "no play button";
}

bool LeagueRunning(GlobalTournamentRoot& root) {
  return root.gtModel() && root.gtModel()->GetState() == GameGlobalTournamentModel::GtState::Active &&
         root._tableContainer && root._tableContainer->activeInHierarchy() && root._lockedView &&
         !root._lockedView->activeInHierarchy();
}

bool BattleRunning(TeamBattleRoot& root) {
  return root.tbModel() && root.tbModel()->GetState() == TeamBattleModel::State::Active &&
         root.State() != TeamBattleRoot::ViewState::None;
}

}  // namespace

// A player at level 20 online, with the loopback game server's league and team battle
// running. The first launch signs in (consent, the main menu, quit); on the next the
// tournaments know the signed-in player from the start: from home to the tournaments, one
// swipe to the league page and one more to the team battle page, each open (its table,
// its play button), then closed.
std::vector<TourStep> RunningTournamentsFirstLaunch() {
  return {{"running-launch",
           [](T& t) {
             engine::SceneManager::LoadScene(kLauncherScene);
             WaitInRealTime(t, [] { return SceneLoaded("GDPRPopup"); });
           },
           "GDPRPopup"},
          {"running-consent",
           [](T& t) {
             t.Click("OkButton");
             WaitInRealTime(t, [] { return SceneLoaded("NewHome"); });
           },
           "NewHome"},
          {"running-first-quit", [](T& t) { t.CloseWindow(); }, ""}};
}

std::vector<TourStep> RunningTournamentsRoute() {
  return {{"running-relaunch",
           [](T& t) {
             engine::SceneManager::LoadScene(kLauncherScene);
             WaitInRealTime(t, [] { return SceneLoaded("NewHome"); });
             t.CloseUntil("NewHome");
           },
           "NewHome"},
          {"running-tournaments", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          {"running-league-page",
           [](T& t) {
             t.Swipe(-0.6f);
             ExpectRunningPage<GlobalTournamentRoot>(t, TournamentMode::GlobalTournament, LeagueRunning);
           },
           "AllTournaments"},
          {"running-team-battle-page",
           [](T& t) {
             t.Swipe(-0.6f);
             ExpectRunningPage<TeamBattleRoot>(t, TournamentMode::TeamBattle, BattleRunning);
           },
           "AllTournaments"},
          {"running-tournaments-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"},
          {"running-quit-game", [](T& t) { t.CloseWindow(); }, ""}};
}
