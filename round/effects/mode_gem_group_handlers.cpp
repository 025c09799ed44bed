/*
 * The shared taker does the work and the two features only supply its services and the calculator
 * of their mode. Take handles a whole group for scoring, while Hit handles one gem and launches
 * its icon, and both check the mode on every call. An icon comes from the pool, flies to the score
 * view and is released by its finish handler. PostInit has to run before either can have an
 * effect.
 */
#include "round/effects/mode_gem_group_handlers.h"

#include "puzzle_engine/blueprints/blueprint_collection.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/kernel/injector.h"
#include "round/gems/gem_group_handler_feature.h"
#include "shell/audio/audio_manager.h"

namespace {
// The types these classes inject, registered where the classes are linked in.
[[maybe_unused]] const bool registered =
    (BoardTypes::RegisterInjected<GoldDustGemGroupHandlerFeature>(), BoardTypes::RegisterInjected<FrenzyCoinGemGroupHandlerFeature>(), true);

// On the sound source, stopping what it plays (the default taker plays over it).
void PlayGemClick() {
  if (AudioManager::Instance()) AudioManager::Play(AudioManager::AvailableSounds::GemClick);
}
}  // namespace

void ModeGemGroupTaker::PostInit(const Services& services, std::shared_ptr<IScoreCalculator> calculator) {
  _services = services;
  _calculator = std::move(calculator);
  // Without a board view there is no pool, and without a blueprint no icon; Hit then does nothing,
  // but Take still scores groups.
  if (_services.boardView) _assetPool = std::make_unique<DynamicAssetPool>(_services.boardView->gameObjectRef(), 15);
  if (!BlueprintCollection::Instance()) return;
  try {
    _blueprint = BlueprintLoader::LoadLater<FlyingComponentEffect>(_blueprintKey);
  } catch (const std::exception&) {
    _blueprint.reset();  // a board without the icon template sends no icons
  }
}

bool ModeGemGroupTaker::InMode() const {
  return _services.config && _services.config->MetagameConfiguration &&
         _services.config->MetagameConfiguration->Mode() == _mode;
}

// A group of two or fewer is declined and a group of three is the smallest taken. Declining also
// empties additionalGems, so the caller sees no leftovers from an earlier use.
bool ModeGemGroupTaker::Take(const std::shared_ptr<GemGroup>& group, EntitySet& additionalGems) {
  if (!InMode() || !group || group->Size() <= 2 || !_calculator) {
    additionalGems = EntitySet();
    return false;
  }
  // Grid, controller and score system are dereferenced unchecked, so they must be present once the
  // mode matches; the fire system is passed on as a pointer.
  GemGroupHandlerFeature::TakeGroup(*group, additionalGems, *_services.grid, *_services.controller,
                                    *_services.scoreSystem, _services.fire, *_calculator, &PlayGemClick);
  return true;
}

void ModeGemGroupTaker::Hit(const std::shared_ptr<Entity>& subject) {
  if (!InMode() || !subject || !_assetPool || !_blueprint) return;
  auto icon = _assetPool->CreateAssetFromPool(*_blueprint);
  if (!icon) return;
  const IntVector2 cell = subject->gridPosition();
  // The gem's cell is in board coordinates and is turned into a world position, because Init sets
  // the icon's world position.
  const engine::Vector3 start = _services.boardView->transform().TransformPoint(
      {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  // With no score view handler the icon flies to the world origin.
  const engine::Vector3 target = _services.scoreViewHandler ? _services.scoreViewHandler->UiFocusPosition()
                                                            : engine::Vector3{};
  icon->OnEffectFinishedHandler = [this](engine::GameObject& object, FlyingComponentEffect& view) {
    ReleaseEffectView(object, view);
  };
  // Together with the world-space flag this makes CalculateDestination return the target
  // unchanged; otherwise the board's position and scale would be applied to a point already in
  // world space.
  icon->_direction = FlyingComponentEffect::TargetPositionType::AssignedTargetPosition;
  icon->_placeInWorldSpace = true;
  icon->Init(start, target);
  icon->Run();
}

// The template must leave _autoDestroy off, since Finish checks it right after this handler and
// would destroy the object just returned to the pool.
void ModeGemGroupTaker::ReleaseEffectView(engine::GameObject& object, FlyingComponentEffect&) {
  if (_assetPool) _assetPool->Release(object);
}

void GoldDustGemGroupHandlerFeature::OnPostInit() {
  // The braces fill Services by position, so the order must follow the struct's declaration.
  _taker.PostInit({gemGroupController, scoreSystem, levelConfigModel, boardView, scoreViewHandler, magicFiremodeSystem,
                   grid},
                  scoreSystem->CreateCalculator<GoldDustGemGroupCalculator>());
}

void FrenzyCoinGemGroupHandlerFeature::OnPostInit() {
  _taker.PostInit({gemGroupController, scoreSystem, levelConfigModel, boardView, scoreViewHandler, magicFiremodeSystem,
                   grid},
                  scoreSystem->CreateCalculator<FrenzyCoinGemGroupCalculator>());
}
