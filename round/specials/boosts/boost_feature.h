#pragma once
// What every boost kind shares: its identity from the kinds' table, registration when the
// round enables it, the tap on a group that carries it, the plain gem-group calculator.
// A kind derives from BoostFeature<its dispatcher class>, adds its effect (DissolveBoost)
// and binds itself under the dispatcher class:
//
//   class MysticBombBoostFeature : public BoostFeature<MysticBombBoost> { ... };
//   Injector::Bind<MysticBombBoost, MysticBombBoostFeature>();
#include <memory>
#include <string>

#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/events/events.h"
#include "round/countdown/time_based_objective_feature.h"
#include "round/gems/gem_group_controller.h"
#include "round/score/score_system.h"
#include "round/specials/boosts/boost_kinds.h"
#include "round/specials/boosts/boost_system.h"

// The shared steps, out of the template.
namespace BoostRules {
// Registers the boost when the round enables its exact type.
void RegisterIfEnabled(Boost& boost, BoostSystem* boostSystem);
// The tap on a group: the kind's effect, the spawned entry removed (without disabling it),
// the click and the dissolved gems counted, the bonus seconds added.
bool ProcessGemGroupInput(Boost& boost, BoostSystem* boostSystem, TimeBasedObjectiveSystem* clock,
                          const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                          EntitySet& additionalGems);
bool CanDissolveBoostedGemGroup(const Boost& boost, const BoostSystem* boostSystem,
                                const std::shared_ptr<GemGroup>& group);
std::shared_ptr<IScoreCalculator> CreatePlainCalculator(ScoreSystem* scoring);
}  // namespace BoostRules

template <class Kind>
class BoostFeature : public Kind {
 public:
  static const BoostIdentity& Identity() { return BoostKind<Kind>::Identity(); }

  const BoostType& Type() const override { return Identity().Type; }
  std::string BlueprintKey() const override { return Identity().BlueprintKey; }
  bool IsActionBlocker() const override { return Identity().IsActionBlocker; }
  bool IsIntroducedByBoostSpawnIcon() const override { return Identity().IsIntroducedByBoostSpawnIcon; }
  std::string BoostHighlighterBlueprintKey() const override { return Identity().HighlighterBlueprintKey; }
  float AdditionTimeOnActivation() const override { return Identity().AdditionTimeOnActivation; }

  void OnLevelInitialized() override {
    BoostRules::RegisterIfEnabled(*this, boostSystem);
    this->InitializeSubsystem();
  }
  bool OnProcessGemGroupInput(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                              EntitySet& additionalGems) override {
    return BoostRules::ProcessGemGroupInput(*this, boostSystem, timeBasedObjectiveSystem, item, group,
                                            additionalGems);
  }
  std::shared_ptr<IScoreCalculator> CreateScoreCalculator() override {
    return BoostRules::CreatePlainCalculator(Scoring);
  }
  bool CanDissolveBoostedGemGroup(const std::shared_ptr<GemGroup>& group) override {
    return BoostRules::CanDissolveBoostedGemGroup(*this, boostSystem, group);
  }

 protected:
  BoostSystem* boostSystem = nullptr;
  ScoreSystem* Scoring = nullptr;
  GemGroupController* gemGroupController = nullptr;
  TimeBasedObjectiveSystem* timeBasedObjectiveSystem = nullptr;
  Grid* grid = nullptr;
  GAME_INJECT(Kind, boostSystem, Scoring, gemGroupController, timeBasedObjectiveSystem, grid)
};

// A kind whose effect is not built yet: it registers and takes its tap like any kind, and
// its effect removes nothing. Stands in for the kinds built elsewhere until they are.
template <class Kind>
class NeutralBoost : public BoostFeature<Kind> {};

// The neutral lucky gem never registers: the neutral lucky system is never available.
template <>
class NeutralBoost<LuckyGemBoost> : public BoostFeature<LuckyGemBoost> {
 public:
  void OnLevelInitialized() override { InitializeSubsystem(); }
};

GAME_TYPE_NAME(NeutralBoost<EmpoweredColorSplashBoost>, "NeutralBoost<EmpoweredColorSplashBoost>")
GAME_TYPE_NAME(NeutralBoost<FlowerCubeBoost>, "NeutralBoost<FlowerCubeBoost>")
GAME_TYPE_NAME(NeutralBoost<LuckyGemBoost>, "NeutralBoost<LuckyGemBoost>")
GAME_TYPE_NAME(NeutralBoost<SuperNovaBlackHoleBoost>, "NeutralBoost<SuperNovaBlackHoleBoost>")
GAME_TYPE_NAME(NeutralBoost<BinaryBlackHoleBoost>, "NeutralBoost<BinaryBlackHoleBoost>")
GAME_TYPE_NAME(NeutralBoost<SuperCubeBoost>, "NeutralBoost<SuperCubeBoost>")
GAME_TYPE_NAME(NeutralBoost<BlackHoleBoost>, "NeutralBoost<BlackHoleBoost>")
GAME_TYPE_NAME(NeutralBoost<MysticBombBoost>, "NeutralBoost<MysticBombBoost>")
GAME_TYPE_NAME(NeutralBoost<TimeBonusBoost>, "NeutralBoost<TimeBonusBoost>")
GAME_TYPE_NAME(NeutralBoost<ColorSplashBoost>, "NeutralBoost<ColorSplashBoost>")
