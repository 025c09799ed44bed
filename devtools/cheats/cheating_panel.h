#pragma once
// The in-round cheating panel a developer round scene may carry: spawns a diamond at a
// random cell or a boost on the last gem group without one. Its single-piece buttons and
// the opening and closing of the panel do nothing.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/boost_features.h"
#include "puzzle_engine/events/diamond_features.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/view.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_system.h"

class CheatingPanel : public engine::Copyable<CheatingPanel, View> {
 public:
  engine::Ref<engine::Button> _spawnLaserDiamondButton, _spawnLoveBurstDiamondButton, _spawnPlasmaDiamondButton,
      _spawnMagicDiamondButton, _spawnTripleFireDiamondButton, _spawnBinaryBlackHoleBoostButton,
      _spawnEmpoweredColorSplashBoostButton, _spawnSuperNovaBoostButton, _spawnFlowerCubeBoostButton,
      _spawnSuperCubeBoostButton, _spawnLuckyGemButton, _openCheatingPanelButton, _closeCheatingPanelButton;
  engine::Ref<engine::GameObject> _cheatingPanel;

  void Start() override {}
  void OpenCheatingPanel() {}
  void CloseCheatingPanel() {}
  void SpawnLaserDiamond() {}
  void SpawnLoveBurstDiamond() {}
  void SpawnPlasmaDiamond() {}
  void SpawnMagicDiamond() {}
  void SpawnTripleFireDiamond() {}
  void SpawnSuperNovaBoost() {}
  void SpawnFlowerCubeBoost() {}
  void SpawnLuckyGem() {}
  void SpawnBinaryBlackHole() {}
  void SpawnEmpoweredColorSplash() {}
  void SpawnSuperCubeBoost() {}

  // Raises the diamond's spawn at a random cell below the hidden row.
  void SpawnDiamond(DiamondTypes type);
  // On the last gem group that carries no boost; nothing when every group has one.
  void SpawnBoost(const std::shared_ptr<Boost>& boost);

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  Grid* _grid = nullptr;
  Events* _events = nullptr;
  GemSystem* _gemSystem = nullptr;
  BoostSystem* _boostSystem = nullptr;
  BoostHandler* _boostHandler = nullptr;
  LuckyBoostSystem* _luckyBoostSystem = nullptr;
  GAME_INJECT(View, _grid, _events, _gemSystem, _boostSystem, _boostHandler, _luckyBoostSystem)
};

GAME_TYPE_NAME(CheatingPanel, "CheatingPanel")
