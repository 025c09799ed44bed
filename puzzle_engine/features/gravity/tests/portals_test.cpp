// Portals on row-string boards: cell set-up, pairing over a table of id sets, a teleport
// end to end (the copy sliding into the entrance and going on arrival, the piece itself
// emitted by the exit), the piece that is still falling, and the editor: the 32 brushes,
// painting, repainting and deleting portals, the lines, their points and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_generators.h"
#include "engine/ui/label.h"
#include "puzzle_engine/editor/cell_entity_creator.h"
#include "puzzle_engine/editor/testing/editor_pieces.h"
#include "puzzle_engine/features/gravity/tests/gravity_games.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/presentation/sprite_views.h"

// The portals in the editor, with the editor tests' covers ("c" ices).
#define PORTAL_EDITOR_GAME(X)                                                                              \
  X(FeatureProbe, probe) X(EmptyField, emptyField) X(Gem, gem) X(Spawner, spawner) X(TestPieces, pieces) \
  X(EditorPieces, editorPieces) X(Portal, portal) X(TricklingSystem, trickling)
// The list of PortalGravityGame plus EditorPieces, so the edited portals run on the same
// TricklingSystem as the played ones.
GAME_FEATURE_LIST(PortalEditorGameFeatures, PORTAL_EDITOR_GAME)
class PortalEditorGame : public LibraryEvents<PortalEditorGameFeatures> {};
GAME_TYPE_NAME(PortalEditorGame, "PortalEditorGame")

// The editor's view factory as the portals meet it: a painted portal gets its blueprint's
// view (here the editor's views stand in for "Entities/PortalEntrance" and "PortalExit"),
// and the pairing waits for the editor's own set-up.
class EditorFieldViews : public HeadlessViewFactory {
 public:
  // Static because the injector builds the factory and the fixture has no instance to configure.
  // It does not own the config; StartEditor points it at the current fixture's views before the
  // game starts, and while it is null no views are made.
  static inline LevelEditorViewConfig* config = nullptr;
  void Create(const std::shared_ptr<Entity>& e) override {
    // An entity that already has a view keeps it, so a repeated call does not replace the view the
    // tests hold lines and labels of.
    if (!e || e->type != "Portal" || !config || e->view) return;
    // Any blueprint other than "PortalEntrance" falls to the exit view, in line with the cell
    // set-up, which gives malformed portal cells the exit blueprint as well.
    const auto& blueprint = e->blueprint == "PortalEntrance" ? config->portalEntrance : config->portalExit;
    auto view = engine::Instantiate(*blueprint, nullptr);
    // The link goes both ways: the view needs its entity, and e->view is what the check above and
    // the tests look at.
    view->entity = e;
    e->view = view;
  }
};
GAME_TYPE_NAME(EditorFieldViews, "EditorFieldViews")

namespace {

class Portals : public FeatureBoard {
 protected:
  Portal& Feature() { return *Injector::Get<Portal>(); }
  std::vector<std::shared_ptr<Entity>> Copies() const {
    std::vector<std::shared_ptr<Entity>> found;
    for (const auto& e : pool->entities)
      if (e->type == "PortalDisappearingItem") found.push_back(e);
    return found;
  }
};

// One board row holds all cases, case i in column i. A positive odd id is an entrance and a
// positive even id an exit. Zero, negative and unreadable ids are neither, yet the cell is still a
// blocking "Portal" field with the exit blueprint and a spawner.
TEST_F(Portals, a_portal_cell_reads_its_id_and_kind) {
  struct Case {
    const char* cell;
    std::int32_t id;
    bool entrance, exit;
    const char* blueprint;
  };
  const std::vector<Case> cases{{"P1", 1, true, false, "PortalEntrance"}, {"P2", 2, false, true, "PortalExit"},
                                {"P7", 7, true, false, "PortalEntrance"}, {"P", 0, false, false, "PortalExit"},
                                {"P-3", -3, false, false, "PortalExit"},  {"Pq", 0, false, false, "PortalExit"}};
  std::string row, items;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Separators go between cells, so six cases give "P1|P2|P7|P|P-3|Pq" for the fields and
    // "|||||" for the items, which is six empty cells.
    row += (i ? "|" : "") + std::string(cases[i].cell);
    items += i ? "|" : "";
  }
  Start<PortalGravityGame>(FeatureLevel{{items}, {row}});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.cell);
    const auto field = grid->GetField(static_cast<int>(i), 0);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->type, "Portal");
    EXPECT_EQ(field->portal.id, c.id);
    EXPECT_EQ(Portal::IsPortal(field), c.id > 0);
    EXPECT_EQ(Portal::IsPortalEntrance(field), c.entrance);
    EXPECT_EQ(Portal::IsPortalExit(field), c.exit);
    EXPECT_EQ(field->blueprint, c.blueprint);
    EXPECT_TRUE(field->blocking);
    EXPECT_FALSE(field->hitable);
    EXPECT_FALSE(field->destructable);
    // Every non-entrance emits from its queue only.
    ASSERT_EQ(static_cast<bool>(field->spawning), !c.entrance);
    if (field->spawning) {
      EXPECT_TRUE(field->spawning->spawnOnlyFromQueue);
      EXPECT_EQ(field->spawning->id, 0);
      EXPECT_EQ(field->spawning->direction, Direction::None);
      EXPECT_FALSE(field->spawning->canSpawn());
    }
  }
  EXPECT_FALSE(Portal::IsPortal(nullptr));
}

// Pairing drops ids of zero or less, sorts the rest by id and links neighbours two at a time; the
// last of an odd number stays alone. For P3, P2, P4, P1 the sorted columns are 3, 1, 0, 2, so
// column 3 pairs with 1 and column 0 with 2.
TEST_F(Portals, portals_pair_two_by_two_in_the_stable_order_of_their_ids) {
  struct Case {
    std::vector<std::string> row;  // one field row, in scan order
    std::vector<int> partners;     // the column each one pairs with, -1 for none
  };
  for (const Case& c : {
           Case{{"P3", "P2", "P4", "P1"}, {2, 3, 0, 1}},
           Case{{"P1", "P2", "P4"}, {1, 0, -1}},
           Case{{"P1", "P3"}, {1, 0}},  // a gap in the ids pairs two entrances (kept so)
           Case{{"P2", "P1", "P1", "P2"}, {3, 2, 1, 0}},  // equal ids keep their scan order
           Case{{"P0", "P-1", "P2", "P1", "P"}, {-1, -1, 3, 2, -1}},
       }) {
    std::string fields, items;
    for (std::size_t i = 0; i < c.row.size(); ++i) {
      fields += (i ? "|" : "") + c.row[i];
      items += i ? "|" : "";
    }
    SCOPED_TRACE(fields);
    // Each case plays on its own board: Prepare here is matched by Release at the end of the
    // round.
    Prepare();
    Start<PortalGravityGame>(FeatureLevel{{items}, {fields}});
    for (std::size_t i = 0; i < c.row.size(); ++i) {
      // The link is checked from both sides, since the loop visits each column and the partner
      // table names both ends of a pair.
      const auto& other = grid->GetField(static_cast<int>(i), 0)->portal.other;
      if (c.partners[i] < 0)
        EXPECT_FALSE(other) << "column " << i;
      else
        EXPECT_EQ(other, grid->GetField(c.partners[i], 0)) << "column " << i;
    }
    Release();
  }
  Prepare();  // for TearDown
}

// On this 4-high board the entrance P1 is at (0,0) and its exit P2 at (2,3). A piece has to rest
// at (0,1) to go through: the first case starts it there, the second at (0,2), so it must first
// fall one cell.
TEST_F(Portals, a_resting_piece_goes_through_at_once_and_a_falling_one_once_it_has_arrived) {
  struct Case {
    const char* name;
    std::vector<std::string> items;
    bool throughInFirstFrame;
  };
  for (const Case& c : {Case{"resting above the entrance", {"||", "||", "g1||", "||"}, true},
                        Case{"still falling onto it", {"||", "g1||", "||", "||"}, false}}) {
    SCOPED_TRACE(c.name);
    Prepare();
    // Holes keep the top spawners out; the exit emits down its own column.
    Start<PortalGravityGame>(FeatureLevel{c.items, {"x|x|P2", "||", "||", "P1|x|"}});
    const auto piece = Item(0, c.throughInFirstFrame ? 1 : 2);
    ASSERT_TRUE(piece);
    // Kept to show that the piece leaving the exit is the same entity, and that what slides into
    // the entrance is the extra one.
    const auto identity = piece->id;
    Frame();
    if (!c.throughInFirstFrame) {
      EXPECT_TRUE(Copies().empty()) << "left alone while it moves";
      EXPECT_EQ(piece->move.target, IntVector2(0, 1));
      // The limit of 64 frames ends the wait if no copy ever appears; the size check below then
      // fails instead of the test hanging.
      for (int i = 0; i < 64 && Copies().empty(); ++i) Frame();
    }
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->layer, Layer::Item);
    EXPECT_TRUE(copies[0]->move.active);
    EXPECT_EQ(copies[0]->move.target, IntVector2(0, 0)) << "the copy slides into the entrance";
    EXPECT_FALSE(copies[0]->trickling);
    // The exit at (2,3) sends the piece one cell down its own column, hence (2,2).
    EXPECT_EQ(piece->move.target, IntVector2(2, 2)) << "emitted by the exit in the same attempt";
    EXPECT_EQ(piece->id, identity);
    // The piece goes through the exit's queue while it is already in the pool, so emitting it must
    // not list it a second time.
    EXPECT_EQ(std::count(pool->entities.begin(), pool->entities.end(), piece), 1) << "listed once";
    EXPECT_TRUE(grid->GetField(2, 3)->spawning->queue.empty());
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Copies().empty()) << "removed when it arrived";
    EXPECT_EQ(probe->Count("EntityArrived PortalDisappearingItem(0,0)"), 1u);
    // From (2,2) the piece falls on down the open column to the bottom cell, while its old column
    // is left empty.
    EXPECT_EQ(piece->gridPosition(), IntVector2(2, 0));
    EXPECT_EQ(Item(2, 0), piece);
    EXPECT_FALSE(Item(0, 1));
    EXPECT_FALSE(Item(0, 0));
    Release();
  }
  Prepare();  // for TearDown
}

TEST_F(Portals, an_exit_without_a_partner_or_a_piece_above_its_entrance_stays_silent) {
  // P4 at (2,2) has an even id and so is an exit, but no other portal exists to pair with it. The
  // gem sits at (0,1) above a hole and has no way through.
  Start<PortalGravityGame>(FeatureLevel{{"||", "g1||", "||"}, {"x|x|P4", "||", "x|x|"}});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(Item(2, 1));
  EXPECT_FALSE(grid->GetField(2, 2)->portal.other);
  Prepare();
  // Here the pair is complete, P1 at (0,0) and P2 at (2,2), but no item lies above the entrance,
  // so the exit has nothing to emit.
  Start<PortalGravityGame>(FeatureLevel{{"||", "||", "||"}, {"x|x|P2", "||", "P1|x|"}});
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(Item(2, 1)) << "nothing above the entrance";
  EXPECT_TRUE(Copies().empty());
}

// The editor's portal views: a sprite, a pair-number label and (on the exit) a line.
struct PortalViews {
  engine::Ref<LevelEditorViewConfig> config;
  // Kept beside the config so that the brush test can compare each brush's sprite and colour with
  // the view it was taken from.
  engine::Ref<engine::SpriteRenderer> entranceSprite, exitSprite;

  PortalViews() {
    config = engine::GameObject::Create("ViewConfig")->AddComponent<LevelEditorViewConfig>();
    config->portalEntrance = Make("Entrance", engine::Color::blue(), false, entranceSprite);
    config->portalExit = Make("Exit", engine::Color::red(), true, exitSprite);
    config->portalBrushGroupSprite = engine::Sprite::Create(engine::TextureGenerators::Filled(2, 2, engine::Color::white()));
  }
  // Returns the finished view and hands its sprite renderer back through the last parameter.
  static engine::Ref<EntityView> Make(const char* name, engine::Color color, bool withLine,
                                      engine::Ref<engine::SpriteRenderer>& sprite) {
    auto node = engine::GameObject::Create(name);
    sprite = node->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::Create(engine::TextureGenerators::Filled(4, 4, color));
    sprite->color = color;
    auto label = engine::GameObject::Create("Pair");
    label->SetParent(&*node, false);
    label->AddComponent<engine::Label>();
    if (withLine) {
      auto line = engine::GameObject::Create("Line");
      line->SetParent(&*node, false);
      line->AddComponent<engine::LineRenderer>()->startColor = engine::Color::white();
      // The line starts hidden, so a line found active later was switched on by the portal
      // feature. Lookups must ask for inactive children too, hence the true passed to
      // GetComponentInChildren.
      line->SetActive(false);
    }
    return node->AddComponent<BoardEntityView>();
  }
};


class PortalEditor : public Portals {
 protected:
  // The order matters: the view config and factory are in place before Start creates the level's
  // entities, and the feature gets its config and panel before LevelEditorInitBrushes, because the
  // brushes take their sprites and colours from that config.
  void StartEditor(const FeatureLevel& rows) {
    EditorFieldViews::config = views.config.Get();
    Injector::Bind<ViewFactory, EditorFieldViews>();
    Start<PortalEditorGame>(rows);
    round->playing = false;
    // Painting creates its cells through this interface; binding it to InitLevel makes a painted
    // cell come from the same code as a loaded one.
    Injector::Set<ICellEntityCreator>(std::static_pointer_cast<ICellEntityCreator>(Injector::Get<InitLevel>()));
    Injector::Get<LevelEditor>()->inEditMode = true;
    Feature().levelEditorViewConfig = views.config.Get();
    panel = engine::GameObject::Create("Brushes")->AddComponent<BrushGroupPanel>();
    Feature().brushGroupPanel = panel.Get();
    // Handlers append their groups to the vector. The portal group is then picked by name, and
    // portals stays null if none is called "Portals".
    events->LevelEditorInitBrushes(groups);
    for (const auto& g : groups)
      if (g->name == "Portals") portals = g;
  }
  // The index counts from 0 while portal ids count from 1, so Brush(2) paints "P3". An index past
  // the end throws, and a brush of another type, such as the clear brush, comes back as null.
  std::shared_ptr<Portal::PortalBrush> Brush(std::size_t i) const {
    return std::dynamic_pointer_cast<Portal::PortalBrush>(portals->brushes.at(i));
  }
  // Searches the pool, so a painted or deleted portal shows at once, without a grid->Update() in
  // between.
  std::shared_ptr<Entity> PortalAt(IntVector2 cell) const {
    for (const auto& e : pool->entities)
      if (e->type == "Portal" && e->gridPosition() == cell) return e;
    return nullptr;
  }
  std::shared_ptr<engine::LineRenderer> LineOf(const std::shared_ptr<Entity>& exit) const {
    auto line = exit->view->GetComponentInChildren<engine::LineRenderer>(true);
    // The shared_ptr has an empty deleter and owns nothing: the line belongs to the exit's view
    // and must not be used after that view is gone. The exit must have a view when this is called.
    return line ? std::shared_ptr<engine::LineRenderer>(line.Get(), [](auto*) {}) : nullptr;
  }
  void Select(const std::shared_ptr<BrushGroup>& group) {
    // The panel is changed before the event is raised, so a handler that reads the panel finds the
    // new group there.
    panel->brushGroup = group;
    events->LevelEditorBrushGroupSelected(group);
  }

  // Declared first and therefore destroyed last of these members, after the panel and the brush
  // groups.
  PortalViews views;
  engine::Ref<BrushGroupPanel> panel;
  std::vector<std::shared_ptr<BrushGroup>> groups;
  std::shared_ptr<BrushGroup> portals;
};

TEST_F(PortalEditor, the_portal_group_holds_an_entrance_and_an_exit_brush_for_each_of_sixteen_pairs) {
  StartEditor(FeatureLevel{{"||"}, {"||"}});
  ASSERT_TRUE(portals);
  EXPECT_EQ(portals->sprite, views.config->portalBrushGroupSprite);
  for (std::int32_t i = 0; i < 32; ++i) {
    const auto brush = Brush(static_cast<std::size_t>(i));
    ASSERT_TRUE(brush) << i;
    // Brushes alternate entrance and exit, and i / 2 + 1 is the pair number. For i = 5 that means
    // an exit with id 6, name "PortalExit 3", label "3" and definition "P6".
    const bool entrance = i % 2 == 0;
    EXPECT_EQ(brush->index, i + 1);
    EXPECT_EQ(brush->name, std::string(entrance ? "PortalEntrance " : "PortalExit ") + std::to_string(i / 2 + 1));
    EXPECT_EQ(brush->sprite, (entrance ? views.entranceSprite : views.exitSprite)->sprite);
    EXPECT_EQ(brush->color, (entrance ? views.entranceSprite : views.exitSprite)->color);
    ASSERT_TRUE(brush->previewObject);
    EXPECT_FALSE(brush->previewObject->activeSelf());
    EXPECT_EQ(brush->previewObject->GetComponentInChildren<engine::Label>(true)->text, std::to_string(i / 2 + 1));
    // The first component paints the field; the other two are the filters for the cover and item
    // layers, which a portal cell must not keep.
    ASSERT_EQ(brush->brushComponents.size(), 3u);
    const auto* paint = dynamic_cast<BrushComponent*>(brush->brushComponents[0].get());
    ASSERT_TRUE(paint);
    EXPECT_EQ(paint->layer, static_cast<std::int32_t>(Layer::Field));
    EXPECT_EQ(paint->DefinitionPlusConfiguration(), "P" + std::to_string(i + 1));
    EXPECT_FALSE(paint->spawnable);
    const auto* cover = dynamic_cast<FilterBrushComponent*>(brush->brushComponents[1].get());
    const auto* item = dynamic_cast<FilterBrushComponent*>(brush->brushComponents[2].get());
    ASSERT_TRUE(cover && item);
    EXPECT_EQ(cover->filterRule->layer, Layer::Cover);
    EXPECT_EQ(item->filterRule->layer, Layer::Item);
  }
  EXPECT_EQ(portals->brushes.size(), 33u) << "and the group's clear brush";
  EXPECT_EQ(Portal::SortingLayerId(), 400);
}

TEST_F(PortalEditor, painting_repainting_and_deleting_portals_keeps_one_pair_per_number) {
  // The rows are items, fields and covers, top row first: g1 and the ice share cell (1,1), and g2
  // is at (2,1).
  StartEditor(FeatureLevel{{"|g1|g2|", "|||"}, {"|||", "|||"}, {"|c||", "|||"}});
  portals->index = 2;  // PortalEntrance 2 (id 3)
  grid->Update();
  ASSERT_TRUE(grid->GetItem(1, 1) && grid->GetCover(1, 1));
  ASSERT_EQ(grid->GetCover(1, 1)->type, "Ice");
  ASSERT_TRUE(Brush(2)->Paint({1, 1}));
  grid->Update();
  EXPECT_TRUE(PortalAt({1, 1}));
  EXPECT_FALSE(grid->GetItem(1, 1)) << "the item is cleared";
  EXPECT_FALSE(grid->GetCover(1, 1)) << "the cover is cleared";
  EXPECT_EQ(portals->CurrentBrush(), Brush(3)) << "the matching exit brush comes next";
  ASSERT_TRUE(Brush(3)->Paint({3, 0}));
  // Both entities are held on to here, so their links and views can still be inspected after they
  // have left the board.
  const auto entrance = PortalAt({1, 1}), exit = PortalAt({3, 0});
  ASSERT_TRUE(entrance && exit);
  grid->Update();
  events->LevelEditorLevelInitialized();  // the editor pairs the level's portals
  EXPECT_EQ(entrance->portal.other, exit);
  EXPECT_EQ(exit->portal.other, entrance);

  // Entrance 3 again elsewhere: the old one goes, and its exit 4 with it.
  portals->index = 2;
  // Id 3 is already on the board, so painting it again moves the entrance. The old partner is
  // found through the link made by the pairing above; without that set-up exit 4 would count as
  // unpaired.
  ASSERT_TRUE(Brush(2)->Paint({2, 1}));
  EXPECT_FALSE(PortalAt({1, 1}));
  EXPECT_FALSE(PortalAt({3, 0})) << "the paired exit went through the replaced event";
  EXPECT_TRUE(PortalAt({2, 1}));
  EXPECT_EQ(portals->CurrentBrush(), Brush(3));
  EXPECT_FALSE(exit->view) << "its view went with it";

  // Painting over an entrance with another field deletes its exit too.
  ASSERT_TRUE(Brush(3)->Paint({0, 0}));
  ASSERT_TRUE(PortalAt({0, 0}));
  grid->Update();
  events->LevelEditorLevelInitialized();
  // A plain brush for the field layer with no filter rules. It knows nothing of portals, so the
  // exit's removal below has to come from the portal feature noticing that the entrance was
  // deleted.
  SimpleBrush hole(Layer::Field, "EmptyField", "x", "", nullptr, FilterRules{});
  ASSERT_TRUE(hole.Paint({2, 1}));
  EXPECT_FALSE(PortalAt({2, 1}));
  EXPECT_FALSE(PortalAt({0, 0}));
  // An unpaired portal goes alone.
  portals->index = 0;
  // No portal with id 2 is on the board, so this entrance has no partner to take along.
  ASSERT_TRUE(Brush(0)->Paint({1, 0}));
  ASSERT_TRUE(hole.Paint({1, 0}));
  EXPECT_FALSE(PortalAt({1, 0}));
}

TEST_F(PortalEditor, lines_run_from_each_exit_to_its_entrance_while_a_portal_group_is_selected) {
  // P1 is at (0,1) above P2 at (0,0); P3 is at (2,0) and P4 at (3,1).
  StartEditor(FeatureLevel{{"|||", "|||"}, {"P1|||P4", "P2||P3|"}});
  const auto exit2 = PortalAt({0, 0}), exit4 = PortalAt({3, 1});
  ASSERT_TRUE(exit2 && exit4);
  // The editor's set-up of each field makes its view and pairs it with the portal of the
  // neighbouring id; the level's set-up pairs them all again in sorted order.
  for (const auto cell : {IntVector2(0, 1), IntVector2(0, 0), IntVector2(2, 0), IntVector2(3, 1)})
    events->LevelEditorInitField(PortalAt(cell));
  EXPECT_EQ(exit4->portal.other, PortalAt({2, 0}));
  EXPECT_EQ(exit4->view->GetComponentInChildren<engine::Label>(true)->text, "2") << "labelled with its pair";
  events->LevelEditorLevelInitialized();
  EXPECT_EQ(exit2->portal.other, PortalAt({0, 1}));
  ASSERT_TRUE(EntityViewExtensions::HasView(exit2) && EntityViewExtensions::HasView(exit4));
  const auto line2 = LineOf(exit2), line4 = LineOf(exit4);
  ASSERT_TRUE(line2 && line4);
  EXPECT_FALSE(line2->gameObject().activeSelf()) << "no portal group selected";
  Select(portals);
  EXPECT_TRUE(line2->gameObject().activeSelf());
  EXPECT_TRUE(line4->gameObject().activeSelf());
  // The first group stands for any group without portals; the test relies on the portal group not
  // being in front.
  Select(groups.front());
  EXPECT_FALSE(line4->gameObject().activeSelf());

  // Entrance 1 stands one cell above exit 2; entrance 3 one cell left and below exit 4.
  EXPECT_EQ(line2->points.size(), 6u);
  // Points are relative to the exit and start half a cell below the entrance's centre. Entrance 1
  // is at offset (0,1), giving y = 1 - 0.5 = 0.5; entrance 3 is at offset (-1,-1), giving y =
  // -1.5.
  EXPECT_EQ(line2->points[0], engine::Vector3(0.f, 0.5f, 0.f));
  EXPECT_EQ(line4->points[0], engine::Vector3(-1.f, -1.5f, 0.f));
  EXPECT_EQ(line2->sortingLayer, 400);
  // The largest 32-bit signed value, so nothing in the same sorting layer gets a higher order than
  // the line.
  EXPECT_EQ(line2->sortingOrder, 2147483647);
  // The second pair's line is 2/30 darker than the first's.
  for (float engine::Color::*channel : {&engine::Color::r, &engine::Color::g, &engine::Color::b})
    EXPECT_NEAR(line2->startColor.*channel - line4->startColor.*channel, 2.f / 30.f, 1e-5f);
  // The darkening leaves alpha alone, so later pairs do not become more transparent.
  EXPECT_EQ(line2->startColor.a, line4->startColor.a);
  EXPECT_EQ(line4->startColor, line4->endColor);
}

// Needs no board, as the points depend on nothing but the entrance's offset (dx, dy) from the
// exit.
TEST_F(Portals, line_points_leave_the_entrance_downward_and_drop_onto_the_exit) {
  struct Case {
    float dx, dy;
    std::vector<engine::Vector3> points;
  };
  for (const Case& c : {
           // With (2,1) the line starts at y = 1 - 0.5, drops to 1 - 0.75, steps half a cell
           // towards the exit to x = 1.5, runs to (0.5, 0.75) and ends at (0, 0.5), the exit's top
           // edge. With dx = 0 and the entrance below, the middle points move to x = 0.5 so the
           // line passes beside the exit; with the entrance two above, it runs straight down.
           Case{2, 1, {{2, 0.5f, 0}, {2, 0.25f, 0}, {1.5f, 0.25f, 0}, {0.5f, 0.75f, 0}, {0, 0.75f, 0}, {0, 0.5f, 0}}},
           Case{-3, 0, {{-3, -0.5f, 0}, {-3, -0.75f, 0}, {-2.5f, -0.75f, 0}, {-0.5f, 0.75f, 0}, {0, 0.75f, 0}, {0, 0.5f, 0}}},
           Case{0, -2, {{0, -2.5f, 0}, {0, -2.75f, 0}, {0.5f, -2.75f, 0}, {0.5f, 0.75f, 0}, {0, 0.75f, 0}, {0, 0.5f, 0}}},
           Case{0, 2, {{0, 1.5f, 0}, {0, 1.25f, 0}, {0, 1.25f, 0}, {0, 0.75f, 0}, {0, 0.75f, 0}, {0, 0.5f, 0}}},
       }) {
    engine::LineRenderer line;
    Portal::ComputeLineRendererPositions(line, c.dx, c.dy);
    EXPECT_EQ(line.points, c.points) << c.dx << ", " << c.dy;
    // Local space is what lets these offsets work wherever the exit stands.
    EXPECT_FALSE(line.useWorldSpace);
  }
}

TEST_F(PortalEditor, the_entrance_line_follows_the_exit_preview_while_the_exit_brush_is_current) {
  StartEditor(FeatureLevel{{"|||", "|||"}, {"|||", "|||"}});
  Select(portals);
  // Painting entrance 1 makes its exit brush, Brush(1), the current one, and the line follows the
  // preview of that brush.
  ASSERT_TRUE(Brush(0)->Paint({0, 1}));
  const auto preview = Brush(1)->previewObject;
  ASSERT_TRUE(preview);
  auto line = preview->GetComponentInChildren<engine::LineRenderer>(true);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->sortingLayer, 600) << "the preview draws on the cover layer";
  // No pointer moves in this test, so the preview is shown and placed by hand; the next step then
  // recomputes the line.
  preview->SetActive(true);
  preview->transform().localPosition = {3.f, 0.f, 0.f};
  world.Step();
  EXPECT_TRUE(line->gameObject().activeSelf());
  ASSERT_EQ(line->points.size(), 6u);
  EXPECT_EQ(line->points[0], engine::Vector3(-3.f, 0.5f, 0.f)) << "from the entrance, one up and three left";
  // Once another brush is current the line stays where it was.
  portals->index = 4;
  preview->transform().localPosition = {1.f, 0.f, 0.f};
  // If the line still followed, the preview at (1,0) would put its first point at (-1, 0.5); two
  // frames give such an update time to show.
  world.StepFrames(2);
  EXPECT_EQ(line->points[0], engine::Vector3(-3.f, 0.5f, 0.f));
}

}  // namespace
