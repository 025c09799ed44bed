#pragma once
// The flower cube (the empowered super cube): its tap paints the board as a flower; each of
// the next three taps on any group without a boost (valid or not, a single gem too, while
// no diamond effect runs) grows the flower, and the fourth clears the board. Every stage
// scores a flat bonus, adds half a diamond meter and lets the gems fly in and back.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/systems/move_system.h"
#include "puzzle_engine/views/view_factory.h"
#include "round/config/level_config_model.h"
#include "round/specials/boosts/boost_feature.h"
#include "round/specials/cubes/flower_cube_pictures.h"

class FlowerCubeBoostFeature : public BoostFeature<FlowerCubeBoost> {
 public:
  static constexpr float DiamondBarUpdatePercentage = 0.5f;
  static constexpr float AnimationSpeed = 0.05f;
  static constexpr float AnimationEaseValue = 2.0f;
  static constexpr float AnimationScalingFactor = 0.6f;
  static constexpr float AnimationStepDuration = 0.025f;

  ~FlowerCubeBoostFeature() override { *_alive = false; }

  bool CanDissolveBoostedGemGroup(const std::shared_ptr<GemGroup>& group) override;
  void DissolveBoost(const std::shared_ptr<Entity>& item, const std::shared_ptr<GemGroup>& group,
                     EntitySet& additionalGems) override;
  void InitializeSubsystem() override;
  engine::Coroutine ExecuteEffect();
  engine::Coroutine LetGemsFly();

  static int GetScoreByState(int stage) { return FlowerCubePictures::GetScoreByState(stage); }
  static const FlowerCubePictures::Picture& GetSevenByEightTemplate(int index) {
    return FlowerCubePictures::GetSevenByEightTemplate(index);
  }
  static const FlowerCubePictures::Picture& GetNineByTenTemplate(int index) {
    return FlowerCubePictures::GetNineByTenTemplate(index);
  }

  int Stage() const { return _stateCounter; }
  bool IsRunning() const { return _running; }

 private:
  // The stage's picture over the board; cells beyond the picture keep their colour.
  void PaintPicture(const FlowerCubePictures::Picture& picture);

  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  int _stateCounter = 0;
  bool _running = false;
  std::vector<int> _indices;

  LevelConfigModel* levelConfigModel = nullptr;
  InitLevel* initLevel = nullptr;
  MoveSystem* moveSystem = nullptr;
  Events* events = nullptr;
  ViewFactory* viewFactory = nullptr;
  ActiveDiamondSystem* activeDiamondSystem = nullptr;
  GAME_INJECT(BoostFeature<FlowerCubeBoost>, levelConfigModel, initLevel, moveSystem, events, viewFactory,
              activeDiamondSystem)
};

GAME_TYPE_NAME(FlowerCubeBoostFeature, "FlowerCubeBoostFeature")
