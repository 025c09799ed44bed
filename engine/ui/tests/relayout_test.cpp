// Relaying out one changed subtree must leave every rect and every element exactly as a
// whole Refresh would: the same tree is built twice from scratch, edited the same way, and
// laid out once by Refresh and once by Relayout.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/core/test_world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_world.h"

namespace engine {
namespace {

using Edit = std::function<RectTransform&(GameObject& canvas)>;

GameObject& At(GameObject& from, std::initializer_list<int> path) {
  Transform* t = &from.transform();
  for (int i : path) t = &t->GetChild(static_cast<std::size_t>(i));
  return t->gameObject();
}
RectTransform& RectAt(GameObject& from, std::initializer_list<int> path) { return RectOf(At(from, path)); }

// A list of rows of cells (rows and cells sized by LayoutSize), as long screens are.
void ListTree(UiNode root) {
  UiNode list = root.Child("List").Stretch(10, 10, 10, 10).VerticalLayout(4.f);
  for (int r = 0; r < 10; ++r) {
    UiNode row = list.Child("Row" + std::to_string(r)).HorizontalLayout(2.f).LayoutSize(700.f, 20.f);
    for (int c = 0; c < 5; ++c) row.Child("Cell").Image(Color::white()).LayoutSize(30.f + 3.f * c, 20.f);
  }
}

// Anchored boxes without layout groups: a faded panel with a header, a clipped body and a
// turned box inside it.
void PanelTree(UiNode root) {
  UiNode panel = root.Child("Panel").Center(400, 300, 20, -40).Image(Color::gray()).Group(0.5f);
  UiNode header = panel.Child("Header").Top(60).Image(Color::white());
  header.Child("Title").Stretch(10, 0, 10, 0).Text("Hello", 30);
  UiNode body = panel.Child("Body").Stretch(10, 10, 10, 70).Image(Color::white()).ClipRect();
  body.Child("Box").Size(50, 50).Pos(30, -20).Rotate(30).Image(Color::black());
  body.Child("Corner").Anchors({1.f, 1.f}, {1.f, 1.f}).Size(40, 40).Image(Color::black());
  root.Child("Side").Left(100).Image(Color::white());
}

// A card that takes its column's preferred size, the column of labels and fixed images.
void CardTree(UiNode root) {
  UiNode card = root.Child("Card").Center(300, 100).Image(Color::white()).VerticalLayout(5.f, {8, 8, 8, 8})
                    .Fit(ContentSizeFitter::FitMode::PreferredSize, ContentSizeFitter::FitMode::PreferredSize);
  card.Child("Line").Text("Short", 28);
  card.Child("Picture").Image(Color::black()).LayoutSize(200.f, 40.f);
  card.Child("Line").Text("Another line", 28);
}

// Rows that take their height from their cells: a taller cell moves the rows below.
void ColumnTree(UiNode root) {
  UiNode column = root.Child("Column").Stretch(0, 0, 0, 40).VerticalLayout(6.f);
  for (int r = 0; r < 4; ++r) {
    UiNode row = column.Child("Row" + std::to_string(r)).HorizontalLayout(3.f);
    for (int c = 0; c < 3; ++c) row.Child("Cell").Image(Color::white()).LayoutSize(40.f + 10.f * c, 30.f);
  }
}

void GridTree(UiNode root) {
  UiNode grid = root.Child("Grid").Center(500, 500).Grid({100.f, 100.f}, {10.f, 10.f});
  for (int i = 0; i < 12; ++i) grid.Child("Cell").Image(Color::white());
}

struct Case {
  const char* name;
  void (*build)(UiNode root);
  Edit edit;
  bool partial;  // laid out without falling back to Refresh
};

struct Snapshot {
  std::vector<float> rects;   // per rect transform: its fields, local position and rect
  std::vector<float> elements;  // per element: its map, rect, clip, alpha, flags, depth
  std::vector<std::string> drawn;  // per element: its object's name
  std::size_t nodes = 0;
};

void Collect(const Transform& t, Snapshot& s) {
  if (auto rt = t.gameObject().GetComponent<RectTransform>()) {
    const Rect r = rt->rect();
    const Vector3 p = t.localPosition;
    s.rects.insert(s.rects.end(), {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y, rt->pivot.x,
                                   rt->pivot.y, rt->anchoredPosition.x, rt->anchoredPosition.y, rt->sizeDelta.x,
                                   rt->sizeDelta.y, p.x, p.y, r.x, r.y, r.width, r.height});
    ++s.nodes;
  }
  for (const Transform* child : t.children()) Collect(*child, s);
}

Snapshot Take(GameObject& canvas) {
  Snapshot s;
  Collect(canvas.transform(), s);
  for (const UiElement& e : UiWorld::Current().elements()) {
    const Affine2D& m = e.localToWorld;
    s.elements.insert(s.elements.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty, e.rect.x, e.rect.y, e.rect.width,
                                         e.rect.height, e.clip.x, e.clip.y, e.clip.width, e.clip.height, e.alpha,
                                         static_cast<float>(e.clipped), static_cast<float>(e.visible),
                                         static_cast<float>(e.blocksRaycasts), static_cast<float>(e.depth)});
    s.drawn.push_back(e.graphic ? e.graphic->gameObject().name() : "-");
  }
  return s;
}

// Builds the tree, settles it with whole refreshes, edits it and lays it out one way.
Snapshot BuildEditAndLayOut(const Case& c, bool relayout, std::size_t* laidOut = nullptr) {
  TestWorld world;
  Screen::SetSize(720, 1280);
  UiScreen screen("Relayout");
  UiNode& root = screen.Canvas("Canvas");
  c.build(root);
  GameObject& canvas = root.object();
  for (int i = 0; i < 3; ++i) UiWorld::Current().Refresh();
  RectTransform& changed = c.edit(canvas);
  if (relayout)
    UiWorld::Current().Relayout(changed);
  else
    UiWorld::Current().Refresh();
  if (laidOut) *laidOut = UiWorld::Current().laidOutNodes();
  return Take(canvas);
}

TEST(Relayout, one_changed_subtree_lays_out_exactly_as_a_whole_refresh) {
  const Case cases[] = {
      {"cell wider in its row", ListTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0, 3, 2}).GetComponent<LayoutElement>()->preferredWidthValue = 55.f;
         return RectAt(canvas, {0, 3, 2});
       },
       true},
      {"row taller in its list", ListTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0, 5}).GetComponent<LayoutElement>()->preferredHeightValue = 45.f;
         return RectAt(canvas, {0, 5});
       },
       true},
      {"cell moved by hand, put back by its row", ListTree,
       [](GameObject& canvas) -> RectTransform& {
         RectTransform& rt = RectAt(canvas, {0, 1, 4});
         rt.anchoredPosition = {300.f, -90.f};
         rt.sizeDelta = {5.f, 5.f};
         return rt;
       },
       true},
      {"cell taller, the rows below it move", ColumnTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0, 1, 1}).GetComponent<LayoutElement>()->preferredHeightValue = 70.f;
         return RectAt(canvas, {0, 1, 1});
       },
       true},
      {"turned box moved and scaled", PanelTree,
       [](GameObject& canvas) -> RectTransform& {
         RectTransform& rt = RectAt(canvas, {0, 1, 0});
         rt.anchoredPosition = {-60.f, 45.f};
         rt.transform().localScale = Vector3{1.5f, 0.5f, 1.f};
         return rt;
       },
       true},
      {"panel resized, its children stretched and clipped", PanelTree,
       [](GameObject& canvas) -> RectTransform& {
         RectTransform& rt = RectAt(canvas, {0});
         rt.sizeDelta = {520.f, 180.f};
         return rt;
       },
       true},
      {"panel faded further", PanelTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0}).GetComponent<CanvasGroup>()->alpha = 0.8f;
         return RectAt(canvas, {0});
       },
       true},
      {"label in a fitted card grows", CardTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0, 2}).GetComponent<Label>()->text = "A much longer line of text than before";
         return RectAt(canvas, {0, 2});
       },
       true},
      {"grid cell resized, put back by its grid", GridTree,
       [](GameObject& canvas) -> RectTransform& {
         RectTransform& rt = RectAt(canvas, {0, 7});
         rt.sizeDelta = {10.f, 300.f};
         return rt;
       },
       true},
      {"cell switched off", ListTree,
       [](GameObject& canvas) -> RectTransform& {
         At(canvas, {0, 2, 1}).SetActive(false);
         return RectAt(canvas, {0, 2, 1});
       },
       false},
      {"a new image in the body", PanelTree,
       [](GameObject& canvas) -> RectTransform& {
         auto box = GameObject::Create("New");
         box->SetParent(&At(canvas, {0, 1}), false);
         RectOf(*box).sizeDelta = {20.f, 20.f};
         box->AddComponent<Image>();
         return RectAt(canvas, {0, 1});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t partialNodes = 0, fullNodes = 0;
    const Snapshot full = BuildEditAndLayOut(c, false, &fullNodes);
    const Snapshot partial = BuildEditAndLayOut(c, true, &partialNodes);
    EXPECT_EQ(partial.rects, full.rects);
    EXPECT_EQ(partial.elements, full.elements);
    EXPECT_EQ(partial.drawn, full.drawn);
    if (c.partial)
      EXPECT_LT(partialNodes, fullNodes);
    else
      EXPECT_EQ(partialNodes, fullNodes);  // the tree's shape changed: a whole refresh
  }
}

// Moving one cell of a long list lays out its row and nothing else; changing what the
// list reads of a row lays out the list.
TEST(Relayout, lays_out_only_what_the_change_can_move) {
  TestWorld world;
  Screen::SetSize(720, 1280);
  UiScreen screen("Relayout");
  UiNode& root = screen.Canvas("Canvas");
  ListTree(root);
  GameObject& canvas = root.object();
  UiWorld& ui = UiWorld::Current();
  ui.Refresh();
  EXPECT_EQ(ui.laidOutNodes(), 62u);  // the canvas, the list, 10 rows of 5 cells
  auto* cell = At(canvas, {0, 4, 0}).GetComponent<LayoutElement>().Get();
  for (float width : {60.f, 30.f, 45.f}) {
    cell->preferredWidthValue = width;
    ui.Relayout(RectOf(cell->gameObject()));
    EXPECT_EQ(ui.laidOutNodes(), 6u);  // the row and its cells
    EXPECT_EQ(RectAt(canvas, {0, 4, 0}).rect().width, width);
  }
  At(canvas, {0, 4}).GetComponent<LayoutElement>()->preferredHeightValue = 30.f;
  ui.Relayout(RectAt(canvas, {0, 4}));
  EXPECT_EQ(ui.laidOutNodes(), 61u);  // the list and everything in it
  EXPECT_EQ(RectAt(canvas, {0, 4}).rect().height, 30.f);
  // A screen size change since the latest refresh is a whole refresh.
  Screen::SetSize(1280, 720);
  ui.Relayout(RectAt(canvas, {0, 4, 0}));
  EXPECT_EQ(ui.laidOutNodes(), 62u);
}

// The frame's own layout: a component edits nodes in its Update, notes them and calls
// itself idle; each frame lays out only the noted subtrees, and every frame of the script
// leaves the rects and elements a whole refresh of the same edits leaves. A change that is
// not noted (a component that does not call itself idle) or a noted node destroyed makes
// that frame a whole refresh.
struct ScriptedEditor : Component {
  std::function<void(GameObject& canvas, bool noted)> step;
  GameObject* canvas = nullptr;
  bool noted = true;
  void Update() override {
    if (step) step(*canvas, noted);
    step = nullptr;
  }
  bool updateWasIdle() const override { return noted; }
};

void Note(GameObject& object, bool noted) {
  if (noted) UiWorld::Current().NoteChanged(RectOf(object));
}

using FrameEdit = std::function<void(GameObject& canvas, bool noted)>;

// Runs the script one edit a frame; relayout: the frame's own layout, else a whole refresh
// after each frame. Answers the snapshot and the nodes laid out after each frame.
std::vector<std::pair<Snapshot, std::size_t>> RunScript(const std::vector<std::pair<FrameEdit, bool>>& script,
                                                        bool relayout) {
  TestWorld world;
  world.runtime().SetSkipUnchangedWork(true);
  Screen::SetSize(720, 1280);
  UiScreen screen("Frames");
  UiNode& root = screen.Canvas("Canvas");
  ListTree(root.Child("Lists").Stretch());
  ColumnTree(root.Child("Columns").Stretch());
  GameObject& canvas = root.object();
  auto* editor = GameObject::Create("Editor")->AddComponent<ScriptedEditor>().Get();
  editor->canvas = &canvas;
  UiWorld& ui = UiWorld::Current();
  for (int i = 0; i < 3; ++i) {
    world.Step();
    ui.RefreshIfChanged();
  }
  std::vector<std::pair<Snapshot, std::size_t>> out;
  for (const auto& [edit, noted] : script) {
    editor->step = edit;
    editor->noted = noted;
    world.Step();
    if (relayout)
      ui.RefreshIfChanged();
    else
      ui.Refresh();
    out.emplace_back(Take(canvas), ui.laidOutNodes());
  }
  return out;
}

TEST(Relayout, the_frame_lays_out_only_noted_subtrees_exactly_as_a_whole_refresh) {
  // Paths from the canvas: {0, 0, row, cell} in the list, {1, 0, row, cell} in the column.
  const std::vector<std::pair<FrameEdit, bool>> script = {
      {[](GameObject& c, bool n) {
         At(c, {0, 0, 3, 2}).GetComponent<LayoutElement>()->preferredWidthValue = 55.f;
         Note(At(c, {0, 0, 3, 2}), n);
       }, true},
      {[](GameObject& c, bool n) {
         At(c, {1, 0, 1, 1}).GetComponent<LayoutElement>()->preferredHeightValue = 70.f;
         Note(At(c, {1, 0, 1, 1}), n);
       }, true},
      {[](GameObject& c, bool n) {  // two subtrees in one frame, one of them twice
         RectAt(c, {0, 0, 1, 4}).anchoredPosition = {300.f, -90.f};
         Note(At(c, {0, 0, 1, 4}), n);
         RectAt(c, {1, 0, 2}).transform().localScale = Vector3{1.5f, 0.5f, 1.f};
         Note(At(c, {1, 0, 2}), n);
         Note(At(c, {0, 0, 1, 4}), n);
       }, true},
      {[](GameObject& c, bool n) {
         At(c, {0, 0, 5}).GetComponent<LayoutElement>()->preferredHeightValue = 45.f;
         Note(At(c, {0, 0, 5}), n);
       }, true},
      {[](GameObject& c, bool n) {  // not noted: the frame must see it all the same
         At(c, {0, 0, 6, 0}).GetComponent<LayoutElement>()->preferredWidthValue = 80.f;
         Note(At(c, {0, 0, 6, 0}), n);
       }, false},
      {[](GameObject& c, bool n) {
         At(c, {1, 0, 3, 0}).GetComponent<LayoutElement>()->preferredWidthValue = 12.f;
         Note(At(c, {1, 0, 3, 0}), n);
       }, true},
      {[](GameObject& c, bool n) {  // a noted cell destroyed on the spot
         Note(At(c, {0, 0, 2, 2}), n);
         GameObject::DestroyImmediate(&At(c, {0, 0, 2, 2}));
       }, true},
      {[](GameObject& c, bool n) {
         RectAt(c, {0, 0, 8, 1}).sizeDelta = {5.f, 5.f};
         Note(At(c, {0, 0, 8, 1}), n);
       }, true},
  };
  const auto full = RunScript(script, false);
  const auto frame = RunScript(script, true);
  ASSERT_EQ(frame.size(), full.size());
  const std::size_t all = full[0].second;
  for (std::size_t i = 0; i < script.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(frame[i].first.rects, full[i].first.rects);
    EXPECT_EQ(frame[i].first.elements, full[i].first.elements);
    EXPECT_EQ(frame[i].first.drawn, full[i].first.drawn);
    const bool whole = !script[i].second || i == 6;
    if (whole)
      EXPECT_EQ(frame[i].second, full[i].second);
    else
      EXPECT_LT(frame[i].second, all);
  }
  EXPECT_EQ(frame[0].second, 6u);  // the row and its five cells
  EXPECT_EQ(frame[3].second, 61u);  // a taller row: the list and everything in it
}

}  // namespace
}  // namespace engine
