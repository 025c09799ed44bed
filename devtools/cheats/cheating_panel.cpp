/*
 * Carries out the two working actions of the in-round cheating panel. SpawnDiamond raises an
 * event, while SpawnBoost picks a gem group and goes to the boost handler directly. Both rely on
 * the board objects injected into the panel.
 */
#include "devtools/cheats/cheating_panel.h"

#include "puzzle_engine/kernel/injector.h"
#include "round/specials/boosts/boost_handler_feature.h"
#include "round/support/board_accessor.h"

namespace {
// The comma expression runs the registration during static initialisation and then yields true, so
// the constant exists only for that side effect.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<CheatingPanel>(), true);
}  // namespace

void CheatingPanel::SpawnDiamond(DiamondTypes type) {
  _events->SpawnDiamond(type, BoardAccessor::GetRandomEntityPosition(*_grid));
}

void CheatingPanel::SpawnBoost(const std::shared_ptr<Boost>& boost) {
  std::shared_ptr<GemGroup> last;
  // Each group without a boost overwrites the previous one, so the last in entry order wins: with
  // groups A, B and C where only C has a boost, B is chosen.
  for (const auto& [key, group] : _gemSystem->GemGroups.entries())
    if (!_boostSystem->HasAnySpawnedBoost(group)) last = group;
  // SpawnBoost belongs to the concrete feature, not to the injected interface. With another
  // handler bound the cast gives null and the press does nothing.
  auto* handler = dynamic_cast<BoostHandlerFeature*>(_boostHandler);
  if (last && handler) handler->SpawnBoost(boost, last);
}

void CheatingPanel::VisitReferences(engine::ReferenceVisitor& visit) {
  // Each reference is reported under its field's exact name; a new Ref field needs its own line
  // here. The injected pointers are not part of this list.
  visit("_spawnLaserDiamondButton", _spawnLaserDiamondButton, false);
  visit("_spawnLoveBurstDiamondButton", _spawnLoveBurstDiamondButton, false);
  visit("_spawnPlasmaDiamondButton", _spawnPlasmaDiamondButton, false);
  visit("_spawnMagicDiamondButton", _spawnMagicDiamondButton, false);
  visit("_spawnTripleFireDiamondButton", _spawnTripleFireDiamondButton, false);
  visit("_spawnBinaryBlackHoleBoostButton", _spawnBinaryBlackHoleBoostButton, false);
  visit("_spawnEmpoweredColorSplashBoostButton", _spawnEmpoweredColorSplashBoostButton, false);
  visit("_spawnSuperNovaBoostButton", _spawnSuperNovaBoostButton, false);
  visit("_spawnFlowerCubeBoostButton", _spawnFlowerCubeBoostButton, false);
  visit("_spawnSuperCubeBoostButton", _spawnSuperCubeBoostButton, false);
  visit("_spawnLuckyGemButton", _spawnLuckyGemButton, false);
  visit("_openCheatingPanelButton", _openCheatingPanelButton, false);
  visit("_closeCheatingPanelButton", _closeCheatingPanelButton, false);
  visit("_cheatingPanel", _cheatingPanel, false);
}
