#pragma once
// Draws the spawned boosts: the icon on the group's first gem (with the appearance pop for
// kinds introduced by it), a highlight on every gem; follows groups that change, clears
// groups that break, fades out boosts that are disabled.
#include <memory>
#include <string>

#include "engine/runtime/type_name.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_group_controller.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_system.h"

class GemHighlightEffectView;
class BoostIconSpriteView;

class BoostSpawnGemGroupHighlightEffectFeature : public BoostSpawnGemGroupHighlightEffect {
 public:
  static constexpr const char* SpawnEffectBlueprint = "BoostSpawnEffect";

  void OnBoostSpawned(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override;
  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>& previous, const std::shared_ptr<GemGroup>& current) override;
  void OnRemoveSpawnedBoost(const std::shared_ptr<Boost>& boost, const std::shared_ptr<GemGroup>& group) override;
  void OnDisableSpawnedBoost(const std::string& gemGroupId) override;

  // ArgumentNullException "No entity defined." for no gem; nothing for a gem without a view.
  GemHighlightEffectView* SpawnGemHighlight(const std::shared_ptr<Entity>& gem, const std::string& key);
  static GemHighlightEffectView* HighlightOf(const Entity& gem);
  static BoostIconSpriteView* IconOf(const Entity& gem);

 private:
  void IconStep(const Boost& boost, const std::shared_ptr<Entity>& gem, bool instant);
  void HighlightStep(const std::shared_ptr<Entity>& gem, const std::string& key, bool instant);

  GemSystem* gemSystem = nullptr;
  BoardView* boardView = nullptr;
  BoostSystem* boostSystem = nullptr;
  GemGroupController* gemGroupController = nullptr;
  GAME_INJECT(BoostSpawnGemGroupHighlightEffect, gemSystem, boardView, boostSystem, gemGroupController)
};

GAME_TYPE_NAME(BoostSpawnGemGroupHighlightEffectFeature, "BoostSpawnGemGroupHighlightEffectFeature")
