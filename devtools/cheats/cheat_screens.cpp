/*
 * Builds the developer cheat screens in code, with one builder function per scene. A builder calls
 * Panel, which lays out the card and creates the scene's root component on the canvas, then adds
 * the toggles, text or input fields that scene needs. Last it hands Buttons a list of captions
 * with actions that call methods of the root. The root pointer Panel gives back is what ties the
 * widgets to the behaviour, so Panel has to run first. RegisterCheatScreens connects the scene
 * names to the builders.
 */
#include "devtools/cheats/cheat_screens.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/cheats/cheat_menu_root.h"
#include "devtools/cheats/cheat_toggle_button.h"
#include "devtools/cheats/events_and_missions_panels.h"
#include "devtools/cheats/menu_cheat_panels.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;
using Action = std::pair<const char*, std::function<void()>>;

const engine::Color kDeveloper = engine::Color::FromRgb(0x37474F);

// The panel of a developer screen: a card with its title, the root's close button at the
// bottom and a grid of buttons in between that wraps to the screen's width.
template <class Root>
UiNode Panel(engine::UiScreen& screen, const char* name, const char* title, Root*& rootOut) {
  // The canvas is named after the scene, so "CheatMenu" gives "CheatMenuCanvas". A type used as
  // Root must have _canvas, _canvasGroup and _closeButton, since all three are filled in here by
  // direct assignment or binding.
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, std::string(name) + "Canvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  // Rim and card are two nested rounded sprites. The card is inset by 6 units on every side, so
  // the rim stays visible around it as a 6 unit border in kDeveloper.
  UiNode rim = group.Child("Panel").Stretch(24, 70, 24, 70).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, kDeveloper);
  UiNode card = rim.Child("Inside").Stretch(6, 6, 6, 6).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                              ScreenArt::kPanel);
  // The title starts 14 units below the card's top and is 70 high, so it ends at 84. Content
  // placed under it has to start lower than that.
  card.Child("Title").Top(70, 14).Text(title, 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40);
  // Anchor and pivot both sit on the bottom edge, so the button covers the strip from 16 to 96
  // units above it. Buttons leaves 104 units free at the bottom for this reason; change the two
  // together.
  ScreenArt::Button(card, "CloseButton", "button_ok", ScreenArt::kConfirm)
      .Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Pos(0, 16).Size(320, 80)
      .Bind(root._closeButton);
  // The pointer refers to the component on the canvas, not to a local of this function, so
  // builders can go on binding fields through it after the call returns.
  rootOut = &root;
  return card;
}

// The top argument is the distance from the card's top edge to the grid. The default of 100 clears
// only the title; a builder that puts widgets in between passes a larger value.
void Buttons(UiNode& card, const std::vector<Action>& actions, float top = 100.f) {
  // Stretch takes its margins as left, bottom, right, top. Cells are 300 by 56 with gaps of 10 and
  // 8, so three columns need 3 * 300 + 2 * 10 = 920 units of width.
  UiNode grid = card.Child("Actions").Stretch(16, 104, 16, top).Grid({300, 56}, {10, 8}, {});
  for (const auto& [caption, action] : actions)
    grid.Child(caption).Image(ScreenArt::kAccent).Button(action).Caption(caption, 24, engine::Color::white());
}

// A switch of one cheat at that distance from the card's left edge.
void CheatToggle(UiNode& card, float left, const char* caption, Cheating::Cheat cheat, engine::Ref<engine::Toggle>& slot) {
  // Measured from the card's top left corner, the row runs from 92 to 92 + 52 = 144 units down.
  // The menu's grid therefore starts at 160.
  UiNode node = card.Child(caption).Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Pos(left, -92).Size(300, 52);
  // Bind has to fill the slot before the component is added through it below. The box covers 4 to
  // 48 units from the left, and the label starts at 60.
  node.Child("Box").Left(44, 4).Height(44).Toggle(false, kDeveloper).Bind(slot);
  // The cheat is set on a prototype before the component is added, because CheatToggleButton reads
  // it in Start. The component goes on the toggle's own node, where Start looks for the control to
  // listen to.
  CheatToggleButton proto;
  proto.Cheat = cheat;
  slot->gameObject().AddComponent<CheatToggleButton>(proto);
  node.Child("Label").Stretch(60, 0, 0, 0).Text(caption, 26, ScreenArt::kText).Align(engine::TextAnchor::MiddleLeft);
}

void BuildCheatMenu(engine::UiScreen& screen) {
  CheatMenuRoot* root = nullptr;
  UiNode card = Panel(screen, "CheatMenu", "Developer cheats", root);
  // The first switch spans 20 to 320 units from the left, so the second starts at 330 and leaves a
  // gap of 10.
  CheatToggle(card, 20, "Fast flow", Cheating::Cheat::FastFlow, root->FastFlow);
  CheatToggle(card, 330, "Keep lives", Cheating::Cheat::DontConsumeLives, root->DontConsumeLives);
  // Capturing r by reference captures the root component itself, so the actions stay valid after
  // this function returns for as long as the root lives. Capturing the local pointer root by
  // reference would leave them dangling.
  CheatMenuRoot& r = *root;
  // The captions repeat the amounts of CoinsGrant and GoldGrant as plain text, so a change to
  // either constant needs a change here too. The last eight entries, from "Events" to
  // "Notification", call handlers with empty bodies.
  Buttons(card,
          {{"Give 4000 coins", [&r] { r.OnGiveCoinsPressed(); }},
           {"Give 40 gold", [&r] { r.OnGiveGoldPressed(); }},
           {"Event info", [&r] { r.OnEventInfoDebugPressed(); }},
           {"Fill inbox", [&r] { r.OnFillInboxPressed(); }},
           {"Fetch texts", [&r] { r.OnFetchLocaPressed(); }},
           {"Reset consent", [&r] { r.OnResetGDPR(); }},
           {"Reset tailored ads", [&r] { r.OnResetTailoredAds(); }},
           {"Ads integration", [&r] { r.OnAdsTestIntegration(); }},
           {"Weekly results", [&r] { r.ShowWtEndOfTournament(); }},
           {"Team battle won", [&r] { r.ShowTbEndOfTournamentWin(); }},
           {"Team battle lost", [&r] { r.ShowTbEndOfTournamentLose(); }},
           {"League promoted", [&r] { r.ShowGtEndOfTournamentPromoted(); }},
           {"League relegated", [&r] { r.ShowGtEndOfTournamentRelegated(); }},
           {"League remain", [&r] { r.ShowGtEndOfTournamentRemain(); }},
           {"Events", [&r] { r.OnEventsCheatButtonPressed(); }},
           {"Sales", [&r] { r.OnSalesCheatButtonPressed(); }},
           {"Interstitial", [&r] { r.OnInterstitialButtonPressed(); }},
           {"Video ad", [&r] { r.OnVideoAdButtonPressed(); }},
           {"Offline mode", [&r] { r.OnSimulateOfflineModePressed(); }},
           {"Print queue", [&r] { r.OnPrintQueuePressed(); }},
           {"Impersonate", [&r] { r.ButtonImpersonate(); }},
           {"Notification", [&r] { r.OnNotificationPressed(); }}},
          160.f);
}

void BuildEventsPanel(engine::UiScreen& screen) {
  EventsCheatingPanelRoot* root = nullptr;
  UiNode card = Panel(screen, "EventsCheatingPanel", "Events", root);
  EventsCheatingPanelRoot& r = *root;
  // OnEventPressed returns a routine handle, which is dropped here; the button does not wait for
  // the event info to close.
  Buttons(card, {{"Active event info", [&r] { r.OnEventPressed(); }}});
}

void BuildMissionsPanel(engine::UiScreen& screen) {
  MissionsCheatingRoot* root = nullptr;
  UiNode card = Panel(screen, "MissionsCheating", "Missions", root);
  MissionsCheatingRoot& r = *root;
  // A reset that goes through also dismisses this panel, as OnResetPressed ends with Dismiss.
  Buttons(card, {{"Reset mission", [&r] { r.OnResetPressed(); }}});
}

void BuildSalesPanel(engine::UiScreen& screen) {
  SalesCheatingPanelRoot* root = nullptr;
  UiNode card = Panel(screen, "SalesCheatingPanel", "Sales", root);
  // The output text covers 90 to 170 units from the top, which is why the grid below starts at
  // 180.
  card.Child("Output").Top(80, 90).Text("", 26, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
      .Wrap(engine::HorizontalWrapMode::Wrap).Bind(root->_outputText);
  SalesCheatingPanelRoot& r = *root;
  Buttons(card,
          {{"Generate offer", [&r] { r.OnGenerateOfferButtonClicked(); }},
           {"Reject offer", [&r] { r.OnRejectOfferButtonClicked(); }},
           {"Promotion available?", [&r] { r.OnPromotionAvailableButtonClicked(); }},
           {"Mock promotion", [&r] { r.OnPromotionCheatButtonClicked(); }},
           {"Consume offer purchases", [&r] { r.OnConsumeAllProducts(); }}},
          180.f);
}

void BuildSpinningWheelPanel(engine::UiScreen& screen) {
  SpinningWheelCheatingRoot* root = nullptr;
  UiNode card = Panel(screen, "SpinningWheelCheating", "Spinning wheels", root);
  SpinningWheelCheatingRoot& r = *root;
  Buttons(card, {{"Print state", [&r] { r.PrintState(); }},
                 {"Wood jackpot", [&r] { r.OnWinJackpotWoodPressed(); }},
                 {"Diamond jackpot", [&r] { r.OnWinJackpotDiamondPressed(); }},
                 {"Grant wood spin", [&r] { r.GrantWoodSpin(); }},
                 {"Grant diamond spin", [&r] { r.GrantDiamondSpin(); }}});
}

void BuildImpersonatePanel(engine::UiScreen& screen) {
  ImpersonateCheatingRoot* root = nullptr;
  UiNode card = Panel(screen, "ImpersonateCheating", "Impersonate", root);
  engine::Ref<engine::GameObject> selection;
  // This builder only reserves the area for the player selection and hands the node to the root;
  // it puts no graphic or text in it. The area ends at 150 and the input field below it at 220, so
  // the grid starts at 240.
  card.Child("PlayerSelection").Top(60, 90).Bind(selection);
  root->_playerSelection = selection;
  card.Child("WeeklyResult").Top(60, 160).InputField("weekly result", 26).Bind(root->_wtEorInput);
  ImpersonateCheatingRoot& r = *root;
  Buttons(card, {{"Impersonate", [&r] { r.ImpersonateSelectedFacebookUser(); }},
                 {"Stop impersonating", [&r] { r.Deimpersonate(); }},
                 {"Weekly results", [&r] { r.OnWtEorClicked(); }}},
          240.f);
}

void BuildGlobalTournamentPanel(engine::UiScreen& screen) {
  GlobalTournamentCheatingRoot* root = nullptr;
  UiNode card = Panel(screen, "GlobalTournamentCheating", "League", root);
  // The field ends 90 + 60 = 150 units from the top, and the grid follows at 170. Binding it gives
  // the root access to what was typed.
  card.Child("EndOfRound").Top(60, 90).InputField("end of round", 26).Bind(root->_eorInputField);
  GlobalTournamentCheatingRoot& r = *root;
  Buttons(card, {{"Print state", [&r] { r.PrintState(); }},
                 {"Start of round", [&r] { r.OnStartOfRoundClicked(); }},
                 {"Set up", [&r] { r.OnGtSetupClicked(); }},
                 {"End of round", [&r] { r.OnEndOfRoundClicked(); }},
                 {"Set up, qualification", [&r] { r.OnGtSetupWithQualificationClicked(); }},
                 {"Set up, placement", [&r] { r.OnGtSetupWithPlacementClicked(); }},
                 {"Refresh", [&r] { r.RefreshFromBackend(); }},
                 {"Request qualification", [&r] { r.RequestQualification(); }}},
          170.f);
}

void BuildTeamBattlePanel(engine::UiScreen& screen) {
  TeamBattleCheatingRoot* root = nullptr;
  // This panel has no input field, unlike the league one, so Buttons keeps its default top.
  UiNode card = Panel(screen, "TeamBattleCheating", "Team battle", root);
  TeamBattleCheatingRoot& r = *root;
  Buttons(card, {{"Print state", [&r] { r.PrintState(); }},
                 {"Start of round", [&r] { r.OnStartOfRoundClicked(); }},
                 {"End of round", [&r] { r.OnEndOfRoundClicked(); }},
                 {"Pending info", [&r] { r.ShowPendingInfo(); }},
                 {"Refresh", [&r] { r.RefreshFromBackend(); }}});
}

}  // namespace

// The names must match kCheatScenes in the header, which is a separate list that this function
// does not read. A new scene needs an entry in both, and the array's size raised.
void RegisterCheatScreens() {
  engine::RegisterScreen("CheatMenu", BuildCheatMenu);
  engine::RegisterScreen("EventsCheatingPanel", BuildEventsPanel);
  engine::RegisterScreen("MissionsCheating", BuildMissionsPanel);
  engine::RegisterScreen("SalesCheatingPanel", BuildSalesPanel);
  engine::RegisterScreen("SpinningWheelCheating", BuildSpinningWheelPanel);
  engine::RegisterScreen("ImpersonateCheating", BuildImpersonatePanel);
  engine::RegisterScreen("GlobalTournamentCheating", BuildGlobalTournamentPanel);
  engine::RegisterScreen("TeamBattleCheating", BuildTeamBattlePanel);
}
