#pragma once
// The reward popup: a header, a subheader and one item per reward, laid out by the number
// of rewards. One root class for four scenes that differ in their layout and art.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "foundation/commands/command_factory.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/types/reward_list.h"

// One layout: the slots its items go under, in display order.
class ItemState final : public engine::Copyable<ItemState> {
 public:
  std::vector<engine::Ref<engine::GameObject>> items;
  void VisitReferences(engine::ReferenceVisitor& visit) override {
    for (std::size_t i = 0; i < items.size(); ++i) visit("items", items[i]);
  }
};

// The scenes' opening: once a layout is on, it brings its filled slots into view, one
// per frame.
class RewardSlotsReveal final : public engine::Copyable<RewardSlotsReveal> {
 public:
  void Update() override;
};

class RewardPopupRoot : public ModalSceneRoot {
  GAME_SCENE_ROOT(RewardPopupRoot)
 public:
  engine::Ref<engine::GameObject> _rewardItemBlueprint;
  // Entry n - 1 is the layout for n rewards.
  std::vector<engine::Ref<ItemState>> rewardStates;
  engine::Ref<engine::Label> _header;
  engine::Ref<engine::Label> _subheader;

  // Callers give at least one reward and no more than there are layouts.
  void Configure(const std::string& header, const std::string& subheader, const RewardList& rewards);
  // Refreshes the HUD (animated) first, so the new amounts appear as the popup leaves.
  void Dismiss() override;

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_rewardItemBlueprint", _rewardItemBlueprint);
    for (auto& state : rewardStates) visit("rewardStates", state);
    visit("_header", _header);
    visit("_subheader", _subheader);
  }

 private:
  CommandFactory* _commandFactory = nullptr;
  GAME_INJECT(ModalSceneRoot, _commandFactory)
};

class AdOfferRewardPopupRoot final : public RewardPopupRoot {
  GAME_SCENE_ROOT(AdOfferRewardPopupRoot)
};
class SalesRewardPopupRoot final : public RewardPopupRoot {
  GAME_SCENE_ROOT(SalesRewardPopupRoot)
};
class JackpotRewardPopupRoot final : public RewardPopupRoot {
  GAME_SCENE_ROOT(JackpotRewardPopupRoot)
};

GAME_TYPE_NAME(ItemState, "ItemState")
GAME_TYPE_NAME(RewardSlotsReveal, "RewardSlotsReveal")
GAME_TYPE_NAME(RewardPopupRoot, "RewardPopupRoot")
GAME_TYPE_NAME(AdOfferRewardPopupRoot, "AdOfferRewardPopupRoot")
GAME_TYPE_NAME(SalesRewardPopupRoot, "SalesRewardPopupRoot")
GAME_TYPE_NAME(JackpotRewardPopupRoot, "JackpotRewardPopupRoot")
