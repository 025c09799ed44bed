/*
 * Turns the trees under the active root canvases into placed rects and one flat, back-to-front
 * element list. RefreshIfChanged, run before event processing and for drawing, chooses between
 * doing nothing, a Relayout of each noted subtree and a whole Refresh. Both kinds of layout go
 * through Walk, which hands a UiWalkState down the tree and leaves a UiWalkRecord at each rect
 * transform it visits; Relayout starts again from such a record. walks_ numbers the walks and
 * fullWalk_ is the number below which records are void, so advancing both to the same value forces
 * the next Relayout to become a Refresh.
 */
#include "engine/ui/ui_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/clipper.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/placement.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_events/event_system_world.h"

namespace engine {

UiWorld::UiWorld(Runtime& world)
    : beforeEvents_(world.Service<EventSystemWorld>().beforeProcess.Add([this] { RefreshIfChanged(); })) {}

UiWorld& UiWorld::Current() { return Runtime::Require().Service<UiWorld>(); }

void UiWorld::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  fullWalk_ = ++walks_;  // the next relayout must see the new canvas: a Refresh
}

void UiWorld::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  std::erase(roots_, &canvas);
  // Elements of a canvas going away must not be hit or drawn before the next refresh.
  std::erase_if(elements_, [&](const UiElement& e) { return e.rootCanvas == &canvas || e.sortingCanvas == &canvas; });
  fullWalk_ = ++walks_;  // the elements moved: no record's range holds
}

// Entries are emptied, not erased, because records hold index ranges into this list. An emptied
// entry matches no graphic, so a later in-place walk over it ends in a Refresh.
void UiWorld::Forget(const Graphic& graphic) {
  for (UiElement& e : elements_)
    if (e.graphic == &graphic) e.graphic = nullptr;
}

namespace {

// Overlays draw last; the rest by layer, then order. Creation order breaks ties.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  // A canvas without an event camera counts as an overlay. When just one of the two is an overlay,
  // a goes first exactly when b is that one.
  const bool overlayA = a->eventCamera() == nullptr, overlayB = b->eventCamera() == nullptr;
  if (overlayA != overlayB) return overlayB;
  if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
  return a->sortingOrder < b->sortingOrder;
}

// The axis-aligned box around the four mapped corners. For a rotated rect it is larger than the
// rect itself: a 2 by 2 square turned 45 degrees gives a box about 2.83 wide.
Rect BoundsOf(const Affine2D& map, const Rect& r) {
  const Vector2 p[4] = {map.Apply(r.min()), map.Apply({r.xMin(), r.yMax()}), map.Apply(r.max()),
                        map.Apply({r.xMax(), r.yMin()})};
  float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
  for (const Vector2& q : p) {
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

// The first canvas to draw in a frame does the work and the others return at once. drawnFrame_
// starts at -1, so frame 0 is not mistaken for one already drawn.
void UiWorld::RefreshForDrawing() {
  const int frame = Runtime::Current() ? Runtime::Current()->time().frameCount : 0;
  if (drawnFrame_ == frame) return;
  drawnFrame_ = frame;
  RefreshIfChanged();
}

// The world's counter and notedChanges_ advance together, even for a repeated object, so
// RefreshIfChanged can tell whether other code changed something too. The list may grow to
// kMaxNoted + 1 entries: the 33rd is what marks it as overfull and leads to a Refresh.
void UiWorld::NoteChanged(RectTransform& changed) {
  Runtime* world = Runtime::Current();
  if (!world) return;
  world->NoteChange();
  ++notedChanges_;
  if (noted_.size() <= kMaxNoted && std::find(noted_.begin(), noted_.end(), &changed) == noted_.end())
    noted_.push_back(&changed);
}

void UiWorld::RefreshIfChanged() {
  Runtime* world = Runtime::Current();
  auto* events = EventSystemWorld::Current();
  const bool sameScreen = laidOutWidth_ == Screen::width() && laidOutHeight_ == Screen::height();
  if (world && laidOut_ && world->Unchanged(laidOutAt_) && sameScreen) {
    // The existing layout holds for this frame as well, so the frame number moves on without a
    // walk.
    refreshedFrame_ = world->time().frameCount;
    if (events) events->layoutChanged = false;
    return;
  }
  // Every change since the latest layout was noted (so no noted object went away unseen:
  // destroying one counts as a change of its own): only the noted subtrees move.
  if (world && laidOut_ && sameScreen && !noted_.empty() && noted_.size() <= kMaxNoted &&
      world->Unchanged(laidOutAt_ + notedChanges_)) {
    // Relayout may fall back to Refresh, which clears noted_; looping over the swapped list keeps
    // the iteration valid, and both vectors keep their capacity.
    std::swap(noted_, relaying_);
    for (RectTransform* changed : relaying_) {
      Relayout(*changed);
      // After a Relayout in place walks_ is ahead, say 8 against a fullWalk_ of 7. Equal numbers
      // mean a Refresh came last and has covered the remaining noted objects.
      if (fullWalk_ == walks_) break;  // it fell back to a whole Refresh
    }
    relaying_.clear();
  } else {
    Refresh();
  }
  noted_.clear();
  notedChanges_ = 0;
  if (!world) return;
  laidOut_ = true;
  // Read after the layout, so changes counted while laying out do not cause another one next time.
  laidOutAt_ = world->changeCount();
  laidOutWidth_ = Screen::width();
  laidOutHeight_ = Screen::height();
}

void UiWorld::Refresh() {
  laidOut_ = false;  // a refresh asked for directly may sit among changes not counted yet
  if (auto* events = EventSystemWorld::Current()) events->layoutChanged = true;
  if (auto* world = Runtime::Current()) {
    refreshedFrame_ = world->time().frameCount;
    ++world->work().layouts;
  }
  fullWalk_ = ++walks_;
  walkedWidth_ = Screen::width();
  walkedHeight_ = Screen::height();
  laidOutNodes_ = 0;
  inPlace_ = false;
  // Must be cleared before walking: Walk returns at once while it is set, and a failed Relayout
  // arrives here with it still true.
  mismatch_ = false;
  noted_.clear();
  notedChanges_ = 0;
  elements_.clear();
  roots_.clear();
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots_.push_back(canvas);
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (no allocation).
  for (std::size_t i = 1; i < roots_.size(); ++i)
    for (std::size_t j = i; j > 0 && DrawsBefore(roots_[j], roots_[j - 1]); --j) std::swap(roots_[j], roots_[j - 1]);
  for (Canvas* root : roots_) {
    // Placement comes first, since the walk below starts from the root's transform. The top state
    // describes the space around the root; Walk applies the root's own local placement itself.
    root->UpdateRootPlacement();
    UiWalkState top;
    top.rootCanvas = root;
    top.sortingCanvas = root;
    // The root's own placement maps its local units to the world plane.
    const Transform& t = root->transform();
    Transform* parent = t.parent();
    top.parentToWorld = parent ? PlacementMap(parent->position(), parent->rotation(), parent->lossyScale())
                               : Affine2D{};
    if (RectTransform* parentRt = root->GetComponent<RectTransform>()->parentRectTransform())
      top.parentRect = parentRt->rect();
    Walk(root->gameObject(), top);
  }
}

bool UiWorld::Recorded(const RectTransform& rt) const {
  // Valid when no walk since the latest Refresh went through its parent without it.
  for (const RectTransform* r = &rt;;) {
    const UiWalkRecord& record = r->walkRecord();
    if (record.generation < fullWalk_ || record.elementBegin > record.elementEnd || record.elementEnd > elements_.size())
      return false;
    // The climb ends at the object of the root canvas that the record was made under.
    if (record.given.rootCanvas && &record.given.rootCanvas->gameObject() == &r->gameObject()) return true;
    const RectTransform* parent = r->parentRectTransform();
    // A parent with a newer number was walked again without reaching this child, so the child's
    // record is stale: parent 9 with child 8 fails. Parent 7 with child 8 is fine, as a Relayout
    // may start below the parent.
    if (!parent || parent->walkRecord().generation > record.generation) return false;
    r = parent;
  }
}

namespace {

// The enabled layout controllers of an object (at most four, as the walk takes them).
int LayoutControllersOf(const GameObject& object, LayoutController* out[4]) {
  int count = 0;
  for (const auto& c : object.components()) {
    UiPart* part = c->uiPart();
    // The reported kind replaces a checked cast: a part that answers Layout must be a
    // LayoutController, or the static_cast is invalid. Entries of out past the returned count are
    // left untouched.
    if (part && part->uiPartKind() == UiPartKind::Layout && c->isActiveAndEnabled() && count < 4)
      out[count++] = static_cast<LayoutController*>(part);
  }
  return count;
}

}  // namespace

RectTransform* UiWorld::RelayoutRoot(RectTransform& changed) const {
  if (!changed.attached() || !Recorded(changed)) return nullptr;
  RectTransform* root = &changed;
  LayoutController* layouts[4] = {};
  // A layout group above the changed object places it: the change may be one it undoes.
  if (RectTransform* parent = changed.parentRectTransform(); parent && LayoutControllersOf(parent->gameObject(), layouts) > 0)
    root = parent;
  // Further up only while a group would read something else of the subtree than it did.
  for (;;) {
    // Checked again after each step up, because Relayout starts from this object's record and the
    // climb can pass the root canvas to a rect that no walk recorded.
    if (!Recorded(*root)) return nullptr;
    RectTransform* parent = root->parentRectTransform();
    if (!parent) break;
    const int count = LayoutControllersOf(parent->gameObject(), layouts);
    bool moves = false;
    for (int i = 0; i < count && !moves; ++i) moves = layouts[i]->ChildReadChanged(*root);
    // No group above reads anything new of this subtree, so the space recorded for it still holds
    // and the walk can start here. If a label's new width changes its row's preferred width, a
    // column that reads that width makes the climb go on.
    if (!moves) break;
    root = parent;
  }
  return root;
}

void UiWorld::Relayout(RectTransform& changed) {
  Runtime* world = Runtime::Current();
  // Records hold rectangles derived from the screen size, so another size rules out starting from
  // one.
  RectTransform* root = walkedWidth_ == Screen::width() && walkedHeight_ == Screen::height() ? RelayoutRoot(changed) : nullptr;
  if (!root || !root->gameObject().activeInHierarchy()) {
    Refresh();
    return;
  }
  laidOut_ = false;  // as for Refresh: it may sit among changes not counted yet
  if (auto* events = EventSystemWorld::Current()) events->layoutChanged = true;
  if (world) {
    refreshedFrame_ = world->time().frameCount;
    ++world->work().layouts;
  }
  const UiWalkRecord& record = root->walkRecord();
  // Copied because Walk writes this same record while it reads the state it was given.
  const UiWalkState given = record.given;
  // fullWalk_ stays behind, which keeps the records outside this subtree valid.
  ++walks_;
  laidOutNodes_ = 0;
  inPlace_ = true;
  mismatch_ = false;
  cursor_ = record.elementBegin;
  end_ = record.elementEnd;
  Walk(root->gameObject(), given);
  inPlace_ = false;
  // A range of [4, 7) needs exactly three matching graphics. If the last one was disabled, the
  // cursor stops at 6 without a mismatch, and this comparison catches it.
  if (mismatch_ || cursor_ != end_) Refresh();
}

void UiWorld::Walk(GameObject& object, const UiWalkState& parent) {
  if (!object.activeInHierarchy() || mismatch_) return;
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Clipper* clipper = nullptr;
  Canvas* nested = nullptr;
  LayoutController* layouts[4] = {};
  int layoutCount = 0;
  for (const auto& c : object.components()) {
    UiPart* part = c->uiPart();
    if (!part) continue;
    // For a group, graphic, clipper or canvas the last enabled component of the kind wins. The
    // rect transform is taken without an enabled check.
    switch (part->uiPartKind()) {
      case UiPartKind::RectTransform: rt = static_cast<RectTransform*>(part); break;
      case UiPartKind::CanvasGroup: group = c->isActiveAndEnabled() ? static_cast<CanvasGroup*>(part) : group; break;
      case UiPartKind::Graphic: graphic = c->isActiveAndEnabled() ? static_cast<Graphic*>(part) : graphic; break;
      case UiPartKind::Clipper: clipper = c->isActiveAndEnabled() ? static_cast<Clipper*>(part) : clipper; break;
      case UiPartKind::Canvas: nested = c->isActiveAndEnabled() ? static_cast<Canvas*>(part) : nested; break;
      case UiPartKind::Layout:
        if (c->isActiveAndEnabled() && layoutCount < 4) layouts[layoutCount++] = static_cast<LayoutController*>(part);
        break;
      case UiPartKind::Other: break;
    }
  }
  if (!rt) return;  // a plain object ends the UI tree below it
  ++laidOutNodes_;
  UiWalkRecord& record = rt->walkRecord();
  record.generation = walks_;
  record.given = parent;
  record.elementBegin = static_cast<std::uint32_t>(inPlace_ ? cursor_ : elements_.size());

  UiWalkState state = parent;
  // A nested canvas changes the sorting canvas for its own graphic and everything below it, while
  // the root canvas stays the same.
  if (nested && nested != parent.rootCanvas && nested->overrideSorting) state.sortingCanvas = nested;
  // Order matters here: LayoutSelf may size this rect before it is applied, the local placement is
  // read after that, and LayoutChildren needs the final rect but must run before the walk goes
  // down to the children.
  for (int i = 0; i < layoutCount; ++i) layouts[i]->LayoutSelf(*rt);
  const Rect rect = rt->ApplyWithParent(parent.parentRect);
  const Transform& t = object.transform();
  const Affine2D localToWorld =
      parent.parentToWorld * PlacementMap(t.localPosition, t.localRotation, t.localScale);
  for (int i = 0; i < layoutCount; ++i) layouts[i]->LayoutChildren(*rt, rect);

  if (group) {
    if (group->ignoreParentGroups) {
      state.alpha = group->alpha;
      state.blocksRaycasts = group->blocksRaycasts;
    } else {
      // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group that ignores its
      // parents would give 0.5. Blocking needs every group in the chain to agree.
      state.alpha *= group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  }

  if (graphic) {
    UiElement e;
    e.graphic = graphic;
    e.rootCanvas = state.rootCanvas;
    e.sortingCanvas = state.sortingCanvas;
    e.localToWorld = localToWorld;
    // A zero scale on either axis gives a determinant of 0, so the element is marked as having no
    // usable inverse.
    e.invertible = std::fabs(localToWorld.determinant()) > 1e-20f && localToWorld.finite();
    e.worldToLocal = localToWorld.Inverse();
    e.rect = rect;
    e.clip = state.clip;
    e.clipped = state.clipped;
    e.visible = !(clipper && !clipper->showsOwnGraphic());
    e.alpha = state.alpha;
    e.blocksRaycasts = state.blocksRaycasts;
    if (!inPlace_) {
      // Depth equals the index in the list. An object is added before its children, so they draw
      // over it.
      e.depth = static_cast<int>(elements_.size());
      elements_.push_back(e);
    } else if (cursor_ < end_ && elements_[cursor_].graphic == graphic) {
      e.depth = static_cast<int>(cursor_);
      elements_[cursor_++] = e;
    } else {
      mismatch_ = true;
      return;
    }
  }
  // Done after the object's own element is written, so a mask clips its children but not its own
  // graphic. Nested clips intersect: 0 to 100 with 50 to 150 leaves 50 to 100.
  if (clipper) {
    const Rect own = BoundsOf(localToWorld, rect);
    state.clip = state.clipped ? state.clip.Intersect(own) : own;
    state.clipped = true;
  }

  state.parentRect = rect;
  state.parentToWorld = localToWorld;
  for (const Transform* child : t.children()) Walk(child->gameObject(), state);
  // Set after the children so the range spans the whole subtree: a graphic at 4 with two child
  // graphics gives [4, 7). A subtree without graphics gets an empty range.
  record.elementEnd = static_cast<std::uint32_t>(inPlace_ ? cursor_ : elements_.size());
}

}  // namespace engine
