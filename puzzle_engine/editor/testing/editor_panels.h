/*
 * Builds a canvas of editor panels in code and returns references to the components placed on it.
 * Build creates two inactive bands, then passes one EditorPanels by reference through the Build
 * helpers; each adds its view component, stores a reference to it, and binds the child controls to
 * the view's fields. Later helpers read references that earlier ones stored, so their order
 * matters. The bands are activated after the wiring, and the alert box is added last. Titled, Row,
 * Button, Number and Caption supply the shared look and sizes.
 */
#pragma once
// The editor's side panels built with the engine's UI builder, for tests and test scenes:
// the brush panel with its group list, the settings panel (with the builder's templates),
// the moves and objectives panels, the spawning-set panel and the toolbar, on one canvas.
// Landscape puts the toolbar on the left and the panels on the right of the board;
// portrait puts the toolbar on top and the panels below.
//
//   EditorPanels panels = EditorPanels::Build(/*landscape=*/true);
//   panels.actions->UpdateVisibility(true);
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_builder.h"
#include "puzzle_engine/editor/alert_view.h"
#include "puzzle_engine/editor/brush_group_panel.h"
#include "puzzle_engine/editor/brushes_list.h"
#include "puzzle_engine/editor/level_editor_actions.h"
#include "puzzle_engine/editor/level_editor_additional_config_view.h"
#include "puzzle_engine/editor/level_editor_objectives_list_view.h"
#include "puzzle_engine/editor/moves_view.h"
#include "puzzle_engine/editor/spawning_sets_editor_view.h"

// A plain bundle of references that Build fills in full: it sets canvas and alert itself, and the
// helpers set the rest through their EditorPanels& parameter. A new panel needs a field here, a
// helper that sets it, and a call made before the bands are activated.
struct EditorPanels {
  // The root of everything built here; the components behind the other fields sit on objects below
  // it.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<BrushGroupPanel> brushPanel;
  engine::Ref<Brushes> brushes;
  engine::Ref<LevelEditorAdditionalConfigView> config;
  engine::Ref<LevelEditorMovesView> moves;
  engine::Ref<LevelEditorObjectivesListView> objectives;
  engine::Ref<SpawningSetsEditorView> spawning;
  engine::Ref<LevelEditorActions> actions;
  engine::Ref<AlertView> alert;

  // Default row height. Controls inside a row are made kRow - 6 = 38 high, which leaves 6 units of
  // slack, so changing this resizes rows and their controls together.
  static constexpr float kRow = 44.f;

  static engine::Color Panel() { return engine::Color(0.93f, 0.94f, 0.96f, 0.94f); }
  static engine::Color Key() { return engine::Color::FromRgb(0x90CAF9); }
  static engine::Color Field() { return engine::Color::white(); }

  // Makes a panel box with a heading and stacks whatever the caller adds next below it. The fitter
  // is unconstrained on both axes, so the box does not grow with its content; the LayoutSize that
  // callers chain onto the returned node decides its size.
  static engine::UiNode Titled(engine::UiNode parent, const std::string& name, const std::string& title) {
    engine::UiNode box = parent.Child(name).Image(Panel());
    box.VerticalLayout(4.f, {8, 8, 6, 6}).Fit(engine::ContentSizeFitter::FitMode::Unconstrained,
                                               engine::ContentSizeFitter::FitMode::Unconstrained);
    box.Child("Title").Text(title, 24).LayoutSize(-1, 30);
    return box;
  }
  // Returns a horizontal strip with 6 units between children. The -1 leaves the width to the
  // parent's layout, and just the height is requested.
  static engine::UiNode Row(engine::UiNode parent, const std::string& name, float height = kRow) {
    engine::UiNode row = parent.Child(name).LayoutSize(-1, height);
    row.HorizontalLayout(6.f);
    return row;
  }
  // The 0 given after the height keeps the button at its requested width when the row has space to
  // spare, so flexible neighbours take that space instead.
  static engine::UiNode Button(engine::UiNode parent, const std::string& name, const std::string& caption,
                               float width = 90.f) {
    engine::UiNode b = parent.Child(name).Image(Key()).Button().Caption(caption, 18).LayoutSize(width, kRow - 6, 0, -1);
    return b;
  }
  static engine::UiNode Number(engine::UiNode parent, const std::string& name, float width = 70.f) {
    engine::UiNode f = parent.Child(name).Image(Field()).InputField("0", 22).LayoutSize(width, kRow - 6, 0, -1);
    // Limits typing to whole numbers. A field can still be empty or hold a lone minus sign, so the
    // views that read it must cope with text that does not parse.
    f.Get<engine::InputField>()->contentType = engine::InputField::ContentType::IntegerNumber;
    return f;
  }
  // The text is also used as the node's name. In the State row, for instance, both the toggle and
  // its caption are named "Active", so a search by name alone is ambiguous there.
  static engine::UiNode Caption(engine::UiNode parent, const std::string& text, float width = 90.f) {
    return parent.Child(text).Text(text, 20).Align(engine::TextAnchor::MiddleLeft).LayoutSize(width, kRow - 6, 0, -1);
  }

  // Wiring order: the brush panel comes before the spawning panel, which copies p.brushes and
  // p.brushPanel, while the toolbar comes before both and so gets its brush references afterwards.
  // The order of calls is also the order of the panels within each band's layout.
  static EditorPanels Build(bool landscape) {
    engine::UiScreen screen("EditorPanels");
    engine::UiScreen::CanvasOptions options;
    // Sizes below are in units of this reference resolution, not in screen pixels, so the band
    // offsets have to be recomputed if it changes.
    options.referenceResolution = landscape ? engine::Vector2{1280.f, 720.f} : engine::Vector2{720.f, 1280.f};
    options.sortingOrder = 10;
    engine::UiNode& root = screen.Canvas("Editor Panels", options);
    EnsureEventSystemOnce();
    EditorPanels p;
    p.canvas = engine::Ref<engine::GameObject>(&root.object());

    // Landscape: toolbar, moves and objectives left of the board, the rest right of it.
    // Portrait: the toolbar above the board, the panels in two rows below it.
    engine::UiNode left = landscape ? root.Child("Left").Stretch(6, 6, 852, 6) : root.Child("Toolbar Band").Stretch(6, 1086, 6, 6);
    // Offsets run left, bottom, right, top. In landscape each band is 1280 - 852 - 6 = 422 wide,
    // leaving 424 between them for the board. In portrait this band is 1280 - 6 - 846 = 428 high,
    // exactly the two panel rows and their gap: 200 + 6 + 222.
    engine::UiNode side = landscape ? root.Child("Right").Stretch(852, 6, 6, 6) : root.Child("Panels").Stretch(6, 6, 6, 846);
    left.Active(false);  // the views wake once their fields are set
    side.Active(false);
    left.VerticalLayout(6.f);
    side.VerticalLayout(6.f);
    // The portrait height fills its band exactly: 1280 - 1086 - 6 = 188.
    engine::UiNode toolbar = left.Child("Toolbar").LayoutSize(-1, landscape ? 250.f : 188.f);
    BuildToolbar(p, toolbar, landscape);
    // In landscape top and bottom are both the side column itself, so the panels stack vertically;
    // in portrait they are two separate rows.
    engine::UiNode top = landscape ? side : Row(side, "Panels Top", 200);
    engine::UiNode bottom = landscape ? side : Row(side, "Panels Bottom", 222);
    // A width of -1 tells a helper to stretch its panel across the column. The portrait widths are
    // chosen to add up to the band's 708 units: 250 + 250 + 196 plus two gaps of 6 in the top row,
    // 300 + 402 plus one gap in the bottom row.
    BuildBrushPanel(p, top, landscape ? -1.f : 250.f);
    BuildConfig(p, top, landscape ? -1.f : 250.f);
    BuildMovesAndObjectives(p, landscape ? left : top, landscape ? left : bottom, landscape ? -1.f : 196.f,
                            landscape ? -1.f : 300.f);
    BuildSpawning(p, landscape ? side : bottom, landscape ? -1.f : 402.f);
    // The toolbar was built before these two components existed, so they are handed over here,
    // while its band is still inactive.
    p.actions->brushGroupPanel = p.brushPanel;
    p.actions->brushesPanel = p.brushes;
    // Captions that fit the rows.
    for (auto& dropdown : root.object().GetComponentsInChildren<engine::Dropdown>(true)) {
      if (dropdown->captionText) dropdown->captionText->fontSize = 22;
      for (auto& item : dropdown->gameObject().GetComponentsInChildren<engine::DropdownItem>(true))
        if (item->text) item->text->fontSize = 22;
    }
    left.Active(true);
    side.Active(true);

    // Sits directly under the canvas rather than in a band, so no layout group moves it and
    // activating the bands leaves it hidden.
    engine::UiNode alert = root.Child("Alert").Center(520, 160).Image(engine::Color::FromRgb(0xFFF3E0)).Active(false);
    p.alert = engine::Ref<AlertView>(&alert.Add<AlertView>());
    alert.Child("Message").Stretch(16, 60, 16, 12).Text("", 22).Bind(p.alert->label);
    engine::UiNode ok = alert.Child("Ok").Bottom(44, 10).Width(120).Image(Key()).Button().Caption("OK", 22);
    // The listener captures the component pointer by value because p is a local that is returned;
    // a reference to p would dangle once Build ends. The button is a child of the alert's own
    // object.
    AlertView* box = p.alert.Get();
    ok.Get<engine::Button>()->onClick.AddPersistentListener([box] { box->Hide(); });
    return p;
  }

  // Has no guard of its own: each Build calls it, and avoiding a second event system is left to
  // the engine function.
  static void EnsureEventSystemOnce() { engine::EnsureEventSystem(); }

  static void BuildToolbar(EditorPanels& p, engine::UiNode toolbar, bool landscape) {
    toolbar.Image(Panel()).VerticalLayout(4.f, {6, 6, 6, 6});
    // Keeps rows at their requested heights instead of sharing out spare space. In portrait the
    // content needs 3 * 44 + 26 for the rows, 12 for gaps and 12 for padding, 182 of the 188
    // available.
    toolbar.Get<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    auto& actions = toolbar.Add<LevelEditorActions>();
    p.actions = engine::Ref<LevelEditorActions>(&actions);
    const float w = 96.f;
    engine::UiNode files = Row(toolbar, "Files");
    Button(files, "Save", "Save", w).Bind(actions.saveButton);
    Button(files, "SaveAs", "Save as", w).Bind(actions.saveAsButton);
    Button(files, "Share", "Share", w).Bind(actions.shareButton);
    Button(files, "LoadFrom", "Load", w).Bind(actions.loadFromButton);
    // Landscape needs a second row: seven buttons of 96 with six gaps take 708 units, but the
    // toolbar has 422 - 12 = 410 inside its padding, enough for the four file buttons at 402. In
    // portrait the mode buttons are appended to the Files row.
    engine::UiNode modes = landscape ? Row(toolbar, "Modes") : files;
    Button(modes, "Play", "Play", w).Bind(actions.playButton);
    Button(modes, "Edit", "Edit", w).Bind(actions.editButton);
    // Node names and captions differ here: the node "Copy" reads "Code", while the button that
    // reads "Copy" is the node "Duplicate" further down. Look controls up by node name, not by
    // caption.
    Button(modes, "Copy", "Code", w).Bind(actions.copyCodeToClipboardButton);
    engine::UiNode levels = Row(toolbar, "Levels");
    Button(levels, "Previous", "<", 40).Bind(actions.previousLevelButton);
    levels.Child("Level").Image(Field()).Dropdown({}, 40.f, 240.f).LayoutSize(landscape ? 170 : 200, kRow - 6, 0, -1)
        .Bind(actions.levelDropdown);
    Button(levels, "Next", ">", 40).Bind(actions.nextLevelButton);
    Button(levels, "EditId", "Id", 44).Bind(actions.editLevelIdButton);
    levels.Child("Id").Image(Field()).InputField("level id", 22).LayoutSize(140, kRow - 6, 0, -1).Bind(actions.inputField);
    engine::UiNode list = landscape ? Row(toolbar, "List") : levels;
    Button(list, "New", "New", w).Bind(actions.newLevelButton);
    Button(list, "Duplicate", "Copy", w).Bind(actions.duplicateLevelButton);
    Button(list, "Delete", "Delete", w).Bind(actions.deleteLvlButton);
    engine::UiNode state = Row(toolbar, "State");
    state.Child("Active").Image(Field()).Toggle(true).LayoutSize(34, 34, 0, -1).Bind(actions.activeToggle);
    Caption(state, "Active", 70);
    // Both buttons share one parent, bound as undoRedoPanel, so the pair can be shown or hidden as
    // a unit. They need 90 + 6 + 90 = 186 of its 200 units.
    engine::UiNode undo = state.Child("UndoRedo").LayoutSize(200, kRow - 6, 0, -1);
    undo.HorizontalLayout(6.f);
    undo.Bind(actions.undoRedoPanel);
    Button(undo, "Undo", "Undo", 90).Bind(actions.undoButton);
    Button(undo, "Redo", "Redo", 90).Bind(actions.redoButton);
    toolbar.Child("Location").Text("levels.json", 18).Align(engine::TextAnchor::MiddleLeft).LayoutSize(-1, 26)
        .Bind(actions.levelsLocation);
  }

  // Places two cooperating components: Brushes on the box, with the row of group buttons, and
  // BrushGroupPanel on a node inside it, for stepping through brushes. Brushes gets its reference
  // to the panel here, and both are stored in p for the toolbar and the spawning panel.
  static void BuildBrushPanel(EditorPanels& p, engine::UiNode parent, float width) {
    engine::UiNode box = Titled(parent, "Brushes", "Brushes").LayoutSize(width, 200, width < 0 ? 1 : 0, -1);
    engine::UiNode groups = Row(box, "Groups", 56);
    auto& brushes = box.Add<Brushes>();
    p.brushes = engine::Ref<Brushes>(&brushes);
    engine::UiNode tmpl = groups.Child("template").Image(Key()).Button().LayoutSize(50, 50, 0, -1);
    auto& button = tmpl.Add<BrushGroupButton>();
    button.button = tmpl.Get<engine::Button>();
    // The picture is a child because the button's own image already draws the key colour. It is
    // not a raycast target, so pointer hits land on the key behind it. The insets leave 40 by 40
    // of the 50 by 50 key.
    engine::UiNode picture = tmpl.Child("Picture").Stretch(5, 5, 5, 5).Image(engine::Color::white()).RaycastTarget(false);
    button.image = picture.Get<engine::Image>();
    brushes.template_ = engine::Ref<BrushGroupButton>(&button);
    // Deactivated once its fields are set, so the template itself is neither drawn nor given a
    // place in the Groups row.
    tmpl.Active(false);

    engine::UiNode current = Row(box, "Current", 56);
    engine::UiNode panelNode = current.Child("Brush Panel").LayoutSize(-1, 56, 1, -1);
    panelNode.HorizontalLayout(6.f);
    auto& panel = panelNode.Add<BrushGroupPanel>();
    p.brushPanel = engine::Ref<BrushGroupPanel>(&panel);
    brushes.brushGroupPanel = p.brushPanel;
    Button(panelNode, "Previous", "<", 40).Bind(panel.previous);
    panelNode.Child("Brush").Image(engine::Color::white()).PreserveAspect().LayoutSize(50, 50, 0, -1).Bind(panel.brushImage);
    Button(panelNode, "Next", ">", 40).Bind(panel.next);
    // The name is the flexible item of this strip and takes what the fixed ones leave. In
    // landscape that is 406 inside the padding, less 170 for the buttons and image and 24 for
    // gaps, so 212.
    panelNode.Child("Name").Text("", 20).Align(engine::TextAnchor::MiddleLeft).LayoutSize(150, 50, 1, -1).Bind(panel.brushName);
    Button(panelNode, "Clear", "x", 40).Bind(panel.clear);
    engine::UiNode toggles = Row(box, "Toggles", 40);
    toggles.Child("Fade").Image(Field()).Toggle(false).LayoutSize(32, 32, 0, -1).Bind(panel.fadeOtherSortingLayersToggle);
    Caption(toggles, "Fade", 60);
    toggles.Child("Shrink").Image(Field()).Toggle(false).LayoutSize(32, 32, 0, -1).Bind(panel.deleteEmptyRowsAndColumnsToggle);
    Caption(toggles, "Shrink", 80);
  }

  static void BuildConfig(EditorPanels& p, engine::UiNode parent, float width) {
    engine::UiNode box = Titled(parent, "Settings", "Settings").LayoutSize(width, 200, width < 0 ? 1 : 0, -1);
    // Clips what runs past its edge, so a long list of settings does not draw over neighbouring
    // panels. Title, gap, content and padding come to 30 + 4 + 150 + 12 = 196 of the panel's 200.
    engine::UiNode content = box.Child("Content").ClipRect().LayoutSize(-1, 150, -1, 1);
    content.VerticalLayout(4.f);
    auto& view = box.Add<LevelEditorAdditionalConfigView>();
    p.config = engine::Ref<LevelEditorAdditionalConfigView>(&view);
    view.baseContainer = engine::Ref<engine::GameObject>(&content.object());
    // One inactive parent keeps the templates below it hidden and out of the box's layout, without
    // switching each one off. They are kept outside Content, so clearing that container cannot
    // remove them.
    engine::UiNode templates = box.Child("Templates").Active(false);
    engine::UiNode vertical = templates.Child("Vertical").LayoutSize(-1, 60);
    vertical.VerticalLayout(4.f).Bind(view.verticalGroupTemplate);
    engine::UiNode titled = templates.Child("Titled").LayoutSize(-1, 90);
    titled.VerticalLayout(4.f).Bind(view.verticalGroupWithLabelAndButtonTemplate);
    // The title and the Remove button are not bound to any field of the view; they belong to the
    // group as its children, so their names and order are what code can find them by.
    titled.Child("Title").Text("", 20).LayoutSize(-1, 26);
    Button(titled, "Remove", "Remove", 90);
    Row(templates, "Horizontal").Bind(view.horizontalLayoutGroup);
    templates.Child("Dropdown").Image(Field()).Dropdown({}, 40.f, 200.f).LayoutSize(-1, kRow - 6).Bind(view.dropdownTemplate);
    templates.Child("DropdownWithImage").Image(Field()).Dropdown({}, 40.f, 200.f).LayoutSize(-1, kRow - 6)
        .Bind(view.dropdownWithImageTemplate);
    Number(templates, "Input", 90).Bind(view.inputFieldTemplate);
    Button(templates, "Button", "", 120).Bind(view.buttonTemplate);
    engine::UiNode toggle = templates.Child("Toggle").Image(Field()).Toggle(false).LayoutSize(32, 32, 0, -1);
    // The toggle node has no layout group, so its label is positioned and sized by hand.
    toggle.Child("Label").Pos(80, 0).Size(120, 32).Text("", 20).Align(engine::TextAnchor::MiddleLeft);
    toggle.Bind(view.toggleTemplate);
    Caption(templates, "Label", 140).Bind(view.labelTemplate);
    templates.Child("Image").Image(engine::Color::white()).LayoutSize(40, 40, 0, -1).Bind(view.imageTemplate);
  }

  // Takes two parents because the panels part ways in portrait: moves goes in the top row and
  // objectives in the bottom one. In landscape both parents are the left column.
  static void BuildMovesAndObjectives(EditorPanels& p, engine::UiNode movesParent, engine::UiNode objectivesParent,
                                      float movesWidth, float objectivesWidth) {
    engine::UiNode movesBox = Titled(movesParent, "Moves", "Moves").LayoutSize(movesWidth, 130, movesWidth < 0 ? 1 : 0, -1);
    auto& moves = movesBox.Add<LevelEditorMovesView>();
    p.moves = engine::Ref<LevelEditorMovesView>(&moves);
    engine::UiNode given = Row(movesBox, "Given");
    Caption(given, "Moves", 70);
    Number(given, "Input", 80).Bind(moves.input);
    engine::UiNode shown = Row(movesBox, "Shown");
    Caption(shown, "Left", 50);
    shown.Child("Value").Text("0", 22).LayoutSize(50, kRow - 6, 0, -1).Bind(moves.movesValue);
    Caption(shown, "Made", 60);
    shown.Child("Made").Text("0", 22).LayoutSize(50, kRow - 6, 0, -1).Bind(moves.movesMade);

    engine::UiNode box = Titled(objectivesParent, "Objectives", "Objectives")
                             .LayoutSize(objectivesWidth, 200, objectivesWidth < 0 ? 1 : 0, -1);
    auto& list = box.Add<LevelEditorObjectivesListView>();
    p.objectives = engine::Ref<LevelEditorObjectivesListView>(&list);
    engine::UiNode chooser = Row(box, "Chooser");
    chooser.Child("Possible").Image(Field()).Dropdown({}, 40.f, 240.f).LayoutSize(180, kRow - 6, 1, -1)
        .Bind(list.possibleObjectivesDropdown);
    Button(chooser, "Add", "Add", 70).Bind(list.addButton);
    engine::UiNode rows = box.Child("Rows").LayoutSize(-1, 80, -1, 1);
    rows.VerticalLayout(4.f);
    rows.Bind(list.objectivesPanel);
    // The blueprint row is a child of the box, not of Rows, so the container bound as
    // objectivesPanel starts empty.
    engine::UiNode row = Row(box, "Objective");
    auto& view = row.Add<LevelEditorObjectiveView>();
    list.blueprint = engine::Ref<LevelEditorObjectiveView>(&view);
    row.Child("Name").Text("", 20).Align(engine::TextAnchor::MiddleLeft).LayoutSize(110, kRow - 6, 1, -1).Bind(view.objectiveName);
    Number(row, "Target", 64).Bind(view.inputField);
    Button(row, "Auto", "auto", 60).Bind(view.autoButton);
    row.Child("Left").Text("", 20).LayoutSize(44, kRow - 6, 0, -1).Bind(view.currentAmount);
    Button(row, "Delete", "x", 36).Bind(view.deleteButton);
  }

  // Must run after BuildBrushPanel: it copies p.brushes and p.brushPanel by value, so references
  // stored later would not reach this view.
  static void BuildSpawning(EditorPanels& p, engine::UiNode parent, float width) {
    engine::UiNode box = Titled(parent, "Spawning", "Spawning sets").LayoutSize(width, 222, width < 0 ? 1 : 0, -1);
    auto& view = box.Add<SpawningSetsEditorView>();
    p.spawning = engine::Ref<SpawningSetsEditorView>(&view);
    view.brushes = p.brushes;
    view.brushGroupPanel = p.brushPanel;
    engine::UiNode sets = Row(box, "Sets");
    sets.Child("Set").Image(Field()).Dropdown({}, 40.f, 200.f).LayoutSize(180, kRow - 6, 1, -1).Bind(view.dropdown);
    Button(sets, "Add", "+", 40).Bind(view.addButton);
    Button(sets, "Remove", "-", 40).Bind(view.removeButton);
    engine::UiNode choice = sets;
    // These three share the Sets row but start inactive, so at first it shows just the dropdown, +
    // and -.
    Button(choice, "Duplicate", "Copy", 60).Bind(view.duplicateSpawningSetButton).Active(false);
    Button(choice, "Constraints", "Limits", 64).Bind(view.addGlobalConstraintsButton).Active(false);
    Button(choice, "ClickAway", "x", 36).Bind(view.addClickAwayBackgroundButton).Active(false);
    engine::UiNode config = Row(box, "Config");
    // The component sits on the row's own object, so deactivating that object hides the captions
    // and both number fields together.
    auto& configView = config.Add<SpawningSetConfigView>();
    view.configView = engine::Ref<SpawningSetConfigView>(&configView);
    Caption(config, "Min moves", 100);
    Number(config, "MinMoves", 56).Bind(configView.minMoves);
    Caption(config, "Distance", 90);
    Number(config, "Distance", 56).Bind(configView.minMoveCreationDistance);
    engine::UiNode entries = box.Child("Entries").ClipRect().LayoutSize(-1, 120, -1, 1);
    entries.VerticalLayout(3.f);
    entries.Bind(view.entriesContainer);
    // The template row and the Add Entry row are both children of the container bound as
    // entriesContainer, so code that clears or counts its children must allow for these two.
    engine::UiNode row = Row(entries, "Entry", 40);
    auto& entry = row.Add<SpawningSetEntryView>();
    view.entryViewTemplate = engine::Ref<SpawningSetEntryView>(&entry);
    row.Child("Picture").Image(engine::Color::white()).PreserveAspect().LayoutSize(36, 36, 0, -1).Bind(entry.image);
    // Each slot is a pointer to a field of entry, so Bind in the loop fills the real weight, min
    // and max references rather than copies. The names also become the node names of the number
    // fields.
    for (auto [name, slot] : {std::pair{"weight", &entry.weight}, std::pair{"min", &entry.min}, std::pair{"max", &entry.max}}) {
      engine::UiNode column = row.Child(std::string(name) + " Column").LayoutSize(100, 36, 0, -1);
      column.HorizontalLayout(2.f);
      // Shortens the name to its first three letters: "weight" gives "w" + "ei" = "wei", while
      // "min" and "max" stay whole. Caption, gap and field take 40 + 2 + 56 = 98 of the column's
      // 100.
      Caption(column, std::string(1, name[0]) + std::string(name).substr(1, 2), 40);
      Number(column, name, 56).Bind(*slot);
    }
    Button(row, "Remove", "x", 36).Bind(entry.removeButton);
    engine::UiNode add = Row(entries, "Add Entry", 40);
    add.Bind(view.addEntryPanel);
    Button(add, "Previous", "<", 36).Bind(view.previousEntry);
    add.Child("Picture").Image(engine::Color::white()).PreserveAspect().LayoutSize(36, 36, 0, -1).Bind(view.entryImage);
    Button(add, "Next", ">", 36).Bind(view.nextEntry);
    Button(add, "Add", "Add", 60).Bind(view.addEntry);
  }
};
