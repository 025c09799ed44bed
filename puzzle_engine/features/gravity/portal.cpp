/*
 * Carries pieces through paired portals in play, and paints, pairs and connects portals in the
 * level editor. The id parsed when a field is set up decides between entrance and exit; once the
 * level stands, portals sorted by id are linked both ways through portal.other, which the later
 * steps rely on. In play an exit that is asked to fill its queue takes the piece above its
 * entrance, while a copy slides into the entrance and is removed on arrival. In the editor,
 * deleting a portal raises an event whose handler deletes its partner too, and a coroutine redraws
 * the line while the exit is being placed.
 */
#include "puzzle_engine/features/gravity/portal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/int_parse.h"
#include "engine/ui/label.h"
#include "puzzle_engine/blueprints/blueprint_loader.h"
#include "puzzle_engine/board/entity_view.h"
#include "puzzle_engine/features/gravity/trickle_steps.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/entity_type.h"
#include "puzzle_engine/presentation/sprite_views.h"

namespace {
// The comma expression runs the registration during static initialisation and yields true, so that
// the call can initialise a constant.
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<Portal>(), true);

// Falls back to the board's own node when there is no entities container, and to null without a
// board. The pointer is not owning.
engine::GameObject* ViewParent(BoardView* boardView) {
  if (!boardView) return nullptr;
  return boardView->entitiesContainer ? &*boardView->entitiesContainer : &boardView->gameObject();
}

void LabelWithPair(const engine::GameObject& node, std::int32_t id) {
  if (auto label = node.GetComponentInChildren<engine::Label>(true)) label->text = std::to_string(Portal::PairNumber(id));
}

// Needed before a delete, because an earlier delete can raise events that remove further portals
// from the pool.
bool IsLive(const Pool& pool, const std::shared_ptr<Entity>& e) {
  return e && std::find(pool.entities.begin(), pool.entities.end(), e) != pool.entities.end();
}

// The portal fields in the field array's order (x from 0, each column from y = 0 up),
// sorted by id; equal ids keep that order.
std::vector<std::shared_ptr<Entity>> SortedPortals(std::vector<std::shared_ptr<Entity>> portals) {
  std::stable_sort(portals.begin(), portals.end(),
                   [](const auto& a, const auto& b) { return a->portal.id < b->portal.id; });
  return portals;
}

// The panel's group comes first, so the answer changes as soon as the user picks another group;
// the given group counts only when the panel or its group is missing.
std::shared_ptr<ABrush> CurrentBrushOf(BrushGroupPanel* panel, const std::shared_ptr<BrushGroup>& group) {
  if (panel && panel->brushGroup) return panel->brushGroup->CurrentBrush();
  return group ? group->CurrentBrush() : nullptr;
}
}  // namespace

std::optional<engine::Color> Portal::baseLineColor;

int Portal::SortingLayerId() { return BrushGroupPanel::GetSortingLayerIdForGridLayer(static_cast<std::int32_t>(Layer::Field)); }

void Portal::OnInitField(const std::shared_ptr<Entity>& e) {
  if (!e || e->definition != EntityType::Definitions::Portal) return;
  std::int32_t id = 0;
  // A configuration that is not a number gives id 0, which takes the exit branch below but does
  // not count as a portal.
  if (!engine::TryParseInt32(e->configuration, id)) id = 0;
  e->portal.id = id;
  // Both ends share a picture: ids 3 and 4 both give index 2.
  e->spriteIndex = id > 0 ? PairNumber(id) : 0;  // its view shows the pair's picture
  e->type = EntityType::Portal;
  e->hitable = false;
  e->destructable = false;
  e->blocking = true;
  if (IsEntrance(id)) {
    e->blueprint = "PortalEntrance";
    return;
  }
  e->blueprint = "PortalExit";
  // OnTryFillSpawnQueue skips an exit without this component, and Teleport puts pieces into its
  // queue. An entrance has returned above and gets none.
  e->spawning = std::make_unique<SpawningComponent>(0, Direction::None);
  e->spawning->spawnOnlyFromQueue = true;
}

// Pairs neighbours in the sorted list, not matching ids: 1, 2, 3, 4 become (1, 2) and (3, 4). The
// list is therefore expected to hold complete pairs; a last portal without a neighbour stays
// unlinked. Writing the bound as i + 1 also keeps an empty list from wrapping around below zero.
void Portal::PairAndDrawSorted(Portal& self, std::vector<std::shared_ptr<Entity>> portals, bool drawLines) {
  portals = SortedPortals(std::move(portals));
  for (std::size_t i = 0; i + 1 < portals.size(); i += 2) {
    if (drawLines) {
      self.AssignPortalOtherAndDrawLine(portals[i], portals[i + 1]);
    } else {
      portals[i]->portal.other = portals[i + 1];
      portals[i + 1]->portal.other = portals[i];
    }
  }
}

// Pairing waits until the level is initialised, because the two ends of a pair may lie anywhere on
// the grid.
void Portal::OnLevelInitialized() {
  std::vector<std::shared_ptr<Entity>> portals;
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (const auto& field = grid->GetField(x, y); IsPortal(field)) portals.push_back(field);
  PairAndDrawSorted(*this, std::move(portals), false);
}

// Refill raises this just before it asks whether the spawner can spawn, so a piece queued here can
// leave the exit in the same step.
void Portal::OnTryFillSpawnQueue(const std::shared_ptr<Entity>& field) {
  if (!IsPortalExit(field) || !field->spawning) return;
  const auto entrance = field->portal.other;
  if (!entrance) return;
  // Rows count upward, so for an entrance at (3, 4) this is (3, 5). An entrance in the top row has
  // no such cell and is stopped by the check below.
  const IntVector2 above = entrance->gridPosition() + IntVector2(0, 1);
  if (!grid->IsValidPosition(above)) return;
  const auto p = grid->GetItem(above);
  // The grid's arrays are rebuilt after the trickle: a piece already taken through still
  // stands there, but its move target is the exit now.
  if (!p || !p->trickling || TrickleSteps::MovingOn(*p) || p->move.target != above || p->willBeDestroyed()) return;
  Teleport(p, entrance, field);
}

void Portal::Teleport(const std::shared_ptr<Entity>& p, const std::shared_ptr<Entity>& entrance,
                      const std::shared_ptr<Entity>& exit) {
  auto copy = pool->CreateEntity(true);
  // OnEntityArrived recognises the copy by this type alone.
  copy->type = EntityType::PortalDisappearingItem;
  copy->layer = Layer::Item;
  // The copy takes over the piece's present position, so this has to happen before the piece
  // itself is moved to the exit.
  copy->position = p->position;
  copy->move.target = p->gridPosition();
  if (auto* view = p->view.Get()) {
    auto copiedView = BlueprintLoader::Create<EntityView>(*view, ViewParent(boardView),
                                                          engine::Vector3(p->position.x, p->position.y, 0.f),
                                                          engine::Quaternion::identity());
    if (copiedView) {
      copiedView->pool = nullptr;  // its own copy, not one of the view pool's
      copiedView->entity = copy;
      copy->view = copiedView;
      copiedView->UpdateView();
    }
  }
  // The copy slides down into the entrance cell; its arrival there ends its life.
  copy->Move(entrance->gridPosition(), kDisappearDuration, false, 0);

  const IntVector2 exitCell = exit->gridPosition();
  // From here on the real piece stands on the exit with no move in progress, so the spawn step can
  // start its move from the exit cell to the one below.
  p->position = engine::Vector2(static_cast<float>(exitCell.x), static_cast<float>(exitCell.y));
  p->move.target = exitCell;
  p->move.active = false;
  p->move.approaching = false;
  if (auto* view = p->view.Get()) {
    view->UpdateView();
    // Running animations would still belong to the place the piece has just left.
    if (auto* boardEntityView = dynamic_cast<BoardEntityView*>(view)) boardEntityView->StopAllAnimations();
  }
  // Off the live list while it waits in the queue, like every queued piece: the spawn step
  // publishes it again when it emits it.
  auto& live = pool->entities;
  if (auto it = std::find(live.begin(), live.end(), p); it != live.end()) live.erase(it);
  // The queue's shared pointer keeps the piece alive after it has left the live list. Refill takes
  // from the front, so pieces come out in the order they went in.
  exit->spawning->queue.push_back(p);
}

// Removes the sliding copy only; the real piece keeps its own type and so passes through here
// untouched.
void Portal::OnEntityArrived(const std::shared_ptr<Entity>& e) {
  if (!e || e->type != EntityType::PortalDisappearingItem) return;
  if (auto* view = e->view.Get()) view->DestroyView();
  e->view = {};
  pool->DestroyEntity(e);
}

// Editor.

Portal::PortalBrush::PortalBrush(std::int32_t id, SpritePtr brushSprite, engine::Color brushColor,
                                 const EntityView* view, BoardView* board)
    : ABrush(std::string("Portal") + (IsEntrance(id) ? Entrance : Exit) + " " + std::to_string(PairNumber(id)),
             std::move(brushSprite)),
      index(id),
      color(brushColor),
      boardView(board) {
  // Without a view the brush still paints, but has no preview, and Paint then starts no line
  // coroutine.
  if (view) {
    previewObject = BlueprintLoader::CreateSceneNode(view->gameObject(), ViewParent(board));
    if (previewObject) {
      LabelWithPair(*previewObject, id);
      previewObject->SetActive(false);
    }
  }
  // The id goes into the configuration as text, the same text that OnInitField parses back into
  // portal.id.
  AddBrushComponents(
      {std::make_shared<BrushComponent>(static_cast<std::int32_t>(Layer::Field), EntityType::Definitions::Portal,
                                        std::to_string(id), false),
       std::make_shared<FilterBrushComponent>(
           FilterRule::Create(Layer::Cover, std::nullopt, FilterRule::Type::Allowed, {})),
       std::make_shared<FilterBrushComponent>(
           FilterRule::Create(Layer::Item, std::nullopt, FilterRule::Type::Allowed, {}))});
}

bool Portal::PortalBrush::Paint(IntVector2 cell) {
  if (!ABrush::Paint(cell)) return false;
  // Injection has to come before board.pool and board.events are dereferenced below.
  board.Inject();
  Pool& livePool = *board.pool;
  const std::string configuration = std::to_string(index);
  // Collected first and deleted afterwards, because a delete changes the pool that this loop walks
  // through.
  std::vector<std::shared_ptr<Entity>> duplicates;
  for (const auto& e : livePool)
    if (e && e->layer == Layer::Field && e->type == EntityType::Portal && e->configuration == configuration &&
        e->gridPosition() != cell)
      duplicates.push_back(e);
  for (const auto& e : duplicates)
    if (IsLive(livePool, e)) DeletePortal(e, livePool, *board.events);
  const auto group = brushes.lock();
  // Has to come before the exit brush is looked up below: the brushes alternate between entrance
  // and exit, so after painting id 5 the current one is id 6.
  if (group) group->MoveNext();
  if (brushGroupPanel) brushGroupPanel->UpdateBrush();
  if (IsEntrance(index) && group) {
    std::shared_ptr<Entity> entrance;
    // Portals of this id on other cells are gone by now, so the match is the one just painted.
    for (const auto& e : livePool)
      if (e && e->type == EntityType::Portal && e->configuration == configuration) {
        entrance = e;
        break;
      }
    const auto exitBrush = CurrentBrushOf(brushGroupPanel, group);
    // The coroutine runs on the entrance's view, so there has to be one, and without a preview
    // there would be no line to move.
    if (entrance && EntityViewExtensions::HasView(entrance) && exitBrush && exitBrush->previewObject)
      entrance->view->StartCoroutine(UpdateLineRendererPositions(board.pool, entrance, exitBrush->previewObject,
                                                                 group, boardView, brushGroupPanel));
  }
  return true;
}

// The pool, entrance and group are taken by value, so the suspended coroutine keeps them alive
// after Paint has returned. The board and the panel are plain pointers and have to outlive it.
engine::Coroutine Portal::UpdateLineRendererPositions(std::shared_ptr<Pool> livePool, std::shared_ptr<Entity> entrance,
                                                      engine::Ref<engine::GameObject> preview,
                                                      std::shared_ptr<BrushGroup> group, BoardView* board,
                                                      BrushGroupPanel* panel) {
  if (!livePool || !entrance || !preview || !group) co_return;
  std::shared_ptr<Entity> found;
  for (const auto& e : *livePool)
    if (e && e->type == EntityType::Portal && e->configuration == entrance->configuration) {
      found = e;
      break;
    }
  if (!found) co_return;
  // Lifts the preview and its line from the field layer to the cover layer while the exit is being
  // placed.
  const int coverLayer = BrushGroupPanel::GetSortingLayerIdForGridLayer(static_cast<std::int32_t>(Layer::Cover));
  for (auto& renderer : preview->GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->sortingLayer = coverLayer;
  auto line = preview->GetComponentInChildren<engine::LineRenderer>(true);
  if (line) line->sortingLayer = coverLayer;
  // Starting from the entrance's own cell means that no line is drawn until the preview enters a
  // different one.
  IntVector2 lastCell = found->gridPosition();
  const auto exitBrush = group->CurrentBrush();
  // Ends when the entrance loses its view or another brush becomes current, which also happens
  // once the exit is painted and the group moves on.
  while (EntityViewExtensions::HasView(found) && CurrentBrushOf(panel, group) == exitBrush) {
    if (line && preview->activeInHierarchy()) {
      const engine::Vector3 world = line->transform().position();
      const engine::Vector3 local = board ? board->transform().InverseTransformPoint(world) : world;
      // Truncation cuts toward zero: a local x of 3.7 gives column 3, and -0.4 gives column 0.
      const IntVector2 cell(static_cast<std::int32_t>(std::trunc(local.x)), static_cast<std::int32_t>(std::trunc(local.y)));
      if (cell != lastCell) {
        lastCell = cell;
        // The offset runs from the preview to the entrance: an entrance at (2, 6) and a preview at
        // (5, 3) give (-3, 3).
        const IntVector2 d = found->gridPosition() - cell;
        ComputeLineRendererPositions(*line, static_cast<float>(d.x), static_cast<float>(d.y));
        line->gameObject().SetActive(true);
      }
    }
    // Hands control back until the coroutine is resumed; without this the loop would never let the
    // caller go on.
    co_yield nullptr;
  }
}

void Portal::OnLevelEditorInitBrushes(std::vector<std::shared_ptr<BrushGroup>>& brushGroups) {
  const EntityView* entranceView = levelEditorViewConfig ? levelEditorViewConfig->portalEntrance.Get() : nullptr;
  const EntityView* exitView = levelEditorViewConfig ? levelEditorViewConfig->portalExit.Get() : nullptr;
  // Takes the look from the view's first sprite renderer, inactive ones included; without a view
  // or renderer it is no sprite and white.
  const auto look = [](const EntityView* view) {
    std::pair<ABrush::SpritePtr, engine::Color> result{nullptr, engine::Color::white()};
    if (view)
      if (auto renderer = view->GetComponentInChildren<engine::SpriteRenderer>(true))
        result = {renderer->sprite, renderer->color};
    return result;
  };
  const auto [entranceSprite, entranceColor] = look(entranceView);
  const auto [exitSprite, exitColor] = look(exitView);
  std::vector<std::shared_ptr<PortalBrush>> portalBrushes;
  // Makes one pair per column of the largest grid: i = 0 gives ids 1 and 2, i = 4 gives 9 and 10.
  // Paint depends on each entrance being followed directly by its exit.
  for (std::int32_t i = 0; i < Grid::maxSize.x; ++i) {
    portalBrushes.push_back(std::make_shared<PortalBrush>(2 * i + 1, entranceSprite, entranceColor, entranceView, boardView));
    portalBrushes.push_back(std::make_shared<PortalBrush>(2 * i + 2, exitSprite, exitColor, exitView, boardView));
  }
  std::vector<std::shared_ptr<ABrush>> list(portalBrushes.begin(), portalBrushes.end());
  auto group = std::make_shared<BrushGroup>(PORTAL_BRUSH_GROUP,
                                            levelEditorViewConfig ? levelEditorViewConfig->portalBrushGroupSprite : nullptr,
                                            std::move(list));
  // The group is built from the brushes, so they can learn of it only now. Their link back is
  // weak, since a strong one would form a cycle and keep both alive.
  for (const auto& brush : portalBrushes) {
    brush->brushes = group;
    brush->brushGroupPanel = brushGroupPanel;
  }
  brushGroups.push_back(group);
}

// Judges the selected group by the type of its brushes, so it holds whichever brush of the group
// is current.
bool Portal::IsUsingPortalBrush() const {
  if (!brushGroupPanel || !brushGroupPanel->brushGroup) return false;
  for (const auto& brush : brushGroupPanel->brushGroup->brushes)
    if (dynamic_cast<const PortalBrush*>(brush.get())) return true;
  return false;
}

// Inactive lines are included, as a hidden line could otherwise not be found to be shown again.
// The result is empty for a missing view or a view without a line.
engine::Ref<engine::LineRenderer> Portal::LineOf(const std::shared_ptr<Entity>& exit) {
  if (!EntityViewExtensions::HasView(exit)) return {};
  return exit->view->GetComponentInChildren<engine::LineRenderer>(true);
}

// The group passed in is ignored and the panel is asked instead, so the panel has to hold the new
// group by the time this runs.
void Portal::OnLevelEditorBrushGroupSelected(const std::shared_ptr<BrushGroup>&) {
  if (!levelEditor || !levelEditor->inEditMode) return;
  const bool show = IsUsingPortalBrush();
  for (const auto& e : *pool)
    if (IsPortalExit(e))
      if (auto line = LineOf(e)) line->gameObject().SetActive(show);
}

// Swaps the field's view for the editor's one and links it to its partner. It reads portal.id, so
// OnInitField has to come first.
void Portal::OnLevelEditorInitField(const std::shared_ptr<Entity>& e) {
  if (!IsPortal(e) || e->layer != Layer::Field || !levelEditorViewConfig) return;
  const auto& blueprint = IsPortalEntrance(e) ? levelEditorViewConfig->portalEntrance : levelEditorViewConfig->portalExit;
  if (!blueprint) return;
  if (e->view) e->view->DestroyView();
  auto view = BlueprintLoader::Create<EntityView>(*blueprint, ViewParent(boardView),
                                                  engine::Vector3(e->position.x, e->position.y, 0.f),
                                                  engine::Quaternion::identity());
  if (!view) return;
  view->pool = nullptr;
  LabelWithPair(view->gameObject(), e->portal.id);
  view->entity = e;
  e->view = view;
  // Entrance 5 looks for 6, and exit 6 looks for 5.
  const std::int32_t partnerId = IsPortalEntrance(e) ? e->portal.id + 1 : e->portal.id - 1;
  // A partner that is not in the pool yet leaves the portal unlinked for now; the partner finds
  // this one when its own turn comes.
  for (const auto& other : *pool)
    if (other && other != e && other->layer == Layer::Field && other->portal.id == partnerId) {
      if (IsPortalEntrance(e))
        AssignPortalOtherAndDrawLine(e, other);
      else
        AssignPortalOtherAndDrawLine(other, e);
      break;
    }
}

// Pairs again once all fields are in place, in the same order as in play but with the lines drawn.
void Portal::OnLevelEditorLevelInitialized() {
  if (!levelEditor || !levelEditor->inEditMode) return;
  std::vector<std::shared_ptr<Entity>> portals;
  for (std::int32_t x = 0; x < grid->size.x; ++x)
    for (std::int32_t y = 0; y < grid->size.y; ++y)
      if (const auto& field = grid->GetField(x, y); IsPortal(field)) portals.push_back(field);
  PairAndDrawSorted(*this, std::move(portals), true);
}

void Portal::OnLevelEditorEntityReplaced(const std::shared_ptr<Entity>& old, const std::shared_ptr<Entity>&) {
  if (!IsPortal(old)) return;
  // Destroying an entity drops its links, so the partner is also found by its link back.
  std::shared_ptr<Entity> partner = old->portal.other;
  if (!partner)
    for (const auto& e : *pool)
      if (e && e->portal.other == old) {
        partner = e;
        break;
      }
  // The partner goes only while it still points back to the old portal; if a new portal of the
  // same id has already been linked to it, it stays. Deleting it raises this event again, and the
  // live check ends the chain there, as the first portal has already left the pool.
  if (partner && partner->portal.other == old && IsLive(*pool, partner)) DeletePortal(partner, *pool, *events);
}

// The event comes last, so its handlers see a pool without the portal. Callers pass a shared
// pointer of their own, not a reference into the pool's list, because that list changes here.
void Portal::DeletePortal(const std::shared_ptr<Entity>& portal, Pool& livePool, Events& dispatcher) {
  livePool.DestroyEntity(portal);
  if (auto* view = portal->view.Get()) engine::Object::Destroy(&view->gameObject());
  portal->view = {};
  dispatcher.LevelEditorEntityReplaced(portal, nullptr);
}

void Portal::AssignPortalOtherAndDrawLine(const std::shared_ptr<Entity>& entrance, const std::shared_ptr<Entity>& exit) {
  entrance->portal.other = exit;
  exit->portal.other = entrance;
  auto line = LineOf(exit);
  if (!line) return;
  // The line hangs under the exit's view, so the exit is the origin: an entrance at (1, 7) and an
  // exit at (4, 2) give (-3, 5).
  const IntVector2 d = entrance->gridPosition() - exit->gridPosition();
  ComputeLineRendererPositions(*line, static_cast<float>(d.x), static_cast<float>(d.y));
  BackgroundLineRenderer(*line, SortingLayerId(), entrance->portal.id);
  line->gameObject().SetActive(IsUsingPortalBrush());
}

void Portal::BackgroundLineRenderer(engine::LineRenderer& line, int sortingLayer, std::int32_t id) {
  line.sortingLayer = sortingLayer;
  line.sortingOrder = kLineSortingOrder;
  // Read once and kept, because startColor is overwritten below and reading it again would darken
  // the line with each call.
  if (!baseLineColor) {
    const engine::Color start = line.startColor;
    baseLineColor = engine::Color{start.r - 0.2f, start.g - 0.2f, start.b - 0.2f, start.a};
  }
  // For a white first line the base is 0.8 per channel; entrance id 3 takes off another 0.1 and
  // gives 0.7. Alpha is not changed.
  const float darker = static_cast<float>(id) / 30.f;
  const engine::Color base = *baseLineColor;
  line.startColor = line.endColor = engine::Color{base.r - darker, base.g - darker, base.b - darker, base.a};
}

// Leaves the entrance at its lower edge, steps half a cell toward the exit, crosses over and
// enters the exit from above. For (-3, 5) the points are (-3, 4.5), (-3, 4.25), (-2.5, 4.25),
// (-0.5, 0.75), (0, 0.75) and (0, 0.5).
void Portal::ComputeLineRendererPositions(engine::LineRenderer& line, float dx, float dy) {
  const float s = dx > 0 ? 1.f : (dx < 0 ? -1.f : 0.f);
  // With the entrance straight below the exit, the line would run through both cells, so its long
  // part is moved half a cell to the right, to x = 0.5.
  const bool straightDown = dy < 0 && s == 0;
  // Local points let the line move along with the node it hangs on, such as the brush preview.
  line.useWorldSpace = false;
  line.SetPositions({{dx, dy - 0.5f, 0.f},
                     {dx, dy - 0.75f, 0.f},
                     straightDown ? engine::Vector3{0.5f, dy - 0.75f, 0.f} : engine::Vector3{dx - 0.5f * s, dy - 0.75f, 0.f},
                     straightDown ? engine::Vector3{0.5f, 0.75f, 0.f} : engine::Vector3{0.5f * s, 0.75f, 0.f},
                     {0.f, 0.75f, 0.f},
                     {0.f, 0.5f, 0.f}});
}
