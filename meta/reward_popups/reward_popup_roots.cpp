/*
 * Fills a popup's layout and then reveals it. Configure puts one copy of the blueprint into a slot
 * for each reward, hides the slot and switches the layout on; from then on Update turns on one
 * hidden, filled slot per call until none is left.
 */
#include "meta/reward_popups/reward_popup_roots.h"

#include "meta/reward_popups/reward_item_controller.h"
#include "shell/hud/hud_commands.h"

namespace {
void ShowLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->gameObject().SetActive(!text.empty());
}
}  // namespace

void RewardSlotsReveal::Update() {
  auto* state = gameObject().GetComponent<ItemState>().Get();
  if (!state) return;
  for (auto& slot : state->items) {
    // Slots without a child got no item, so they stay as they are.
    if (!slot || slot->activeSelf() || slot->transform().childCount() == 0) continue;
    slot->SetActive(true);
    return;
  }
}

void RewardPopupRoot::Configure(const std::string& header, const std::string& subheader, const RewardList& rewards) {
  ShowLabel(_header, header);
  ShowLabel(_subheader, subheader);
  // The labels are already set at this point. The empty check also keeps size() - 1 below from
  // wrapping round.
  if (rewards.empty() || rewards.size() > rewardStates.size()) return;
  const auto& layout = rewardStates[rewards.size() - 1];
  if (!layout || !_rewardItemBlueprint) return;
  for (std::size_t i = 0; i < rewards.size() && i < layout->items.size(); ++i) {
    auto& slot = layout->items[i];
    if (!slot) continue;
    auto item = engine::Instantiate(*_rewardItemBlueprint, &slot->transform());
    item->SetActive(true);
    if (auto controller = item->GetComponent<RewardItemController>())
      controller->Configure(rewards[i].first, rewards[i].second);
    slot->SetActive(false);
  }
  layout->gameObject().SetActive(true);
}

void RewardPopupRoot::Dismiss() {
  if (_commandFactory) _commandFactory->Get<UpdateMainMenuHudCommand>()->Execute(true);
  ModalSceneRoot::Dismiss();
}
