#pragma once
// The lives counter on the HUD in its three states: the count, unlimited lives with a
// countdown to their end, or no life left with a countdown to the next one. It refreshes
// at once and then every second while enabled.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/runtime/enum_table.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "shell/neighbours/i_main_player.h"
#include "shell/widgets/countdown_timers.h"

class MainMenuHudRoot;

class LivesHudView : public engine::Component {
 public:
  enum class State : int { Normal = 0, Unlimited = 1, NewLiveIn = 2 };
  static constexpr float RefreshSeconds = 1.f;
  static constexpr float CountSeconds = 1.f;

  engine::Ref<CountdownTimerJoined> _countdownTimer;
  engine::Ref<engine::Label> _livesAmount;
  engine::Ref<engine::GameObject> _unlimitedImage;
  engine::Ref<engine::GameObject> _buyImage;
  engine::Ref<engine::Button> _button;

  void Reconfigure(engine::Ref<MainMenuHudRoot> root, std::shared_ptr<IMainPlayer> player);
  void UpdateView();
  void StopUpdate();
  State CurrentState() const { return _state; }
  void SetCurrentState(State state);
  int lastAmount() const { return _lastAmount; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override { StopUpdate(); }
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    visit("_countdownTimer", _countdownTimer);
    visit("_livesAmount", _livesAmount);
    visit("_unlimitedImage", _unlimitedImage);
    visit("_buyImage", _buyImage);
    visit("_button", _button);
  }

 private:
  void OnButtonPressed();
  static engine::Coroutine Refresh(engine::Ref<LivesHudView> self);

  State _state = State::Normal;
  std::shared_ptr<IMainPlayer> _mainPlayer;
  engine::Ref<MainMenuHudRoot> _root;
  int _lastAmount = 0;
  std::shared_ptr<engine::RoutineHandle> _refresh;
};

GAME_ENUM(LivesHudView::State, GAME_ENUM_VALUE(Normal), GAME_ENUM_VALUE(Unlimited), GAME_ENUM_VALUE(NewLiveIn))
GAME_TYPE_NAME(LivesHudView, "LivesHudView")
