/*
 * Picks the cell a colour splash goes to, flies a bottle there and repaints the gems around it.
 * Execute holds the freeze only during its own call; the flight and the paint belong to the Bottle
 * coroutine, which _routines keeps running over later frames. Missing views, blueprints or audio
 * drop only the effects, while the gems still change colour.
 */
#include "round/specials/color_splash/color_splash_boost_controller.h"

#include "engine/core/game_object.h"
#include "engine/runtime/exceptions.h"
#include "engine/runtime/log.h"
#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/presentation/sprite_views.h"
#include "round/effects/flying_component_effect.h"
#include "shell/audio/audio_manager.h"

namespace {
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<ColorSplashBoostController>(), true);

bool HasBlueprint(const char* key) {
  const auto collection = BlueprintCollection::Instance();
  return collection && collection->HasKey(key);
}
}  // namespace

// A cell is a point in the board view's local space; with no board view its own numbers are
// returned unchanged.
engine::Vector3 ColorSplashBoostController::WorldOf(IntVector2 cell) const {
  const engine::Vector3 local{static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f};
  return boardView ? boardView->transform().TransformPoint(local) : local;
}

void ColorSplashBoostController::Execute(const ColorSplashBoostBalanceData& balance,
                                         const std::shared_ptr<Entity>& tappedGem) {
  events->FreezeGame(true);
  events->FreezeInput(true);
  // A missing firemode system counts as inactive, so the sound still plays.
  if (!(magicFiremodeSystem && magicFiremodeSystem->IsActive()) && AudioManager::Instance())
    AudioManager::Play(AudioManager::AvailableSounds::ColorBoostDissolved);
  const auto target = colorSplashBoostModel->GetTargetEntity();
  // The cell is fixed here by value, so the bottle keeps its goal even if the target gem moves or
  // goes during the flight. The last fallback, cell (0, 0), is never painted, as Bottle ends at
  // once without a tapped gem.
  const IntVector2 cell = target ? target->gridPosition() : tappedGem ? tappedGem->gridPosition() : IntVector2(0, 0);
  _routines.Start(Bottle(tappedGem, balance, cell));
  events->FreezeGame(false);
  events->FreezeInput(false);
}

// The parameters are taken by value because the coroutine outlives the call to Execute: the frame
// then owns the balance data and keeps the tapped gem alive as the colour reference after its
// group has left the board.
engine::Coroutine ColorSplashBoostController::Bottle(std::shared_ptr<Entity> tappedGem,
                                                     ColorSplashBoostBalanceData balance, IntVector2 target) {
  if (!tappedGem) co_return;
  if (boardView && HasBlueprint(IconEffectBlueprint)) {
    auto bottle = BlueprintLoader::Create<FlyingComponentEffect>(IconEffectBlueprint, &boardView->gameObject(),
                                                                 engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
    if (bottle) {
      auto sprite = bottle->GetComponentInChildren<BaseSpriteView>(true);
      if (!sprite) throw engine::MissingComponentException("ColorSplashBoostIconEffect does not contain a BaseSpriteView.");
      sprite->SetSprite(*tappedGem);
      const auto from = tappedGem->gridPosition();
      bottle->transform().localPosition = {static_cast<float>(from.x), static_cast<float>(from.y), 0.f};
      bottle->_direction = FlyingComponentEffect::TargetPositionType::AssignedTargetPosition;
      // The start above is a local position, but the goal is handed over in world coordinates,
      // hence the conversion.
      const engine::Vector3 to = WorldOf(target);
      bottle->TargetPosition = {to.x, to.y};
      bottle->_autoDestroy = true;
      bool landed = false;
      bottle->OnEffectFinishedHandler = [&landed](engine::GameObject&, FlyingComponentEffect&) { landed = true; };
      bottle->Run();
      // A flight that never reports (its object gone) ends the wait after its time limit.
      for (float waited = 0; !landed && waited < FlightTimeLimit; waited += engine::Time::deltaTime()) co_yield nullptr;
      if (!landed) engine::Log::Warning("ColorSplashBoostController: the bottle's flight did not end in time");
    }
  } else {
    co_yield nullptr;  // no views: the paint follows a frame later
  }
  Explode(target);
  if (AudioManager::Instance()) AudioManager::Play(AudioManager::AvailableSounds::ColorBoostSplash);
  // The gems are collected on landing, not at the tap, so the paint goes to those on the board at
  // that moment.
  RecolorGems(colorSplashBoostModel->CollectAffectedEntities(balance, target, tappedGem), *tappedGem);
}

void ColorSplashBoostController::Explode(IntVector2 cell) {
  if (!boardView || !HasBlueprint(TriggerEffectBlueprint)) return;
  // Created on the first splash and kept for later ones; if creation yields nothing, the member
  // stays empty and the next splash tries again.
  if (!_triggerEffectView)
    _triggerEffectView = BlueprintLoader::Create<ColorSplashBoostTriggerEffectView>(
        TriggerEffectBlueprint, &boardView->gameObject(), engine::Vector3(), engine::Quaternion(0, 0, 0, 0));
  if (!_triggerEffectView) return;
  _triggerEffectView->transform().localPosition = {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f};
  _triggerEffectView->Play();
}

void ColorSplashBoostController::RecolorGems(const std::vector<std::shared_ptr<Entity>>& gems,
                                             const Entity& reference) {
  for (const auto& gem : gems) {
    // Colour and sprite index are copied together, so the gem's look and its matching colour
    // agree.
    gem->color = reference.color;
    gem->spriteIndex = reference.spriteIndex;
    // A gem with no view, or with a view of another kind, gets the new data without a sprite
    // update.
    if (auto* view = dynamic_cast<BoardEntityView*>(gem->view.Get())) view->UpdateSprite();
  }
}
