/*
 * Keeps the current level's objectives, the round's progress list, the dropdown's options and the
 * rows on screen in step. The list's Awake has to run before its Init, because it collects the
 * offered objectives that Init sorts into options. Init then builds a row for each objective of
 * the level, and building a row takes the matching option out of the dropdown; deleting a row
 * offers it again. A row holds two objectives, one in the level data and its twin in the round,
 * and writes target edits to both.
 */
#include "puzzle_engine/editor/level_editor_objectives_list_view.h"

#include <algorithm>

#include "engine/runtime/int_parse.h"
#include "puzzle_engine/editor/inject_self.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/level.h"

namespace {

// Carries over the goal only; progress such as currentAmountVisual stays as a new Objective has
// it.
std::shared_ptr<Objective> CopyGoal(const Objective& o) {
  auto copy = std::make_shared<Objective>();
  copy->type = o.type;
  copy->targetAmount = o.targetAmount;
  copy->autoAmount = o.autoAmount;
  copy->color = o.color;
  return copy;
}

// The colour number is compared as text, so for one type colour 10 sorts before colour 2.
std::string SortKey(const Objective& o) { return o.type + std::to_string(static_cast<int>(o.color)); }

}  // namespace

// ---- one row ------------------------------------------------------------------------------

void LevelEditorObjectiveView::Awake() {
  InjectSelf(*this);
  if (!inputField) return;
  endEdit_ = inputField->onEndEdit.AddListener([this](const std::string& text) { UpdateObjective(text); });
  InputMode::RegisterInputField(*inputField);
}

// The level objective must not be null, while the progress twin may be: the methods that use it
// check first.
void LevelEditorObjectiveView::Init(std::shared_ptr<Objective> level, std::shared_ptr<Objective> progress) {
  levelObjective = std::move(level);
  roundObjective = std::move(progress);
  if (objectiveName) objectiveName->text = levelObjective->ToString();
  if (inputField) inputField->SetTextWithoutNotify(std::to_string(levelObjective->targetAmount));
  gameObject().SetActive(true);
  ShowMode();
  if (autoButton) autoClick_ = autoButton->onClick.AddListener([this] { SwitchAutoAmount(); });
}

void LevelEditorObjectiveView::ShowMode() {
  if (inputField) inputField->gameObject().SetActive(!levelObjective->autoAmount);
  if (autoButton) autoButton->gameObject().SetActive(levelObjective->autoAmount);
}

// Text that is not an integer leaves both targets as they were. Typing -1 first stores -1 in both,
// then the switch turns the automatic amount on, has the level editor update the target and hides
// the field.
void LevelEditorObjectiveView::UpdateObjective(const std::string& text) {
  const auto value = engine::ParseInt32OrNone(text);
  if (!value || !levelObjective) return;
  levelObjective->targetAmount = *value;
  if (roundObjective) roundObjective->targetAmount = *value;
  if (*value == -1) SwitchAutoAmount();
}

void LevelEditorObjectiveView::SwitchAutoAmount() {
  if (!levelObjective) return;
  levelObjective->autoAmount = !levelObjective->autoAmount;
  if (levelObjective->autoAmount) {
    if (levelEditor) levelEditor->UpdateObjectiveTargetAmount(levelObjective);
  } else if (inputField) {
    inputField->SetTextWithoutNotify(std::to_string(levelObjective->targetAmount));
  }
  // Comes after the level's target is updated, so that the round receives the new amount and not
  // the old one.
  if (roundObjective) roundObjective->targetAmount = levelObjective->targetAmount;
  ShowMode();
}

void LevelEditorObjectiveView::FixedUpdate() {
  if (!roundObjective || !levelObjective) return;
  if (currentAmount)
    currentAmount->text = std::to_string(std::max(roundObjective->targetAmount - roundObjective->currentAmountVisual, 0));
  // Set without notifying, so showing the round's lower target does not count as an edit of the
  // level.
  if (inputField && roundObjective->targetAmount < levelObjective->targetAmount)
    inputField->SetTextWithoutNotify(std::to_string(roundObjective->targetAmount));
}

// ---- the list -----------------------------------------------------------------------------

void LevelEditorObjectivesListView::Awake() {
  InjectSelf(*this);
  if (addButton) addClick_ = addButton->onClick.AddListener([this] { AddObjectiveFromDropdown(); });
  if (blueprint) blueprint->gameObject().SetActive(false);
  if (events) events->LevelEditorInitPossibleObjectives(possibleObjectives);
}

void LevelEditorObjectivesListView::SetDropdownOptions() {
  if (!possibleObjectivesDropdown) return;
  auto& dropdown = *possibleObjectivesDropdown;
  dropdown.options.clear();
  for (const auto& option : options) dropdown.options.push_back({option.text(), nullptr});
  // Keeps the selection inside the shortened list: value 4 with three options left becomes 2, and
  // an empty list gives 0.
  dropdown.SetValueWithoutNotify(std::min(dropdown.value(), std::max(static_cast<int>(options.size()) - 1, 0)));
  dropdown.RefreshShownValue();
}

void LevelEditorObjectivesListView::Init() {
  auto sorted = possibleObjectives;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return SortKey(*a) < SortKey(*b); });
  options.clear();
  for (const auto& o : sorted) options.push_back({o});
  SetDropdownOptions();

  if (objectivesPanel) {
    // The loop ends only when childCount reaches zero, so each child has to leave the panel at
    // once; a deferred destroy would keep it spinning.
    auto& panel = objectivesPanel->transform();
    while (panel.childCount() > 0) engine::Object::DestroyImmediate(&panel.GetChild(panel.childCount() - 1).gameObject());
  }
  objectiveViews.clear();
  rowClicks_.clear();
  if (!round || !round->currentLevel) return;
  const auto& objectives = round->currentLevel->objectives;
  // Level objective and progress are paired by index; a level objective beyond the end of the
  // progress list gets a row without a twin.
  for (std::size_t i = 0; i < objectives.size(); ++i)
    AddObjectiveView(objectives[i], i < round->objectiveProgress.size() ? round->objectiveProgress[i] : nullptr);
}

void LevelEditorObjectivesListView::AddObjectiveView(const std::shared_ptr<Objective>& level,
                                                     const std::shared_ptr<Objective>& progress) {
  if (!blueprint || !objectivesPanel) return;
  auto copy = engine::Instantiate(blueprint->gameObject(), blueprint->gameObject().transform().parent());
  copy->transform().SetParent(&objectivesPanel->transform(), false);
  auto row = copy->GetComponent<LevelEditorObjectiveView>();
  row->Init(level, progress);
  // The click handler holds a plain pointer that does not keep the row alive. Its subscription
  // stays in rowClicks_ until the next Init.
  LevelEditorObjectiveView* raw = row.Get();
  if (row->deleteButton)
    rowClicks_.push_back(row->deleteButton->onClick.AddListener([this, raw] { DeleteObjectiveFromLevel(*raw); }));
  objectiveViews.push_back(row);

  // Options are matched by their displayed text, and one match at most is removed.
  const std::string text = level->ToString();
  auto found = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.text() == text; });
  if (found != options.end()) {
    options.erase(found);
    SetDropdownOptions();
  }
}

void LevelEditorObjectivesListView::AddObjectiveFromDropdown() {
  if (!possibleObjectivesDropdown || options.empty() || !round || !round->currentLevel) return;
  const int value = std::clamp(possibleObjectivesDropdown->value(), 0, static_cast<int>(options.size()) - 1);
  const auto chosen = options[value].objective;
  // Two separate copies, so that edits to the level or the round never reach the offered
  // objective.
  auto level = CopyGoal(*chosen);
  auto progress = CopyGoal(*chosen);
  round->currentLevel->objectives.push_back(level);
  round->objectiveProgress.push_back(progress);
  if (levelEditor) {
    // Both targets are updated before the row is made, because the row writes the amount into its
    // field when it is initialised.
    levelEditor->UpdateObjectiveTargetAmount(level);
    levelEditor->UpdateObjectiveTargetAmount(progress);
  }
  AddObjectiveView(level, progress);
}

void LevelEditorObjectivesListView::DeleteObjectiveFromLevel(LevelEditorObjectiveView& row) {
  // Holds its own reference, since the objective is still needed after the row is destroyed.
  const auto removed = row.levelObjective;
  if (round && round->currentLevel && removed) {
    // Rebuilds the list without anything equal to the removed objective, and also folds
    // duplicates: deleting red from red, blue, blue leaves a single blue.
    std::vector<std::shared_ptr<Objective>> kept;
    for (const auto& o : round->currentLevel->objectives) {
      if (o->Equals(*removed)) continue;
      if (std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k->Equals(*o); })) continue;
      kept.push_back(o);
    }
    round->currentLevel->objectives = kept;
  }
  if (round && row.roundObjective) {
    auto& progress = round->objectiveProgress;
    auto found = std::find_if(progress.begin(), progress.end(), [&](const auto& o) { return o->Equals(*row.roundObjective); });
    if (found != progress.end()) progress.erase(found);
  }
  std::erase_if(objectiveViews, [&](const auto& v) { return v.Get() == &row; });
  engine::Object::Destroy(&row.gameObject());
  if (!removed) return;
  // Offers the original objective again, not the level's edited copy. It goes to the end of the
  // dropdown and returns to sorted order at the next Init.
  auto offered = std::find_if(possibleObjectives.begin(), possibleObjectives.end(),
                              [&](const auto& o) { return o->Equals(*removed); });
  if (offered != possibleObjectives.end()) {
    options.push_back({*offered});
    SetDropdownOptions();
  }
}

// Looks for the very same round object, not an equal one; with no such row the result is a default
// vector.
engine::Vector3 LevelEditorObjectivesListView::GetPositionOfObjectiveView(const std::shared_ptr<Objective>& objective) {
  for (const auto& row : objectiveViews)
    if (row && row->roundObjective == objective) return row->transform().position();
  return {};
}

engine::Ref<engine::GameObject> LevelEditorObjectivesListView::ObjectivesContainer() {
  return engine::Ref<engine::GameObject>(&gameObject());
}
