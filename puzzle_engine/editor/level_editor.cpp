/*
 * Builds the settings panel from the dynamic feature groups and recounts automatic objective
 * targets from the board. The operations first call Resolve, so services can be set beforehand or
 * come from the injector. Events handlers extend the panel and may take over a count.
 */
#include "puzzle_engine/editor/level_editor.h"

#include <algorithm>

#include "puzzle_engine/board/grid.h"
#include "puzzle_engine/clock/round.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/events/events.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

void LevelEditor::Resolve() {
  if (!events) events = Injector::Get<Events>();
  if (!round) round = Injector::Get<Round>();
  if (!grid) grid = Injector::Get<Grid>();
  if (!additionalConfigView) additionalConfigView = Injector::Get<LevelEditorAdditionalConfigView>();
}

void LevelEditor::InitAdditionalConfigViews() {
  Resolve();
  if (!additionalConfigView) return;
  // Emptied first, so a second call rebuilds the panel instead of adding duplicates.
  additionalConfigView->Clear();
  if (events->features)
    for (const DynamicFeatureGroup& feature : events->features->dynamicFeatures) {
      auto group = additionalConfigView->CreateVerticalGroup(nullptr, feature.name, false);
      auto dropdown = additionalConfigView->CreateDropdown(&group->gameObject(), feature.options);
      // Shown silently and before the listener exists, so filling the dropdown does not write the
      // value back through setValue.
      if (feature.getValue) dropdown->SetValueWithoutNotify(feature.getValue());
      if (feature.setValue) dropdown->onValueChanged.AddPersistentListener(feature.setValue);
      events->LevelEditorExtendAdditionalConfigView(additionalConfigView, group.Get());
    }
  events->LevelEditorInitAdditionalConfigViews(additionalConfigView);
}

void LevelEditor::UpdateAutoAmountObjectives() {
  Resolve();
  if (!round || !round->currentLevel) return;
  const auto& objectives = round->currentLevel->objectives;
  for (std::size_t i = 0; i < objectives.size(); ++i) {
    UpdateObjectiveTargetAmount(objectives[i]);
    // Paired by index; the check covers a progress list shorter than the level's objectives.
    if (i < round->objectiveProgress.size()) UpdateObjectiveTargetAmount(round->objectiveProgress[i]);
  }
}

void LevelEditor::UpdateObjectiveTargetAmount(const std::shared_ptr<Objective>& objective) {
  Resolve();
  if (!objective || !objective->autoAmount) return;
  // A true answer ends the count, so the target stays as the handler left it.
  if (events->LevelEditorUpdateAutoAmountObjective(objective)) return;
  std::int32_t amount = 0;
  for (Layer layer : {Layer::Field, Layer::Item, Layer::Cover, Layer::Flying})
    for (std::int32_t x = 0; x < grid->size.x; ++x)
      for (std::int32_t y = 0; y < grid->size.y; ++y) {
        const auto& e = grid->GetEntity(layer, {x, y});
        if (!e) continue;
        const std::string& type = e->objectiveType.empty() ? e->type : e->objectiveType;
        // Matches with hitpoints 3, 0 and 1 give 3 + 1 + 1 = 5.
        if (type == objective->type) amount += std::max(e->hitpoints, 1);
      }
  objective->targetAmount = amount;
}
