#pragma once
// The in-round debug overlay a developer round scene may carry: lists the spawned boosts
// and the current gem groups every frame, and offers test actions for buttons. It keeps a
// stand-alone group of four purple gems (not in the pool) to raise boost events with.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/label.h"
#include "puzzle_engine/board/entity.h"
#include "puzzle_engine/events/boost_features.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/events/gem_group_features.h"
#include "puzzle_engine/kernel/view.h"
#include "round/gems/gem_system.h"
#include "round/specials/boosts/boost_system.h"
#include "round/support/gem_group.h"

class DebugUI : public engine::Copyable<DebugUI, View> {
 public:
  static constexpr int TestGroupSize = 4;

  std::vector<engine::Ref<engine::GameObject>> _testBoostGroup;  // nodes carrying entity views
  engine::Ref<engine::Label> _spawnedBoostList, _gemGroupList;

  void Start() override;
  void Update() override;

  // The texts the two lists show now.
  std::string SpawnedBoostsText() const;
  std::string GemGroupsText() const;

  void FixMe();
  void IncreaseTime();
  void SpawnBoost();
  void SpawnTimeBonusBoost();
  void RemoveBoost();

  const std::shared_ptr<Entity>& BoostEntity() const { return _boostEntity; }
  const std::shared_ptr<GemGroup>& BoostGemGroup() const { return _boostGemGroup; }

  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  std::shared_ptr<Entity> _boostEntity;
  std::shared_ptr<GemGroup> _boostGemGroup;

  NoGroupResolver* _noMatchResolver = nullptr;
  TimeBasedObjectiveSystem* _timeBasedObjectiveSystem = nullptr;
  Events* _events = nullptr;
  BoostSystem* _boostSystem = nullptr;
  GemSystem* _gemSystem = nullptr;
  BoostHandler* _boostHandler = nullptr;
  GAME_INJECT(View, _noMatchResolver, _timeBasedObjectiveSystem, _events, _boostSystem, _gemSystem, _boostHandler)
};

GAME_TYPE_NAME(DebugUI, "DebugUI")
