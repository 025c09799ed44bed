#pragma once
// The idle hint: after 3 s of game time without a valid tap, group change, settling or
// diamond spawn, every gem of one random valid group pulses, until the next of those.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "engine/runtime/type_name.h"
#include "puzzle_engine/assets/asset_proxy.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_system.h"

class ShowAvailableGemSetView : public engine::Copyable<ShowAvailableGemSetView> {
 public:
  void Awake() override { _spriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true); }
  // Fade out while growing to 1.5 over 0.75 s, back in while shrinking to 0.75 over 0.05 s, forever.
  void Start() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::SequenceHandle _sequence;
};

class ShowAvailableGemSetEffectFeature : public ShowAvailableGemSetEffect {
 public:
  static constexpr float HintTimerInterval = 3.0f;

  void OnAlteredGemGroup(const std::shared_ptr<GemGroup>&, const std::shared_ptr<GemGroup>&) override { ResetHints(); }
  void OnRemovedGemGroup(const std::shared_ptr<GemGroup>&) override { ResetHints(); }
  void OnProcessGemGroupList(const std::vector<std::shared_ptr<GemGroup>>& listGroups) override;
  void OnGameHasFinished() override;
  void OnEntitiesSettled() override { ResetHints(); }
  void OnDiamondSpawned(DiamondTypes, const std::shared_ptr<Entity>&) override { ResetHints(); }
  void OnProcessValidGemGroup(const std::shared_ptr<Entity>&, const std::shared_ptr<GemGroup>&,
                              const EntitySet&) override {
    ResetHints();
  }
  // Removes the shown hint and restarts the idle clock.
  void ResetHints();

  bool IsHintAvailable() const { return _isHintAvailable; }
  std::size_t ShownViews() const { return _gemHighlightList.size(); }

 private:
  float _currentTimeInterval = 0.f;
  bool _isHintAvailable = false;
  bool _gameHasFinished = false;
  std::map<std::int32_t, engine::Ref<engine::GameObject>> _gemHighlightList;
  std::shared_ptr<AssetProxy<engine::GameObject>> _gemHightlighterBlueprint;
  bool _noBlueprint = false;

  Round* _round = nullptr;
  GemSystem* _gemSystem = nullptr;
  BoardView* _boardView = nullptr;
  GAME_INJECT(ShowAvailableGemSetEffect, _round, _gemSystem, _boardView)
};

GAME_TYPE_NAME(ShowAvailableGemSetView, "ShowAvailableGemSetView")
GAME_TYPE_NAME(ShowAvailableGemSetEffectFeature, "ShowAvailableGemSetEffectFeature")
