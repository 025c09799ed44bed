// The player's route through the game, step by step: what the player does and which screen
// is then on top. A screen added to the game adds its visit here (open it, close it).
#include <algorithm>

#include "app/application_launcher.h"
#include "app/tests/player_tour.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "shell/settings_screen/languages_dropdown.h"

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

}  // namespace

std::vector<TourStep> NewPlayerRoute() {
  std::vector<TourStep> route{
      Launch(),
      {"consent", [](T& t) { t.Click("OkButton"); }, "Welcome"},
      {"tutorial-round", [](T& t) { t.Click("TutorialButton"); }, "Ingame"},
      {"tutorial-lesson-1", [](T& t) { t.TapTutorialLesson(1); }, "Ingame"},
      {"tutorial-lesson-2", [](T& t) { t.TapTutorialLesson(2); }, "Ingame"},
      {"tutorial-lesson-3", [](T& t) { t.TapTutorialLesson(3); }, "Ingame"},
      {"tutorial-end", [](T& t) { t.PlayRoundToTheEnd(); }, "LevelUp"},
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

// The league and team battle pages from the main menu: one swipe to each (both still locked
// for this player), then closed.
std::vector<TourStep> LeagueAndBattlePages() {
  return {{"tournaments-for-league", [](T& t) { t.Click("Weekly"); }, "AllTournaments"},
          {"league-page", [](T& t) { t.Swipe(-0.6f); }, "AllTournaments"},
          {"team-battle-page", [](T& t) { t.Swipe(-0.6f); }, "AllTournaments"},
          {"team-battle-page-closed", [](T& t) { t.Click("CloseButton"); }, "NewHome"}};
}
