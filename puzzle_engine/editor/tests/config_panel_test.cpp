// The settings panel builder: template and label choices, integer fields that write back,
// the rebuild from the dynamic feature groups, and Clear.
#include <gtest/gtest.h>

#include "puzzle_engine/editor/level_editor.h"
#include "puzzle_engine/editor/tests/panels_fixture.h"
#include "puzzle_engine/kernel/injector.h"

namespace {

// Builds editor controls through the additional config view and checks the object tree they form:
// parents, names, child order and texts. A control goes under the parent it is given, and a group
// made with a null parent goes under the base container. Later tests follow values through the
// controls' events, from integer fields into the level's record and from a dropdown into a
// feature's setter. The last one rebuilds the panel through the level editor and then clears it,
// which has to remove listeners as well as objects.
class ConfigPanel : public EditorPanelsBoard {
 protected:
  void SetUp() override {
    EditorPanelsBoard::SetUp();
    StartPanels(EditorLevel({"o1|o2", "o3|o4"}));
    view = panels.config.Get();
  }
  // Borrowed from panels.config and null until SetUp has started the panels.
  LevelEditorAdditionalConfigView* view = nullptr;
};

bool Shown(const engine::GameObject& o) { return o.activeSelf(); }

TEST_F(ConfigPanel, vertical_groups_take_the_titled_template_only_for_a_title_or_a_remove_button) {
  struct Case {
    std::optional<std::string> label;
    bool removeButton;
    bool titled, titleShown, buttonShown;
  };
  // Either a label or a remove button is enough for the titled template. The half that was not
  // asked for is there but hidden: a button without a label comes with an inactive title.
  for (const Case& c : {Case{std::nullopt, false, false, false, false}, Case{"Power-ups", false, true, true, false},
                        Case{std::nullopt, true, true, false, true}, Case{"Colours", true, true, true, true}}) {
    auto group = view->CreateVerticalGroup(nullptr, c.label, c.removeButton);
    SCOPED_TRACE(c.label.value_or("none") + (c.removeButton ? " with button" : ""));
    EXPECT_EQ(group->gameObject().parent(), view->baseContainer.Get()) << "no parent means the base container";
    // The true makes the search include inactive objects; without it a hidden title would look the
    // same as a missing one.
    auto title = group->gameObject().GetComponentInChildren<engine::Label>(true);
    auto button = group->gameObject().GetComponentInChildren<engine::Button>(true);
    ASSERT_EQ(static_cast<bool>(title), c.titled);
    // The plain template has no title, so the checks below would go through a null reference.
    if (!c.titled) continue;
    EXPECT_EQ(Shown(title->gameObject()), c.titleShown);
    if (c.label) {
      EXPECT_EQ(title->text, *c.label);
    }
    EXPECT_EQ(Shown(button->gameObject()), c.buttonShown);
    EXPECT_EQ(button->onClick.listenerCount(), 0u) << "the caller wires the remove button";
  }
}

TEST_F(ConfigPanel, labelled_controls_name_their_group_and_show_their_texts) {
  auto group = view->CreateVerticalGroup(nullptr, std::nullopt, false);
  auto* parent = &group->gameObject();
  auto field = view->CreateInputField(parent, "maxOnBoard", "7");
  EXPECT_EQ(field->text(), "7");
  auto* row = field->gameObject().parent();
  ASSERT_NE(row, parent) << "a labelled field sits in its own horizontal group";
  EXPECT_EQ(row->name(), "maxOnBoard");
  EXPECT_EQ(row->parent(), parent);
  ASSERT_EQ(row->transform().childCount(), 2u);
  EXPECT_EQ(row->transform().GetChild(0).gameObject().GetComponent<engine::Label>()->text, "maxOnBoard");
  EXPECT_EQ(row->transform().GetChild(1).gameObject().GetComponent<engine::InputField>(), field);
  // With no label there is no row around the field, which hangs directly under the parent, and a
  // missing text reads as empty.
  auto bare = view->CreateInputField(parent, std::nullopt, std::nullopt);
  EXPECT_EQ(bare->gameObject().parent(), parent);
  EXPECT_EQ(bare->text(), "");

  EXPECT_EQ(view->CreateButton(parent, "Reset")->gameObject().GetComponentInChildren<engine::Label>(true)->text, "Reset");
  EXPECT_EQ(view->CreateToggle(parent, "Enabled")->gameObject().GetComponentInChildren<engine::Label>(true)->text,
            "Enabled");
  EXPECT_EQ(view->CreateLabel(parent, "Colours")->text, "Colours");
  auto dropdown = view->CreateDropdown(parent, {"Off", "Slow", "Fast"});
  ASSERT_EQ(dropdown->options.size(), 3u);
  EXPECT_EQ(dropdown->options[2].text, "Fast");
  std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
  // An option may come without a picture, as "None" does with its null sprite.
  auto pictured = view->CreateDropdownWithImages(parent, {{"Gem", sprite}, {"None", nullptr}});
  EXPECT_EQ(pictured->options[0].image, sprite);
  EXPECT_EQ(view->CreateImage(parent, sprite)->sprite, sprite);
  // The name comes first and the parent second here, the reverse of the other Create calls, so the
  // null is the parent.
  auto unnamed = view->CreateHorizontalGroup(std::nullopt, nullptr);
  EXPECT_EQ(unnamed->gameObject().parent(), view->baseContainer.Get());
  EXPECT_EQ(unnamed->gameObject().transform().childCount(), 0u);
}

TEST_F(ConfigPanel, integer_fields_write_back_into_the_record_when_editing_ends) {
  // A reference into the current level, not a copy. The fields write to this very record, so it
  // has to outlive them.
  auto& config = round->currentLevel->climbingGemConfig;
  config.maxOnBoard = 3;
  config.maxSpawn = 1;
  auto group = view->CreateVerticalGroup(nullptr, "Climbing gems", false);
  view->AddIntegerFieldsFromConfig(config, *group);
  world.StepFrames(1);
  auto fields = group->gameObject().GetComponentsInChildren<engine::InputField>();
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->gameObject().parent()->name(), "maxOnBoard") << "declaration order";
  EXPECT_EQ(fields[0]->text(), "3");
  EXPECT_EQ(fields[1]->gameObject().parent()->name(), "maxSpawn");
  EXPECT_FALSE(InputMode::TextEditMode());
  Type(fields[0], "12");
  EXPECT_FALSE(InputMode::TextEditMode()) << "panel fields are not registered as text fields";
  EXPECT_EQ(round->currentLevel->climbingGemConfig.maxOnBoard, 12);
  // None of these is a usable number: no digits, a lone sign, and 99999999999, which is beyond 32
  // bits. The old value 1 must stay, not turn into 0 or a wrapped number.
  for (const char* bad : {"", "-", "99999999999"}) {
    // Raising the event directly hands the text to the listener without going through the field's
    // own editing.
    fields[1]->onEndEdit.Invoke(bad);
    EXPECT_EQ(config.maxSpawn, 1) << '"' << bad << "\" stores nothing";
  }
  fields[1]->onEndEdit.Invoke("-4");
  EXPECT_EQ(config.maxSpawn, -4);
}

TEST_F(ConfigPanel, a_rebuild_makes_one_titled_dropdown_per_dynamic_feature_and_clear_leaves_nothing) {
  // The feature's lambdas hold speed and set by reference, so both must outlive the dropdowns that
  // call them.
  std::int32_t speed = 2;
  std::vector<std::int32_t> set;
  events->features = std::make_shared<Features>();
  events->features->dynamicFeatures.push_back(
      {"Speed", {"Off", "Slow", "Fast"}, [&](std::int32_t v) { set.push_back(v); speed = v; }, [&] { return speed; }});
  events->features->dynamicFeatures.push_back({"Colours", {"4", "5"}, [&](std::int32_t) {}, [] { return 0; }});
  auto editor = Injector::Get<LevelEditor>();
  // The editor rebuilds the panel through this pointer, so it has to be set before
  // InitAdditionalConfigViews runs.
  editor->additionalConfigView = std::static_pointer_cast<LevelEditorAdditionalConfigView>(view->Shared());
  // Left in the container on purpose: a rebuild that merely added controls would end with three
  // children, not two.
  view->CreateButton(view->baseContainer.Get(), "Left over")->onClick.AddPersistentListener([] {});

  editor->InitAdditionalConfigViews();
  world.StepFrames(1);
  auto& container = view->baseContainer->transform();
  ASSERT_EQ(container.childCount(), 2u) << "the old controls went";
  auto dropdowns = view->baseContainer->GetComponentsInChildren<engine::Dropdown>(true);
  ASSERT_EQ(dropdowns.size(), 2u);
  // speed is 2 at this point, which picks the third option, and the caption has to show that
  // option's text, "Fast".
  EXPECT_EQ(dropdowns[0]->value(), 2) << "the value comes from getValue";
  ASSERT_TRUE(dropdowns[0]->captionText);
  EXPECT_EQ(dropdowns[0]->captionText->text, "Fast");
  EXPECT_EQ(dropdowns[0]->captionText->gameObject().parent(), &dropdowns[0]->gameObject()) << "the copy's own caption";
  EXPECT_EQ(container.GetChild(0).gameObject().GetComponentInChildren<engine::Label>(true)->text, "Speed");
  dropdowns[0]->SetValue(1);
  // Exactly one entry, from the SetValue above. Showing the starting value 2 during the rebuild
  // must not have called the setter.
  EXPECT_EQ(set, std::vector<std::int32_t>{1});

  // Listeners go first, even of inactive controls; then every child.
  auto hidden = view->CreateToggle(view->baseContainer.Get(), "Hidden");
  hidden->onValueChanged.AddPersistentListener([](bool) {});
  // A search limited to active controls would miss this toggle and leave its listener attached.
  hidden->gameObject().SetActive(false);
  auto field = view->CreateInputField(view->baseContainer.Get(), "Kept", "1");
  field->onValueChanged.AddPersistentListener([](const std::string&) {});
  field->onEndEdit.AddPersistentListener([](const std::string&) {});
  // Held past their destruction, to look at their events afterwards.
  auto keep = [](auto& widget) { return widget->weak_from_this().lock(); };
  // Shared pointers to the widgets themselves keep their memory valid after Clear has destroyed
  // the objects.
  const auto toggleHeld = keep(hidden), fieldHeld = keep(field), dropdownHeld = keep(dropdowns[0]);
  view->Clear();
  // The widgets are destroyed by now, so they are reached through address(), which is valid here
  // because of the pointers held above.
  EXPECT_EQ(hidden.address()->onValueChanged.listenerCount(), 0u);
  EXPECT_EQ(field.address()->onValueChanged.listenerCount() + field.address()->onEndEdit.listenerCount(), 0u);
  EXPECT_EQ(dropdowns[0].address()->onValueChanged.listenerCount(), 0u);
  EXPECT_EQ(container.childCount(), 0u);
}

}  // namespace
