/*
 * Runs the laser diamond's effect as one controlling coroutine and eight beam coroutines that
 * share an Activation. ProcessDiamondInternal takes an idle Activation and starts Execute, which
 * freezes the game, fills the lines, starts a DissolveLaserEffect for each line and waits on their
 * handles or on the shared flag. Only then does it hit the diamond, give the views back, score,
 * unfreeze and report. OnPostInit has to run before the first tap if pooled views are to appear,
 * since the pools are made there.
 */
#include "round/specials/diamonds/laser_diamond_feature.h"

#include "engine/core/yield_instruction.h"
#include "puzzle_engine/kernel/board_types.h"
#include "puzzle_engine/util/coroutine_extensions.h"
#include "round/specials/diamonds/diamond_effect_support.h"
#include "round/specials/lucky/special_waits.h"
#include "round/specials/lucky/special_blueprints.h"

namespace {
// The comma expression runs the registrations during static initialisation and ends in true only
// to give the constant a value.
[[maybe_unused]] const bool registered =
    (BoardTypes::Register<LaserDiamondFeature>(), BoardTypes::Register<HitEntity>(),
     BoardTypes::Register<BoostController>(), true);

engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// Returns half of the way as an offset, not the midpoint: from (2, 3, 0) to (3, 3, 0) it gives
// (0.5, 0, 0), which can then be added to other positions.
engine::Vector3 Half(engine::Vector3 from, engine::Vector3 to) {
  return {(to.x - from.x) * 0.5f, (to.y - from.y) * 0.5f, (to.z - from.z) * 0.5f};
}
}  // namespace

LaserDiamondFeature::Activation::Activation(const Grid& grid)
    : gemsUp(grid, 4),
      gemsDown(grid, 4),
      gemsLeft(grid, 4),
      gemsRight(grid, 4),
      gemsUpperLeft(grid, 4),
      gemsUpperRight(grid, 4),
      gemsLowerLeft(grid, 4),
      gemsLowerRight(grid, 4) {
  beams.reserve(LineCount);
}

GemList& LaserDiamondFeature::Activation::Line(std::size_t index) {
  // The table is rebuilt on each call because it points at this object's own members. The index is
  // not checked, so callers keep it below LineCount.
  GemList* const lines[LineCount] = {&gemsUp,        &gemsDown,       &gemsLeft,      &gemsRight,
                                     &gemsUpperLeft, &gemsUpperRight, &gemsLowerLeft, &gemsLowerRight};
  return *lines[index];
}

void LaserDiamondFeature::Activation::Fill(IntVector2 cell) {
  gemsUp.AddVerticalUp(cell);
  gemsDown.AddVerticalDown(cell);
  gemsLeft.AddHorizontalLeft(cell);
  gemsRight.AddHorizontalRight(cell);
  gemsUpperLeft.AddDiagonalUpperLeft(cell);
  gemsUpperRight.AddDiagonalUpperRight(cell);
  gemsLowerLeft.AddDiagonalLowerLeft(cell);
  gemsLowerRight.AddDiagonalLowerRight(cell);
}

// A null handle counts as finished, and so does an empty list, so a newly made activation can be
// taken at once.
bool LaserDiamondFeature::Activation::BeamsDone() const {
  for (const auto& beam : beams)
    if (beam && !beam->IsDone()) return false;
  return true;
}

int LaserDiamondFeature::Activation::Total() {
  int total = 0;
  for (std::size_t i = 0; i < LineCount; ++i) total += static_cast<int>(Line(i).size());
  return total;
}

void LaserDiamondFeature::OnCreated() {
  _laserCollision = SpecialBlueprints::LoadLater<SpriteAnim>("LaserCollision");
  _centerEffect = SpecialBlueprints::LoadLater<LaserDiamondCenterEffectView>("LaserDiamondCenterEffect");
  _laserBeam = SpecialBlueprints::LoadLater<LaserDiamondLaserBeamView>("LaserBeam");
}

// Old idle activations are dropped because their lines were built on the grid of their time. One
// is made ahead when a grid is present, so the first tap need not build eight lists.
void LaserDiamondFeature::OnPostInit() {
  DiamondFeature<LaserDiamond>::OnPostInit();
  engine::Ref<engine::GameObject> parent = board ? engine::Ref<engine::GameObject>(&board->gameObject()) : nullptr;
  _assetPoolLaserBeams = std::make_unique<DynamicAssetPool>(parent, 8);
  _assetPoolLaserCollision = std::make_unique<DynamicAssetPool>(parent, 8);
  _assetPoolCenterEffect = std::make_unique<DynamicAssetPool>(parent, 4);
  _idleActivations.clear();
  if (grid) _idleActivations.push_back(std::make_shared<Activation>(*grid));
}

// An idle activation can still have a beam lingering after a blocking boost, and that beam reads
// the shared flag and lines, so such an entry is passed over. If none qualifies a new one is
// built, which needs a grid.
std::shared_ptr<LaserDiamondFeature::Activation> LaserDiamondFeature::TakeActivation() {
  for (auto it = _idleActivations.begin(); it != _idleActivations.end(); ++it)
    if ((*it)->BeamsDone()) {
      // The pointer is moved out before the erase, which destroys the entry and invalidates the
      // iterator; returning straight away keeps the loop from using it again.
      auto activation = std::move(*it);
      _idleActivations.erase(it);
      return activation;
    }
  return std::make_shared<Activation>(*grid);
}

void LaserDiamondFeature::ProcessDiamondInternal(const std::shared_ptr<Entity>& item) {
  if (!item || !item->view) return;
  item->interactable = false;
  auto activation = TakeActivation();
  // A reused activation carries the flag of its last run, so it is set again here. Beams overwrite
  // it at each gem they handle.
  activation->hitActionBlocker = true;
  _latest = activation;
  CoroutineExtensions::StartCoroutine(Execute(item, activation));
}

engine::Coroutine LaserDiamondFeature::Execute(std::shared_ptr<Entity> item, std::shared_ptr<Activation> activation) {
  // The copy keeps the shared bool valid after the feature is destroyed. The destructor sets it to
  // false, so it must be tested after each suspension before a member is used.
  const auto alive = _alive;
  events->FreezeGame(true);
  DiamondEffects::Play(AudioManager::AvailableSounds::LaserDiamondDissolved);
  auto center = AddCenterEffect(item, CenterEffectDuration);

  // The lines are filled once, before a beam starts, so gems that move in later are neither
  // targeted nor counted.
  activation->Fill(item->gridPosition());

  activation->beams.clear();
  for (std::size_t i = 0; i < LineCount; ++i)
    activation->beams.push_back(CoroutineExtensions::StartCoroutine(DissolveLaserEffect(item, activation, i)));
  // The beams run side by side, so waiting for them in turn takes about as long as the longest
  // one, not the sum. A blocking boost ends the wait early.
  for (std::size_t i = 0; i < LineCount; ++i) {
    if (activation->hitActionBlocker) break;
    const auto beam = activation->beams[i];
    {
      const engine::RoutinePtr step = SpecialWaits::UntilOrLimit([beam, activation] { return activation->hitActionBlocker || !beam || beam->IsDone(); });  // named: no temporary lives across the suspension
      co_yield step;
    }
    if (!*alive) co_return;
  }

  hitEntity->Hit(item, 1);
  if (_assetPoolLaserBeams) _assetPoolLaserBeams->ReleaseAll();
  if (_assetPoolLaserCollision) _assetPoolLaserCollision->ReleaseAll();
  if (center && _assetPoolCenterEffect) _assetPoolCenterEffect->Release(*center);
  // Counted from the filled lines, so the entries a stopped beam never reached are included.
  const int total = activation->Total();
  events->DiamondDissolvedGems(DiamondTypes::LaserDiamond, total);
  if (Calculator) scoring->UpdateScore(total, *Calculator);
  events->FreezeGame(false);
  events->DiamondDissolved(DiamondTypes::LaserDiamond, item);
  // Ended: the lines go back for a later tap.
  if (*alive) _idleActivations.push_back(activation);
}

engine::Ref<LaserDiamondCenterEffectView> LaserDiamondFeature::AddCenterEffect(const std::shared_ptr<Entity>& centralGem,
                                                                              float duration) {
  // The diamond's own sprite is hidden first, so it disappears even when no effect view can be
  // made.
  if (centralGem && centralGem->view)
    if (auto renderer = centralGem->view->GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->SetEnabled(false);
  if (!_centerEffect || !_assetPoolCenterEffect) return {};
  auto effect = _assetPoolCenterEffect->CreateAssetFromPool(*_centerEffect);
  if (!effect) return {};
  effect->transform().SetPosition(DiamondEffects::ViewPosition(*centralGem, board));
  effect->Play(duration);
  return effect;
}

engine::Ref<SpriteAnim> LaserDiamondFeature::CreateLaserBorderCollision(engine::Vector3 position) {
  if (!_laserCollision || !_assetPoolLaserCollision) return {};
  auto collision = _assetPoolLaserCollision->CreateAssetFromPool(*_laserCollision);
  if (collision) collision->transform().SetPosition(position);
  return collision;
}

// Works in two passes: the target end jumps from gem to gem while hitting them, then the origin
// end follows along the same points. A missing beam view skips only the drawing; the gems are
// still hit.
engine::Coroutine LaserDiamondFeature::DissolveLaserEffect(std::shared_ptr<Entity> centerGem,
                                                           std::shared_ptr<Activation> activation, std::size_t line) {
  const auto alive = _alive;
  const GemList& gems = activation->Line(line);
  if (gems.empty() || !gems.front() || !gems.front()->view || !centerGem || !centerGem->view) co_return;

  engine::Ref<LaserDiamondLaserBeamView> beam;
  if (_laserBeam && _assetPoolLaserBeams) beam = _assetPoolLaserBeams->CreateAssetFromPool(*_laserBeam);
  const engine::Vector3 c = centerGem->view->transform().position();
  // Half a gap towards the first gem moves each stop to the far side of its gem. With the diamond
  // at (3, 3) and the first gem at (4, 3), a gem at (6, 3) gives the stop (6.5, 3).
  const engine::Vector3 half = Half(c, gems.front()->view->transform().position());
  std::vector<engine::Vector3> steps;
  steps.reserve(gems.size());
  // Positions are collected before the first hit, so the way back does not depend on views that
  // may be gone by then.
  for (const auto& gem : gems)
    if (gem && gem->view) steps.push_back(Add(gem->view->transform().position(), half));
  engine::GameObject* origin = beam && beam->_lineObjectConnector ? beam->_lineObjectConnector->Origin().Get() : nullptr;
  engine::GameObject* target =
      beam && beam->_lineObjectConnector ? beam->_lineObjectConnector->TargetObject().Get() : nullptr;
  if (origin) origin->transform().SetPosition(c);
  if (target) target->transform().SetPosition(c);

  std::size_t step = 0;
  for (const auto& gem : gems) {
    if (!gem || !gem->view) continue;
    if (step < steps.size() && target) target->transform().SetPosition(steps[step]);
    ++step;
    bool blocker = false;
    const bool fired = boostController && boostController->TriggerBoostOfGem(gem, blocker);
    activation->hitActionBlocker = fired && blocker;
    // A gem whose boost fired gets no hit from here, whether or not that boost blocks.
    if (!fired) hitEntity->Hit(gem, 1);
    if (activation->hitActionBlocker) {
      if (beam) _assetPoolLaserBeams->Release(*beam);
      break;
    }
    co_yield std::make_shared<engine::WaitForSeconds>(DurationLaserBeamDissolveEffect);
    if (!*alive) co_return;
  }

  auto collision = CreateLaserBorderCollision(steps.empty() ? c : steps.back());
  // Moving the origin outwards shortens the beam from the diamond's side. Four stops take about 4
  // x 0.05 = 0.2 s, as long as the way out over four gems.
  for (const auto& at : steps) {
    if (origin) origin->transform().SetPosition(at);
    if (activation->hitActionBlocker) {
      if (beam) _assetPoolLaserBeams->Release(*beam);
      if (collision) _assetPoolLaserCollision->Release(*collision);
      break;
    }
    co_yield std::make_shared<engine::WaitForSeconds>(DurationLaserBeamDissolveEffect);
    if (!*alive) co_return;
  }
  // This wait keeps the handle unfinished, so TakeActivation leaves the activation alone until the
  // beam has ended.
  if (activation->hitActionBlocker)
    co_yield std::make_shared<engine::WaitForSeconds>(WaitTimeTillDissolveLaserBeamEffect);
}
