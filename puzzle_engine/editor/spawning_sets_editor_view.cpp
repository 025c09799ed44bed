/*
 * Edits the current level's spawning sets and its optional global constraint list. The dropdown
 * mirrors options, in which the sets come first and the constraint list, if there is one, comes
 * last. Choosing an option runs GenerateEntries, which fills pooled rows, the settings view and
 * the picker for further entries. Rows write typed values straight into the level's objects by
 * index, so each insertion or removal must keep options, the row indices and the set ids in step.
 * Init gathers the pairs of brush component and sprite that supply the pictures and the addable
 * entries.
 */
#include "puzzle_engine/editor/spawning_sets_editor_view.h"

#include <algorithm>

#include "engine/core/find_objects.h"
#include "engine/runtime/int_parse.h"
#include "puzzle_engine/editor/inject_self.h"

namespace {

std::int32_t NumberOr(const std::string& text, std::int32_t fallback) {
  return engine::ParseInt32OrNone(text).value_or(fallback);
}

// The field's parent holds its caption too: hiding it hides the whole column.
void ShowField(const engine::Ref<engine::InputField>& field, bool shown) {
  if (!field) return;
  // A field without a parent is switched itself.
  auto* parent = field->gameObject().parent();
  (parent ? *parent : field->gameObject()).SetActive(shown);
}

}  // namespace

// ---- entry rows ---------------------------------------------------------------------------

void SpawningSetEntryView::Bind() {
  // Init runs again each time a pooled row is reused, and a second round of listeners would handle
  // each edit twice. The listeners read set, constraintsOf and index when they fire, so one
  // binding serves whatever the row shows later.
  if (bound_) return;
  bound_ = true;
  auto keep = [this](engine::Subscription s) {
    subscriptions_.emplace_back();
    subscriptions_.back() = std::move(s);
  };
  if (weight) keep(weight->onValueChanged.AddListener([this](const std::string& t) { HandleWeightChanged(t); }));
  if (min) keep(min->onValueChanged.AddListener([this](const std::string& t) { HandleMinChanged(t); }));
  if (max) keep(max->onValueChanged.AddListener([this](const std::string& t) { HandleMaxChanged(t); }));
  if (removeButton)
    keep(removeButton->onClick.AddListener([this] {
      // Passes the index as it is at the click, which may be lower than at Init because
      // HandleRemoveEntry shifts it.
      if (onRemove) onRemove(index);
    }));
}

// Puts the row in set mode: set is filled and constraintsOf is null, which is how the min and max
// handlers tell where to write. The index must be valid in the set's entries.
void SpawningSetEntryView::Init(std::shared_ptr<SpawningSet> edited, std::int32_t entryIndex,
                                std::shared_ptr<const engine::Sprite> sprite) {
  Bind();
  set = std::move(edited);
  constraintsOf = nullptr;
  index = entryIndex;
  if (image) image->sprite = std::move(sprite);
  ShowField(weight, true);
  const auto& entry = set->entries[index];
  // Filling the fields without notification keeps the value handlers from writing back what was
  // just read.
  if (weight) weight->SetTextWithoutNotify(std::to_string(entry.weight));
  if (min) min->SetTextWithoutNotify(std::to_string(entry.min));
  if (max) max->SetTextWithoutNotify(std::to_string(entry.max));
  gameObject().SetActive(true);
}

// Puts the row in constraint mode. The level must hold a constraint list with this index; the
// weight column is hidden because constraints have no weight here.
void SpawningSetEntryView::Init(std::shared_ptr<Level> level, std::int32_t constraintIndex,
                                std::shared_ptr<const engine::Sprite> sprite) {
  Bind();
  set = nullptr;
  constraintsOf = std::move(level);
  index = constraintIndex;
  if (image) image->sprite = std::move(sprite);
  ShowField(weight, false);
  const auto& constraint = *(*constraintsOf->globalSpawningConstraints)[index];
  if (min) min->SetTextWithoutNotify(std::to_string(constraint.min));
  if (max) max->SetTextWithoutNotify(std::to_string(constraint.max));
  gameObject().SetActive(true);
}

// Writes one member of the entry, picked by a member pointer so that weight, min and max share the
// range check. Text that is no integer stores 0: typing -1 passes through a lone minus, which
// gives 0 first and -1 with the next key.
void SpawningSetEntryView::SetEntryValue(const std::string& text, std::int32_t SpawningSet::Entry::*value) {
  if (!set || index < 0 || index >= static_cast<std::int32_t>(set->entries.size())) return;
  SpawningSet::Entry entry = set->entries[index];
  entry.*value = NumberOr(text, 0);
  set->entries[index] = entry;
}

// Unlike a set entry, a constraint keeps its old number while the text is no integer.
void SpawningSetEntryView::SetConstraintValue(const std::string& text, std::int32_t SpawningConstraints::*value) {
  if (!constraintsOf || !constraintsOf->globalSpawningConstraints) return;
  auto& list = *constraintsOf->globalSpawningConstraints;
  if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return;
  if (const auto number = engine::ParseInt32OrNone(text)) (*list[index]).*value = *number;
}

void SpawningSetEntryView::HandleWeightChanged(const std::string& text) { SetEntryValue(text, &SpawningSet::Entry::weight); }

void SpawningSetEntryView::HandleMinChanged(const std::string& text) {
  if (set) SetEntryValue(text, &SpawningSet::Entry::min);
  else SetConstraintValue(text, &SpawningConstraints::min);
}

void SpawningSetEntryView::HandleMaxChanged(const std::string& text) {
  if (set) SetEntryValue(text, &SpawningSet::Entry::max);
  else SetConstraintValue(text, &SpawningConstraints::max);
}

// ---- set settings -------------------------------------------------------------------------

void SpawningSetConfigView::Bind() {
  if (bound_) return;
  bound_ = true;
  if (minMoves)
    subscriptions_.push_back(minMoves->onValueChanged.AddListener([this](const std::string& t) {
      if (set) set->minMoves = NumberOr(t, 0);
    }));
  if (minMoveCreationDistance)
    subscriptions_.push_back(minMoveCreationDistance->onValueChanged.AddListener([this](const std::string& t) {
      if (set) set->minMoveCreationDistance = NumberOr(t, 0);
    }));
}

// A null set, as passed for the constraint option, hides the settings.
void SpawningSetConfigView::Init(std::shared_ptr<SpawningSet> edited) {
  Bind();
  set = std::move(edited);
  if (set) {
    if (minMoves) minMoves->SetTextWithoutNotify(std::to_string(set->minMoves));
    if (minMoveCreationDistance) minMoveCreationDistance->SetTextWithoutNotify(std::to_string(set->minMoveCreationDistance));
  }
  gameObject().SetActive(set != nullptr);
}

// ---- options --------------------------------------------------------------------------------

std::size_t SpawningSetsEditorView::SpawningOptionData::AmountOfEntries() const {
  if (set) return set->entries.size();
  return globalConstraints && globalConstraints->globalSpawningConstraints
             ? globalConstraints->globalSpawningConstraints->size()
             : 0;
}

std::vector<std::string> SpawningSetsEditorView::SpawningOptionData::AlreadyUsedDefinitions() const {
  std::vector<std::string> used;
  if (set) {
    // Joined in this way to be compared with DefinitionPlusConfiguration in UpdateAddEntryPanel.
    for (const auto& e : set->entries) used.push_back(e.definition + e.configuration);
  } else if (globalConstraints && globalConstraints->globalSpawningConstraints) {
    for (const auto& c : *globalConstraints->globalSpawningConstraints) used.push_back(c->definition);
  }
  return used;
}

// ---- the panel ------------------------------------------------------------------------------

void SpawningSetsEditorView::Awake() { InjectSelf(*this); }

// Runs its body once, however often UpdateDropdown calls it. The brush groups must be filled
// before the first call, because the sprite pairs are gathered here and not refreshed later.
void SpawningSetsEditorView::Init() {
  if (initialised) return;
  if (!events) InjectSelf(*this);
  if (!brushes) brushes = engine::FindObjectOfType<Brushes>();
  if (!brushGroupPanel) brushGroupPanel = engine::FindObjectOfType<BrushGroupPanel>();
  if (!alertView) alertView = engine::FindObjectOfType<AlertView>(true);
  brushSpritePairs.clear();
  if (brushes)
    for (const auto& group : brushes->brushGroups)
      for (const auto& brush : group->brushes) {
        // A brush counts through its first spawnable component; brushes without one can be neither
        // offered nor pictured in a row.
        auto spawnable = std::find_if(brush->brushComponents.begin(), brush->brushComponents.end(),
                                      [](const auto& c) { return c && c->spawnable; });
        if (spawnable == brush->brushComponents.end()) continue;
        if (auto component = std::dynamic_pointer_cast<BrushComponent>(*spawnable))
          brushSpritePairs.emplace_back(component, brush->sprite);
      }
  auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (button) subscriptions_.push_back(button->onClick.AddListener(std::move(action)));
  };
  bind(addButton, [this] { HandleAdd(); });
  bind(removeButton, [this] { HandleRemove(); });
  bind(duplicateSpawningSetButton, [this] { DuplicateSpawningSet(); });
  bind(addGlobalConstraintsButton, [this] { AddGlobalConstraints(); });
  bind(addClickAwayBackgroundButton, [this] { ShowAddSpecificButtons(false); });
  bind(previousEntry, [this] { MoveEntryDelta(-1); });
  bind(nextEntry, [this] { MoveEntryDelta(1); });
  bind(addEntry, [this] { HandleAddEntry(); });
  if (dropdown) subscriptions_.push_back(dropdown->onValueChanged.AddListener([this](int v) { HandleDropdownChanged(v); }));
  // The template stays hidden and serves just for copying; a copy is switched on by its own Init.
  if (entryViewTemplate) entryViewTemplate->gameObject().SetActive(false);
  initialised = true;
}

// Null without a dropdown, without options or with a value out of range. The pointer leads into
// options, so it must not be used after options is changed.
const SpawningSetsEditorView::SpawningOptionData* SpawningSetsEditorView::Selected() const {
  if (!dropdown || options.empty()) return nullptr;
  const int value = dropdown->value();
  return value >= 0 && value < static_cast<int>(options.size()) ? &options[value] : nullptr;
}

void SpawningSetsEditorView::SetDropdownOptions() {
  if (!dropdown) return;
  dropdown->options.clear();
  for (const auto& o : options) dropdown->options.push_back({o.text(), nullptr});
}

// Rebuilds everything from the current level; needed after another level is loaded, since the
// options hold pointers to the old one's objects.
void SpawningSetsEditorView::UpdateDropdown() {
  Init();
  options.clear();
  const auto level = CurrentLevel();
  if (level) {
    // Sorts the level's own list, so the order by id is also the order that gets saved.
    std::stable_sort(level->spawningSets.begin(), level->spawningSets.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& set : level->spawningSets) options.push_back({set, nullptr});
    if (level->globalSpawningConstraints) options.push_back({nullptr, level});
  }
  SetDropdownOptions();
  if (!options.empty()) ChangeDropdown(0);
  else GenerateEntries(nullptr);  // no rows of the previous level stay on show
}

void SpawningSetsEditorView::HandleDropdownChanged(std::int32_t value) {
  GenerateEntries(value >= 0 && value < static_cast<std::int32_t>(options.size()) ? &options[value] : nullptr);
}

// Shows the given option even if its number is already selected. Setting a different value reaches
// GenerateEntries through the dropdown's listener; with an equal value, as when the options behind
// it were rebuilt, the caption and rows are refreshed directly.
void SpawningSetsEditorView::ChangeDropdown(std::int32_t value) {
  if (!dropdown) return;
  if (value != dropdown->value()) {
    dropdown->SetValue(value);
  } else {
    dropdown->RefreshShownValue();
    GenerateEntries(Selected());
  }
}

void SpawningSetsEditorView::InitEntryView(std::int32_t index) {
  const SpawningOptionData* option = Selected();
  if (!option) return;
  // The pool grows on demand and does not shrink: going from 5 entries to 3 leaves two hidden
  // rows, which a later option uses again.
  while (static_cast<std::int32_t>(entryViews.size()) <= index) {
    if (!entryViewTemplate || !entriesContainer) return;
    auto copy = engine::Instantiate(entryViewTemplate->gameObject(), &entriesContainer->transform());
    entryViews.push_back(copy->GetComponent<SpawningSetEntryView>());
  }
  auto& row = entryViews[index];
  if (option->set) {
    const auto& entry = option->set->entries[index];
    row->Init(option->set, index, GetSprite(entry.definition, entry.configuration));
  } else {
    const auto& constraint = (*option->globalConstraints->globalSpawningConstraints)[index];
    row->Init(option->globalConstraints, index, GetSprite(constraint->definition, constraint->configuration));
  }
  // Set after Init because HideSurplusRows clears it on rows that are put away.
  row->onRemove = [this](std::int32_t i) { HandleRemoveEntry(i); };
}

void SpawningSetsEditorView::HideSurplusRows(std::size_t used) {
  for (std::size_t i = used; i < entryViews.size(); ++i) {
    entryViews[i]->onRemove = nullptr;
    entryViews[i]->gameObject().SetActive(false);
  }
}

void SpawningSetsEditorView::GenerateEntries(const SpawningOptionData* option) {
  if (!option) {
    HideSurplusRows(0);
    if (addEntryPanel) addEntryPanel->SetActive(false);
    return;
  }
  // The count is taken once; filling the rows does not change the entries.
  const std::size_t count = option->AmountOfEntries();
  for (std::size_t i = 0; i < count; ++i) InitEntryView(static_cast<std::int32_t>(i));
  HideSurplusRows(count);
  UpdateAddEntryPanel(option->AlreadyUsedDefinitions());
  if (configView) configView->Init(option->set);
}

void SpawningSetsEditorView::UpdateAddEntryPanel(const std::vector<std::string>& usedTexts) {
  if (addEntryPanel) {
    addEntryPanel->SetActive(true);
    // Rows copied later are appended to their container, so the panel is moved to the end again to
    // stay below them when it shares that parent.
    addEntryPanel->transform().SetAsLastSibling();
  }
  // The choice is remembered by sprite, because positions shift when the list is filtered anew.
  // With A, B, C on offer and C chosen, using up A moves C from 2 to 1 and it stays selected. If
  // the chosen one is gone, the first is taken.
  SpritePtr remembered;
  if (!availablePairs.empty())
    remembered = availablePairs[std::clamp(availablePairsIndex, 0, static_cast<std::int32_t>(availablePairs.size()) - 1)].second;
  availablePairs.clear();
  for (const auto& pair : brushSpritePairs)
    if (std::find(usedTexts.begin(), usedTexts.end(), pair.first->DefinitionPlusConfiguration()) == usedTexts.end())
      availablePairs.push_back(pair);
  if (availablePairs.empty()) {
    availablePairsIndex = 0;
    if (addEntryPanel) addEntryPanel->SetActive(false);
    return;
  }
  auto found = std::find_if(availablePairs.begin(), availablePairs.end(),
                            [&](const Pair& p) { return p.second == remembered; });
  availablePairsIndex = found == availablePairs.end() ? 0 : static_cast<std::int32_t>(found - availablePairs.begin());
  if (entryImage) entryImage->sprite = availablePairs[availablePairsIndex].second;
}

// Steps through the available pairs and wraps at both ends: with 4 pairs, -1 from 0 gives 3 and +1
// from 3 gives 0.
void SpawningSetsEditorView::MoveEntryDelta(std::int32_t delta) {
  if (availablePairs.empty()) return;
  const auto count = static_cast<std::int32_t>(availablePairs.size());
  availablePairsIndex += delta;
  if (availablePairsIndex < 0) availablePairsIndex = count - 1;
  else if (availablePairsIndex >= count) availablePairsIndex = 0;
  if (entryImage) entryImage->sprite = availablePairs[availablePairsIndex].second;
}

void SpawningSetsEditorView::HandleAddEntry() {
  const SpawningOptionData* option = Selected();
  if (!option || !entryImage) return;
  // The shown picture decides what is added, so entryImage must always be set together with
  // availablePairsIndex.
  auto pair = std::find_if(availablePairs.begin(), availablePairs.end(),
                           [&](const Pair& p) { return p.second == entryImage->sprite; });
  if (pair == availablePairs.end()) return;
  const auto& component = *pair->first;
  std::int32_t index = 0;
  if (option->set) {
    SpawningSet::Entry entry;
    entry.definition = component.definition;
    entry.configuration = component.configuration;
    entry.weight = 1;
    entry.min = 0;
    entry.max = -1;
    option->set->entries.push_back(entry);
    index = static_cast<std::int32_t>(option->set->entries.size()) - 1;
  } else {
    auto constraint = std::make_shared<SpawningConstraints>();
    constraint->definition = component.definition;
    constraint->configuration = component.configuration;
    constraint->min = 0;
    constraint->max = -1;
    auto& list = *option->globalConstraints->globalSpawningConstraints;
    list.push_back(constraint);
    index = static_cast<std::int32_t>(list.size()) - 1;
  }
  // Just the new row is filled; the others keep their indices because the entry was appended.
  InitEntryView(index);
  UpdateAddEntryPanel(option->AlreadyUsedDefinitions());
}

// Removes the entry and moves its row to the end of the pool instead of filling all rows again.
// Removing 1 from rows 0, 1, 2 orders them 0, 2, 1; the count is now 2, so the loop lowers the
// index of the second row from 2 to 1, and the removed row lies beyond the count and is hidden.
void SpawningSetsEditorView::HandleRemoveEntry(std::int32_t index) {
  const SpawningOptionData* option = Selected();
  if (!option || index < 0 || index >= static_cast<std::int32_t>(option->AmountOfEntries())) return;
  if (option->set) option->set->entries.erase(option->set->entries.begin() + index);
  else {
    auto& list = *option->globalConstraints->globalSpawningConstraints;
    list.erase(list.begin() + index);
  }
  const std::size_t count = option->AmountOfEntries();
  if (index < static_cast<std::int32_t>(entryViews.size())) {
    auto row = entryViews[index];
    entryViews.erase(entryViews.begin() + index);
    entryViews.push_back(row);
    row->transform().SetAsLastSibling();
    for (std::size_t i = index; i < count && i < entryViews.size(); ++i) --entryViews[i]->index;
  }
  HideSurplusRows(count);
  UpdateAddEntryPanel(option->AlreadyUsedDefinitions());
}

void SpawningSetsEditorView::ShowAddSpecificButtons(bool shown) {
  for (const auto* button : {&addGlobalConstraintsButton, &duplicateSpawningSetButton, &addClickAwayBackgroundButton})
    if (*button) (*button)->gameObject().SetActive(shown);
}

// With a constraint list present, a further set is all that can be added, so the copy is made at
// once. Otherwise the two choices appear, with a background that closes them when clicked.
void SpawningSetsEditorView::HandleAdd() {
  const auto level = CurrentLevel();
  if (level && level->globalSpawningConstraints) DuplicateSpawningSet();
  else ShowAddSpecificButtons(true);
}

void SpawningSetsEditorView::AddGlobalConstraints() {
  ShowAddSpecificButtons(false);
  const auto level = CurrentLevel();
  if (!level) return;
  // An empty list differs from none: its presence is what makes UpdateDropdown offer the
  // constraint option.
  level->globalSpawningConstraints = ConstraintList{};
  if (!options.empty() && !options.back().set) options.pop_back();  // one constraint list at most
  options.push_back({nullptr, level});
  SetDropdownOptions();
  ChangeDropdown(static_cast<std::int32_t>(options.size()) - 1);
}

void SpawningSetsEditorView::DuplicateSpawningSet() {
  ShowAddSpecificButtons(false);
  const SpawningOptionData* option = Selected();
  const auto level = CurrentLevel();
  if (!option || !option->set || !level) return;  // a set must be selected
  auto copy = std::make_shared<SpawningSet>();
  copy->entries = option->set->entries;
  copy->minMoves = option->set->minMoves;
  copy->minMoveCreationDistance = 0;
  // Ids run from 0 without gaps, so the size is the next free one: with 0, 1, 2 the copy gets 3.
  // HandleRemove closes gaps to keep this true.
  copy->id = static_cast<std::int32_t>(level->spawningSets.size());
  level->spawningSets.push_back(copy);
  // A new set goes before the constraint option. With two sets and the constraints, the size is 3
  // and the set lands at 2, pushing the constraints to 3.
  std::size_t at = options.size();
  if (!options.empty() && !options.back().set) at = options.size() - 1;
  options.insert(options.begin() + static_cast<std::ptrdiff_t>(at), SpawningOptionData{copy, nullptr});
  SetDropdownOptions();
  ChangeDropdown(static_cast<std::int32_t>(at));
  UpdateBrushGroupAndUi();
}

void SpawningSetsEditorView::HandleRemove() {
  const SpawningOptionData* option = Selected();
  const auto level = CurrentLevel();
  if (!option || !level) return;
  if (option->set) {
    const std::int32_t n = option->set->id;
    std::vector<std::shared_ptr<Entity>> fields;
    if (grid)
      for (std::int32_t x = 0; x < grid->size.x; ++x)
        for (std::int32_t y = 0; y < grid->size.y; ++y)
          if (const auto& e = grid->GetEntity(Layer::Field, {x, y})) fields.push_back(e);
    // Checked before anything is changed, so a refusal leaves the level as it was.
    for (const auto& e : fields)
      if ((e->type == "Spawner" || e->type == "FluidSpawnerReceiver") && e->spawning && e->spawning->id == n) {
        if (alertView) alertView->Show(kSetInUseAlert);
        return;
      }
    // Holds its own reference, since erasing from the level may drop another one.
    const auto removed = option->set;
    std::erase(level->spawningSets, removed);
    for (const auto& e : fields) {
      if (!e->spawning || e->spawning->id <= n) continue;
      // The id leads the configuration; what follows it (a direction) stays.
      const auto colon = e->configuration.find(':');
      const std::string rest = colon == std::string::npos ? std::string() : e->configuration.substr(colon);
      // With set 1 removed, a field using set 3 and configured as 3:x becomes 2:x; without a
      // colon, 3 becomes 2.
      e->configuration = std::to_string(e->spawning->id - 1) + rest;
      if (events) events->InitField(e);
    }
    // Closes the gap in the ids: 0, 2, 3 become 0, 1, 2.
    for (const auto& set : level->spawningSets)
      if (set->id > n) --set->id;
    UpdateBrushGroupAndUi();
  } else {
    level->globalSpawningConstraints.reset();
  }
  // Selected returned an option, so the dropdown exists and its value is a valid position. The
  // option pointer is not to be used from here on.
  options.erase(options.begin() + dropdown->value());
  SetDropdownOptions();
  if (options.empty()) {
    dropdown->SetValueWithoutNotify(0);
    GenerateEntries(nullptr);
    return;
  }
  // Removing the last of three options leaves value 2 with two options, so 1 is chosen. Removing
  // an earlier one keeps the number, which now stands for the next option.
  ChangeDropdown(std::clamp(dropdown->value(), 0, static_cast<int>(options.size()) - 1));
}

void SpawningSetsEditorView::UpdateBrushGroupAndUi() {
  const auto level = CurrentLevel();
  if (events && level) events->LevelEditorSpawningSetsChanged(level->spawningSets);
  if (brushGroupPanel) brushGroupPanel->UpdateBrush();
}

SpawningSetsEditorView::SpritePtr SpawningSetsEditorView::GetSprite(const std::string& definition,
                                                                    const std::string& configuration) const {
  // Both parts must match exactly; an entry with no matching brush gets no picture but keeps its
  // row.
  for (const auto& [component, sprite] : brushSpritePairs)
    if (component->definition == definition && component->configuration == configuration) return sprite;
  return nullptr;
}
