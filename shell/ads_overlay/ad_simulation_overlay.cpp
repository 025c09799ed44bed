/*
 * Mirrors the simulated ad's state onto a panel above the game. Each Update asks the simulation
 * what is showing and sets the panel, texts, bar and buttons from that, so the overlay keeps no ad
 * state of its own. The buttons only pass the player's choice to the simulation, and the result
 * comes back through a later Update. The screen must be registered before Install can load it.
 */
#include "shell/ads_overlay/ad_simulation_overlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "sdk/ad_mediation/desktop_qov_sdk.h"
#include "sdk/ad_mediation/qov.h"
#include "shell/localization/localization_service.h"
#include "shell/screen_art/screen_art.h"

void AdSimulationOverlay::Install() {
  // An existing overlay or an unregistered scene makes this a no-op, so repeated calls do not
  // stack up copies.
  if (Instance() || !engine::SceneManager::HasScene(SceneName)) return;
  engine::SceneManager::LoadScene(SceneName, engine::LoadSceneMode::Additive);
}

engine::Ref<AdSimulationOverlay> AdSimulationOverlay::Instance() {
  return engine::FindObjectOfType<AdSimulationOverlay>(true);
}

Drumvale::DesktopQovSdk* AdSimulationOverlay::Simulation() {
  // The cast gives null when another SDK is in use, and callers must check for that.
  return dynamic_cast<Drumvale::DesktopQovSdk*>(&Drumvale::Qov::Instance().Sdk());
}

void AdSimulationOverlay::Awake() { engine::Object::DontDestroyOnLoad(&gameObject()); }

void AdSimulationOverlay::Start() {
  // The listeners hold a Ref and test it when clicked, rather than capturing a bare this pointer
  // that could dangle.
  auto self = engine::Ref<AdSimulationOverlay>(this);
  if (CloseButton)
    CloseButton->onClick.AddPersistentListener([self] {
      if (self) self->Close();
    });
  if (ClickButton)
    ClickButton->onClick.AddPersistentListener([self] {
      if (self) self->Click();
    });
  // Hidden until an Update finds an ad showing.
  if (Panel) Panel->SetActive(false);
}

void AdSimulationOverlay::Update() {
  Drumvale::DesktopQovSdk* simulation = Simulation();
  const auto showing = simulation ? simulation->NowShowing() : std::nullopt;
  // Touches the panel only when its state differs from the simulation's, not on every frame.
  if (Panel && Panel->activeSelf() != showing.has_value()) Panel->SetActive(showing.has_value());
  if (!showing) return;
  const bool video = showing->type == Drumvale::AdType::REWARDED_VIDEO;
  using namespace std::chrono;
  // Derived from the end time on the simulation's clock, so uneven frame times add no drift to the
  // countdown.
  const double left = duration<double>(showing->ends - Drumvale::DesktopQovSdk::Clock::now()).count();
  const double total = duration<double>(simulation->Settings().playTime).count();
  // Rounding up shows 5 for 4.2 seconds left and reaches 0 only when the time is up. The max keeps
  // an overdue ad from showing a negative number.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, left)));
  if (TitleLabel) TitleLabel->text = L::Format(video ? "ad_simulation_video_title" : "ad_simulation_interstitial_title");
  if (CountdownLabel)
    CountdownLabel->text = L::Format(video ? "ad_simulation_video_countdown" : "ad_simulation_interstitial_countdown",
                                     {seconds});
  // The bar grows with the time played: with 2 of 5 seconds left it is filled to 0.6. A play time
  // of zero would divide by zero, so it counts as full.
  if (ProgressBar) ProgressBar->fillAmount = total > 0 ? static_cast<float>(std::clamp(1.0 - left / total, 0.0, 1.0)) : 1.f;
  // The click button should be active exactly when the ad is not a video, so equal values mean the
  // layout belongs to the other type. For an interstitial after a video both are false: the button
  // returns and close moves back to -130, the position it was built with.
  if (ClickButton && ClickButton->gameObject().activeSelf() == video) {
    ClickButton->gameObject().SetActive(!video);
    // Alone under a video, the close button sits in the middle.
    if (CloseButton)
      if (auto close = CloseButton->GetComponent<engine::RectTransform>()) close->anchoredPosition.x = video ? 0.f : -130.f;
  }
}

void AdSimulationOverlay::Close() {
  // The panel is not hidden here; Update does that once the simulation reports nothing showing.
  if (auto* simulation = Simulation()) simulation->CloseShowing();
}

void AdSimulationOverlay::Click() {
  if (auto* simulation = Simulation()) simulation->ClickShowing();
}

// Each Ref field that the builder fills has its entry here, so a new one should be added in both
// places.
void AdSimulationOverlay::VisitReferences(engine::ReferenceVisitor& visit) {
  visit("Panel", Panel);
  visit("TitleLabel", TitleLabel);
  visit("CountdownLabel", CountdownLabel);
  visit("ProgressBar", ProgressBar);
  visit("CloseButton", CloseButton);
  visit("ClickButton", ClickButton);
}

void RegisterAdSimulationOverlayScreen() {
  engine::RegisterScreen(AdSimulationOverlay::SceneName, [](engine::UiScreen& screen) {
    // Over every screen and modal, as a phone's ad covers the whole game.
    engine::UiScreen::CanvasOptions options;
    options.sortingOrder = 29000;
    engine::UiNode& canvas = screen.Canvas("AdSimulationOverlayCanvas", options);
    // The component sits on the canvas, not on the panel it switches off. Hiding the panel
    // therefore leaves the component's own object active, and Update can show the panel again.
    auto& overlay = canvas.Add<AdSimulationOverlay>();
    engine::UiNode panel = canvas.Child("Panel").Stretch().Image(engine::Color(0.02f, 0.02f, 0.05f, 0.96f));
    overlay.Panel = engine::Ref<engine::GameObject>(&panel.object());
    engine::UiNode card = panel.Child("Card").Center(600, 560).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                      ScreenArt::kPanel);
    card.Child("Title").Top(90, 30).Text("", 40, ScreenArt::kText).Align(engine::TextAnchor::MiddleCenter)
        .BestFit(20, 40).Bind(overlay.TitleLabel);
    engine::UiNode screenArea = card.Child("Screen").Center(520, 200, 0, 40)
                                    .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kPanelEdge);
    screenArea.Child("Countdown").Stretch(16, 16, 16, 16).Text("", 44, engine::Color::white())
        .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44).Bind(overlay.CountdownLabel);
    card.Child("Progress").Center(520, 22, 0, -90).Image(engine::Color(0.85f, 0.82f, 0.9f, 1.f));
    // Same rectangle as the track before it, so the fill covers the track from empty to full
    // width.
    card.Child("ProgressFill").Center(520, 22, 0, -90).Image(ScreenArt::kConfirm)
        .Filled(engine::Image::FillMethod::Horizontal, 0.f).Bind(overlay.ProgressBar);
    engine::UiNode close = ScreenArt::Button(card, "CloseButton", "ad_simulation_close", ScreenArt::kDecline);
    // Both buttons are 240 wide and centred at -130 and 130, so they span -250 to -10 and 10 to
    // 250, leaving a gap of 20 inside the 600 wide card.
    close.Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Size(240, 90).Pos(-130, 36);
    close.Bind(overlay.CloseButton);
    engine::UiNode click = ScreenArt::Button(card, "ClickButton", "ad_simulation_click", ScreenArt::kAccent);
    click.Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Size(240, 90).Pos(130, 36);
    click.Bind(overlay.ClickButton);
  });
}
