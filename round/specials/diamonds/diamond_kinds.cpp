/*
 * Carries out the taps on the plasma, gold, magic and triple fire diamonds. A tap checks for a
 * view, locks the diamond and starts a coroutine, which waits for an effect controller and then
 * reports DiamondDissolved. The gold kind adds a bar that flies to the score before the point is
 * counted. The two meteor kinds share one template and differ in their meteor and radius.
 */
#include "round/specials/diamonds/diamond_kinds.h"

#include "engine/core/yield_instruction.h"
#include "engine/tween/tweens.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/specials/diamonds/diamond_effect_support.h"
#include "round/specials/lucky/special_waits.h"
#include "round/specials/lucky/special_blueprints.h"

namespace {
// The comma expression registers the kinds and the services they use during static initialization,
// and its last operand, true, gives the variable its value.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<PlasmaDiamondFeature>(), BoardTypes::Register<GoldDiamondFeature>(),
     BoardTypes::Register<MagicDiamondFeature>(), BoardTypes::Register<TripleFireDiamondFeature>(),
     BoardTypes::Register<PlasmaBallEffectController>(), BoardTypes::Register<MagicDiamondEffectController>(),
     BoardTypes::Register<HitEntity>(), BoardTypes::Register<ScoreViewHandler>(), true);

// A tap on a diamond without a view starts nothing; one whose effect runs takes no more taps.
bool Startable(const std::shared_ptr<Entity>& entity) { return entity && entity->view; }
}  // namespace

// Plasma

void PlasmaDiamondFeature::Init(const std::shared_ptr<Entity>& entity) {
  DiamondFeature<PlasmaDiamond>::Init(entity);
  // Two rings around the centre cell make a burst five cells wide.
  if (entity) entity->PlasmaDiamond.ImpactRadius = QmConfiguration::InGame::PlasmaBallImpactRadius;
}

void PlasmaDiamondFeature::ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) {
  if (!Startable(entity)) return;
  // Locked before the coroutine starts, since its first step runs at once.
  entity->interactable = false;
  CoroutineExtensions::StartCoroutine(PlasmaDiamondDissolveEffect(entity));
}

engine::Coroutine PlasmaDiamondFeature::PlasmaDiamondDissolveEffect(std::shared_ptr<Entity> diamond) {
  {
    const engine::RoutinePtr step = _effectController->ExecuteAsync(diamond, diamond->PlasmaDiamond.ImpactRadius, Calculator).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  events->DiamondDissolved(DiamondTypes::PlasmaDiamond, diamond);
}

// Gold

void GoldDiamondFeature::OnCreated() { _goldBarGained = SpecialBlueprints::LoadLater(GoldBarBlueprintKey); }

void GoldDiamondFeature::ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) {
  if (!Startable(entity)) return;
  entity->interactable = false;
  CoroutineExtensions::StartCoroutine(DissolveDiamondEffect(entity));
}

engine::Coroutine GoldDiamondFeature::DissolveDiamondEffect(std::shared_ptr<Entity> diamond) {
  // The coroutine holds its own share of the flag, which outlives the feature. It is tested after
  // each wait, before any member is touched.
  const auto alive = _alive;
  // Taken before the hit and the ball, so the bar's start does not depend on the diamond still
  // having a view afterwards.
  const engine::Vector3 from = DiamondEffects::ViewPosition(*diamond, board);
  hitEntity->HitPosition(diamond, 1);
  {
    const engine::RoutinePtr step = _plasmaBallDissolveController->ExecuteAsync(diamond, QmConfiguration::InGame::PlasmaBallImpactRadius, nullptr).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  {
    const engine::RoutinePtr step = StartFlyingGoldBarFx(from, GoldDiamondFlyingGoldbarDuration).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  // The score rises only once the bar has landed, and the dissolve is reported last.
  scoring->UpdateScore(1);
  events->DiamondDissolved(DiamondTypes::GoldDiamond, diamond);
}

// Despite its name, targetPos is where the bar starts; the goal is the score view's focus
// position.
engine::Coroutine GoldDiamondFeature::StartFlyingGoldBarFx(engine::Vector3 targetPos, float duration) {
  if (!_goldBarGained || !_goldBarGained->Get() || !board) {
    co_yield std::make_shared<engine::WaitForSeconds>(duration);  // the flight's time, with nothing to show
    co_return;
  }
  auto bar = BlueprintLoader::CreateSceneNode(*_goldBarGained->Get(), &board->gameObject());
  // If no bar could be made, the flight ends at once and the score follows without a pause.
  if (!bar) co_return;
  bar->transform().SetPosition(targetPos);
  // Without a score view the goal equals the start, so the bar rests in place for the duration.
  const engine::Vector3 to = scoreViewHandler ? scoreViewHandler->UiFocusPosition() : targetPos;
  auto flight = engine::tweens::Move(bar->transform(), to, duration).SetEase(engine::Ease::InOutQuad);
  const engine::RoutinePtr landed = flight.WaitForCompletion();
  co_yield landed;
  // The bar hangs under the board and may have been destroyed with it during the flight.
  if (bar) engine::Object::Destroy(bar.Get());
}

// Magic and triple fire

template <class Kind>
void MeteorDiamondFeature<Kind>::OnCreated() {
  // The key comes from a virtual method, which a base constructor could not resolve to the derived
  // kind, so loading waits for OnCreated.
  _meteorVertical = SpecialBlueprints::LoadLater(MeteorBlueprintKey());
  _explosion = SpecialBlueprints::LoadLater(ExplosionBlueprintKey);
}

template <class Kind>
void MeteorDiamondFeature<Kind>::ProcessDiamondInternal(const std::shared_ptr<Entity>& entity) {
  if (!Startable(entity)) return;
  entity->interactable = false;
  CoroutineExtensions::StartCoroutine(MagicDiamondDissolveEffect(entity));
}

template <class Kind>
engine::Coroutine MeteorDiamondFeature<Kind>::MagicDiamondDissolveEffect(std::shared_ptr<Entity> diamond) {
  const auto alive = _alive;
  // Read before the wait, so the effect and the final report use the same kind.
  const DiamondTypes kind = this->DiamondType();
  hitEntity->HitPosition(diamond, 1);
  {
    const engine::RoutinePtr step = _effectController->ExecuteAsync(kind, diamond, this->Calculator, _meteorVertical, _explosion).Share();  // named: no temporary lives across the suspension
    co_yield step;
  }
  if (!*alive) co_return;
  this->events->DiamondDissolved(kind, diamond);
}

// The template's members are defined in this source file, so each kind must be instantiated here
// for other sources to link against it.
template class MeteorDiamondFeature<MagicDiamond>;
template class MeteorDiamondFeature<TripleFireDiamond>;

void MagicDiamondFeature::Init(const std::shared_ptr<Entity>& entity) {
  MeteorDiamondFeature<MagicDiamond>::Init(entity);
  if (entity) entity->magicDiamond.ImpactRadius = 0;
}

void TripleFireDiamondFeature::Init(const std::shared_ptr<Entity>& entity) {
  MeteorDiamondFeature<TripleFireDiamond>::Init(entity);
  // Written to the same magicDiamond data that the magic kind sets to 0, after the base Init so
  // that this value stands.
  if (entity) entity->magicDiamond.ImpactRadius = 2;
}
