#pragma once
// The colour splash's flight and paint: the board freezes for the call, a bottle with the
// tapped gem's look flies to the target cell, and where it lands the gems around are
// painted the tapped gem's colour. Each splash runs with its own context; two in flight
// share the one trigger effect view, which jumps to the later target.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/specials/boosts/board_routines.h"
#include "round/specials/color_splash/color_splash_boost_model.h"
#include "round/specials/color_splash/color_splash_boost_trigger_effect_view.h"

class ColorSplashBoostController : public Controller {
 public:
  static constexpr const char* IconEffectBlueprint = "ColorSplashBoostIconEffect";
  static constexpr const char* TriggerEffectBlueprint = "ColorSplashBoostTriggerEffect";
  // The longest a flight may take before the paint goes ahead without it.
  static constexpr float FlightTimeLimit = 5.f;

  void Execute(const ColorSplashBoostBalanceData& balance, const std::shared_ptr<Entity>& tappedGem);
  static void RecolorGems(const std::vector<std::shared_ptr<Entity>>& gems, const Entity& reference);
  // Places the trigger effect view at the cell and plays it.
  void Explode(IntVector2 cell);

  ColorSplashBoostTriggerEffectView* TriggerEffectView() const { return _triggerEffectView.Get(); }

 private:
  engine::Coroutine Bottle(std::shared_ptr<Entity> tappedGem, ColorSplashBoostBalanceData balance, IntVector2 target);
  engine::Vector3 WorldOf(IntVector2 cell) const;

  engine::Ref<ColorSplashBoostTriggerEffectView> _triggerEffectView;
  BoardRoutines _routines;  // the bottles in flight, stopped with the board

  BoardView* boardView = nullptr;
  ViewFactory* viewFactory = nullptr;
  ColorSplashBoostModel* colorSplashBoostModel = nullptr;
  MagicFiremodeSystem* magicFiremodeSystem = nullptr;
  Events* events = nullptr;
  GAME_INJECT(Controller, boardView, viewFactory, colorSplashBoostModel, magicFiremodeSystem, events)
};

GAME_TYPE_NAME(ColorSplashBoostController, "ColorSplashBoostController")
