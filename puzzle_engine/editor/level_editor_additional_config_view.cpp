/*
 * Builds settings controls by cloning scene templates: Copy makes and activates the clone, and the
 * Create methods then fill in text, options or a sprite. The two group builders fall back to
 * baseContainer when no parent is given; the other builders hand the parent to Copy as it is.
 * Clear empties baseContainer so that the panel can be built anew.
 */
#include "puzzle_engine/editor/level_editor_additional_config_view.h"

#include "puzzle_engine/editor/inject_self.h"

namespace {

// The true argument includes inactive children, so a title or button hidden in the template is
// still found.
template <class T>
engine::Ref<T> FirstInside(engine::GameObject& root) {
  return root.GetComponentInChildren<T>(true);
}

}  // namespace

void LevelEditorAdditionalConfigView::Awake() { InjectSelf(*this); }

engine::GameObject* LevelEditorAdditionalConfigView::ParentOr(engine::GameObject* parent) const {
  return parent ? parent : baseContainer.Get();
}

// The template must be set, since it is used without a check. Activating the copy allows the
// template itself to stay inactive in the scene.
template <class T>
engine::Ref<T> LevelEditorAdditionalConfigView::Copy(const engine::Ref<T>& original, engine::GameObject* parent) {
  auto copy = engine::Instantiate(original->gameObject(), parent ? &parent->transform() : nullptr);
  copy->SetActive(true);
  return copy->template GetComponent<T>();
}

engine::Ref<engine::VerticalLayoutGroup> LevelEditorAdditionalConfigView::CreateVerticalGroup(
    engine::GameObject* parent, const Text& label, bool removeButton) {
  // One template serves both extras, so the one not asked for must be hidden: no label with
  // removeButton true hides the title and shows the button.
  const bool titled = label.has_value() || removeButton;
  auto group = Copy(titled ? verticalGroupWithLabelAndButtonTemplate : verticalGroupTemplate, ParentOr(parent));
  if (titled) {
    if (auto title = FirstInside<engine::Label>(group->gameObject())) {
      title->gameObject().SetActive(label.has_value());
      if (label) title->text = *label;
    }
    if (auto button = FirstInside<engine::Button>(group->gameObject())) button->gameObject().SetActive(removeButton);
  }
  return group;
}

engine::Ref<engine::HorizontalLayoutGroup> LevelEditorAdditionalConfigView::CreateHorizontalGroup(
    const Text& label, engine::GameObject* parent) {
  auto group = Copy(horizontalLayoutGroup, ParentOr(parent));
  if (label) {
    group->gameObject().SetName(*label);
    CreateLabel(&group->gameObject(), *label);
  }
  return group;
}

engine::Ref<engine::Label> LevelEditorAdditionalConfigView::CreateLabel(engine::GameObject* parent,
                                                                        const std::string& text) {
  auto label = Copy(labelTemplate, parent);
  label->text = text;
  return label;
}

engine::Ref<engine::Dropdown> LevelEditorAdditionalConfigView::CreateDropdown(engine::GameObject* parent,
                                                                              const std::vector<std::string>& options) {
  auto dropdown = Copy(dropdownTemplate, parent);
  // Removes options the template brought along, so the indexes match the caller's list.
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  dropdown->RefreshShownValue();
  return dropdown;
}

engine::Ref<engine::Dropdown> LevelEditorAdditionalConfigView::CreateDropdownWithImages(
    engine::GameObject* parent, const std::vector<engine::OptionData>& options) {
  auto dropdown = Copy(dropdownWithImageTemplate, parent);
  dropdown->ClearOptions();
  dropdown->AddOptions(options);
  dropdown->RefreshShownValue();
  return dropdown;
}

engine::Ref<engine::InputField> LevelEditorAdditionalConfigView::CreateInputField(engine::GameObject* parent,
                                                                                  const Text& label,
                                                                                  const Text& value) {
  // From here the group is the parent, so the field lands inside it after the label. With a null
  // parent the group, and so the field, goes under baseContainer.
  if (label) parent = &CreateHorizontalGroup(label, parent)->gameObject();
  auto field = Copy(inputFieldTemplate, parent);
  // Set silently. No value keeps the template's text, while an empty string replaces it.
  if (value) field->SetTextWithoutNotify(*value);
  return field;
}

engine::Ref<engine::Button> LevelEditorAdditionalConfigView::CreateButton(engine::GameObject* parent,
                                                                          const std::string& label) {
  auto button = Copy(buttonTemplate, parent);
  if (auto text = FirstInside<engine::Label>(button->gameObject())) text->text = label;
  return button;
}

engine::Ref<engine::Toggle> LevelEditorAdditionalConfigView::CreateToggle(engine::GameObject* parent,
                                                                          const Text& label) {
  auto toggle = Copy(toggleTemplate, parent);
  if (label)
    if (auto text = FirstInside<engine::Label>(toggle->gameObject())) text->text = *label;
  return toggle;
}

engine::Ref<engine::Image> LevelEditorAdditionalConfigView::CreateImage(engine::GameObject* parent,
                                                                        std::shared_ptr<const engine::Sprite> sprite) {
  auto image = Copy(imageTemplate, parent);
  image->sprite = std::move(sprite);
  return image;
}

void LevelEditorAdditionalConfigView::Clear() {
  if (!baseContainer) return;
  // Listeners go before the controls do, so that an event raised during destruction does not reach
  // them.
  for (auto& d : baseContainer->GetComponentsInChildren<engine::Dropdown>(true)) d->onValueChanged.RemoveAllListeners();
  for (auto& f : baseContainer->GetComponentsInChildren<engine::InputField>(true)) {
    f->onEndEdit.RemoveAllListeners();
    f->onValueChanged.RemoveAllListeners();
  }
  for (auto& b : baseContainer->GetComponentsInChildren<engine::Button>(true)) b->onClick.RemoveAllListeners();
  for (auto& t : baseContainer->GetComponentsInChildren<engine::Toggle>(true)) t->onValueChanged.RemoveAllListeners();
  auto& container = baseContainer->transform();
  // DestroyImmediate removes the child at once, so childCount falls on each pass; with a deferred
  // destroy this loop would not end.
  while (container.childCount() > 0) {
    auto& child = container.GetChild(container.childCount() - 1).gameObject();
    engine::Object::DestroyImmediate(&child);
  }
}
