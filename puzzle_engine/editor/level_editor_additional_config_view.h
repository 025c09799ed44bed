#pragma once
// The panel builder with which board features build their settings controls in the level
// editor: each builder copies one template under a parent and answers the new control;
// none adds a listener (the caller wires the write-back), except the integer fields of
// AddIntegerFieldsFromConfig, which store their value when editing ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/runtime/int_parse.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/toggle.h"
#include "foundation/json/json_fields.h"
#include "puzzle_engine/kernel/view.h"

class LevelEditorAdditionalConfigView : public View {
 public:
  using Text = std::optional<std::string>;

  // Set in the scene.
  engine::Ref<engine::VerticalLayoutGroup> verticalGroupTemplate;
  engine::Ref<engine::VerticalLayoutGroup> verticalGroupWithLabelAndButtonTemplate;
  engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
  engine::Ref<engine::Dropdown> dropdownTemplate;
  engine::Ref<engine::Dropdown> dropdownWithImageTemplate;
  engine::Ref<engine::InputField> inputFieldTemplate;
  engine::Ref<engine::Button> buttonTemplate;
  engine::Ref<engine::Toggle> toggleTemplate;
  engine::Ref<engine::Label> labelTemplate;
  engine::Ref<engine::Image> imageTemplate;
  engine::Ref<engine::GameObject> baseContainer;

  void Awake() override;

  // The titled template when a label or a remove button is asked for: its first label
  // shows the title (hidden without one), its first button only with removeButton.
  engine::Ref<engine::VerticalLayoutGroup> CreateVerticalGroup(engine::GameObject* parent, const Text& label,
                                                               bool removeButton);
  // Named after the label, with a label showing it inside, when one is given.
  engine::Ref<engine::HorizontalLayoutGroup> CreateHorizontalGroup(const Text& label, engine::GameObject* parent);
  engine::Ref<engine::Label> CreateLabel(engine::GameObject* parent, const std::string& text);
  engine::Ref<engine::Dropdown> CreateDropdown(engine::GameObject* parent, const std::vector<std::string>& options);
  engine::Ref<engine::Dropdown> CreateDropdownWithImages(engine::GameObject* parent,
                                                         const std::vector<engine::OptionData>& options);
  // With a label the field goes into a new horizontal group after a label showing it.
  engine::Ref<engine::InputField> CreateInputField(engine::GameObject* parent, const Text& label, const Text& value);
  engine::Ref<engine::Button> CreateButton(engine::GameObject* parent, const std::string& label);
  engine::Ref<engine::Toggle> CreateToggle(engine::GameObject* parent, const Text& label);
  engine::Ref<engine::Image> CreateImage(engine::GameObject* parent, std::shared_ptr<const engine::Sprite> sprite);

  // One labelled integer field per int field of the record's field list, in declaration
  // order; a field of another type is skipped. The record must outlive the panel's
  // content (features hand in their part of the current level).
  template <class T>
  void AddIntegerFieldsFromConfig(T& record, engine::LayoutGroup& group) {
    const auto& info = static_cast<const JsonObjectTypeInfo&>(JsonTypeOf<T>());
    for (const JsonMemberInfo& member : info.Members()) {
      if (!member.type || !member.type().template Is<std::int32_t>() || !member.get || !member.set) continue;
      std::int32_t value = 0;
      member.get(&record, [&](const void* v) { value = *static_cast<const std::int32_t*>(v); });
      auto field = CreateInputField(&group.gameObject(), member.name, std::to_string(value));
      field->contentType = engine::InputField::ContentType::IntegerNumber;
      const auto set = member.set;
      T* target = &record;
      field->onEndEdit.AddPersistentListener([set, target](const std::string& text) {
        const auto parsed = engine::ParseInt32OrNone(text);
        if (!parsed) return;
        set(target, [&](void* v) { *static_cast<std::int32_t*>(v) = *parsed; });
      });
    }
  }

  // Drops every listener of the controls under baseContainer (inactive ones too), then
  // destroys its children.
  void Clear();

  std::shared_ptr<LevelEditorAdditionalConfigView> Shared() {
    return std::shared_ptr<LevelEditorAdditionalConfigView>(weak_from_this().lock(), this);
  }

 private:
  engine::GameObject* ParentOr(engine::GameObject* parent) const;
  template <class T>
  engine::Ref<T> Copy(const engine::Ref<T>& original, engine::GameObject* parent);
};

GAME_TYPE_NAME(LevelEditorAdditionalConfigView, "LevelEditorAdditionalConfigView")
