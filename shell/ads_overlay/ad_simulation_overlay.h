#pragma once
// The desktop ad simulation's screen: while the simulation shows an ad it covers the game
// with the ad's panel. A rewarded video counts down its play time and can be closed early
// (closed without completion); an interstitial can be clicked or closed. Nothing shows
// when the mediation is not the simulation.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace Drumvale {
class DesktopQovSdk;
}

class AdSimulationOverlay : public engine::Component {
 public:
  static constexpr const char* SceneName = "AdSimulationOverlay";

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Label> TitleLabel;
  engine::Ref<engine::Label> CountdownLabel;
  engine::Ref<engine::Image> ProgressBar;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> ClickButton;

  // Loads the screen once, additively; it stays for the whole run.
  static void Install();
  static engine::Ref<AdSimulationOverlay> Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  static Drumvale::DesktopQovSdk* Simulation();
  void Close();
  void Click();
  bool shownVideo_ = false;
};

void RegisterAdSimulationOverlayScreen();

GAME_TYPE_NAME(AdSimulationOverlay, "AdSimulationOverlay")
