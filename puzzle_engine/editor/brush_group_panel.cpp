/*
 * Lets the user pick a brush from the selected group and paint board cells with it. SetBrushGroup
 * is the entry point: it stores the group, connects the services and buttons on first use,
 * refreshes the display and shows or hides the panel. From then on Update runs keys, touches and
 * mouse preview in that order, so a brush chosen by key already applies to touches of the same
 * frame. The group's index is the single record of which brush is current; code that changes it
 * calls UpdateBrush afterwards to bring the display in line. The cells painted in the current
 * stroke are kept between frames.
 */
#include "puzzle_engine/editor/brush_group_panel.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime/rounding.h"
#include "engine/ui_events/event_system.h"
#include "puzzle_engine/clock/touch_input.h"
#include "puzzle_engine/editor/input_mode.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/presentation_view_factory.h"

namespace {

// The first released digit, main row before keypad; -1 when none.
int ReleasedDigit() {
  // Adding d to the code of the zero key relies on the ten digit codes being consecutive, in both
  // key ranges.
  for (int d = 0; d <= 9; ++d)
    if (engine::Input::GetKeyUp(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + d))) return d;
  for (int d = 0; d <= 9; ++d)
    if (engine::Input::GetKeyUp(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Keypad0) + d))) return d;
  return -1;
}

}  // namespace

void BrushGroupPanel::Initialise() {
  // SetBrushGroup calls this for each non-null group; without the flag the buttons would gain
  // another listener each time, and one click would move several brushes.
  if (initalised) return;
  initalised = true;
  if (!viewFactory) viewFactory = Injector::Get<ViewFactory>();
  if (!round) round = Injector::Get<Round>();
  if (!events) events = Injector::Get<Events>();
  if (!grid) grid = Injector::Get<Grid>();
  // The level editor is optional: the injector is asked whether it has one before the value is
  // fetched.
  if (!levelEditor && Injector::Has<LevelEditor>()) levelEditor = Injector::Get<LevelEditor>();
  if (previous)
    subscriptions_.push_back(previous->onClick.AddListener([this] {
      if (!brushGroup) return;
      brushGroup->MoveDelta(-1);
      UpdateBrush();
    }));
  if (next)
    subscriptions_.push_back(next->onClick.AddListener([this] {
      if (!brushGroup) return;
      brushGroup->MoveDelta(1);
      UpdateBrush();
    }));
  if (clear) subscriptions_.push_back(clear->onClick.AddListener([this] { SetBrushGroup(nullptr); }));
  if (fadeOtherSortingLayersToggle)
    subscriptions_.push_back(
        fadeOtherSortingLayersToggle->onValueChanged.AddListener([this](bool) { UpdateSortingLayerVisibility(); }));
}

// Reapplies the stored group. With no group this ends in SetActive(false), so an empty panel
// switches itself off again. The parameter is taken by value, which makes passing the member
// itself harmless.
void BrushGroupPanel::OnEnable() { SetBrushGroup(brushGroup); }

void BrushGroupPanel::SetBrushGroup(std::shared_ptr<BrushGroup> group) {
  brushGroup = std::move(group);
  // The board services are taken with the first group: an empty panel may wake before the
  // scene has bound the board's game.
  if (brushGroup) Initialise();
  if (brushGroup) {
    // The clear brush counts too: a group with one simple brush and its clear brush has two
    // entries and enables both buttons.
    const bool several = brushGroup->brushes.size() > 1;
    if (previous) previous->interactable = several;
    if (next) next->interactable = several;
    UpdateBrush();
    // Sent after UpdateBrush, so listeners find the panel already showing the new brush.
    if (events) events->LevelEditorBrushGroupSelected(brushGroup);
  }
  // Also needed for a null group, where it gives faded layers their original visibility back.
  UpdateSortingLayerVisibility();
  const bool shown = brushGroup != nullptr;
  if (brushImage) brushImage->gameObject().SetActive(shown);
  if (brushPreview) brushPreview->gameObject().SetActive(shown);
  gameObject().SetActive(shown);
}

void BrushGroupPanel::UpdateBrush() {
  if (!brushGroup) return;
  const auto brush = brushGroup->CurrentBrush();
  // An empty group leaves the previous picture and name in place.
  if (!brush) return;
  if (brushImage) brushImage->sprite = brush->sprite;
  if (brushName) brushName->text = brush->name;
  if (brushPreview) {
    brushPreview->sprite = brush->sprite;
    // Preview objects of earlier brushes stay parented here, so all children are hidden before the
    // current one is switched on.
    for (auto* child : brushPreview->transform().children()) child->gameObject().SetActive(false);
    if (brush->previewObject) {
      // The object replaces the flat sprite; keeping both would draw one over the other.
      brushPreview->sprite = nullptr;
      brush->previewObject->SetParent(&brushPreview->gameObject(), false);
      brush->previewObject->transform().localPosition = {};
      brush->previewObject->SetActive(true);
    }
  }
  // Set after the children are hidden, because an overlay placed under the preview would otherwise
  // be switched off again. The plain ClearBrush is a different type and shows no overlay.
  const bool clearing = dynamic_cast<BrushGroupClearBrush*>(brush.get()) != nullptr;
  if (brushClearOverlay) brushClearOverlay->SetActive(clearing);
  if (brushPreviewClearOverlay) brushPreviewClearOverlay->SetActive(clearing);
}

int BrushGroupPanel::GetSortingLayerIdForGridLayer(std::int32_t gridLayer) {
  switch (gridLayer) {
    case static_cast<std::int32_t>(Layer::Field): return 400;
    case static_cast<std::int32_t>(Layer::Item): return 500;
    case static_cast<std::int32_t>(Layer::Cover): return 600;
    case static_cast<std::int32_t>(Layer::Flying): return 800;
    default: return 300;
  }
}

void BrushGroupPanel::UpdateSortingLayerVisibility() {
  auto* presented = dynamic_cast<PresentationViewFactory*>(viewFactory.get());
  if (!presented) return;  // a headless board has no sprites to fade
  const auto brush = brushGroup ? brushGroup->CurrentBrush() : nullptr;
  const bool fade = fadeOtherSortingLayersToggle && fadeOtherSortingLayersToggle->isOn();
  // The first component decides which layer stays visible; for a SimpleBrush that is the entity it
  // paints, not its filters. With the toggle off, no brush or no components, the original
  // visibility is restored.
  if (fade && brush && !brush->brushComponents.empty())
    presented->UpdateSpriteLayerVisibility(
        GetSortingLayerIdForGridLayer(brush->brushComponents.front()->layerIdForFadeSortingLayers));
  else
    presented->UpdateSpriteLayerVisibilityToOriginalValues();
}

void BrushGroupPanel::Update() {
  if (!brushGroup) return;
  HandleKeys();
  PaintTouches();
  FollowMouse();
}

void BrushGroupPanel::HandleKeys() {
  if (InputMode::TextEditMode() || !brushGroup) return;
  const auto count = static_cast<std::int32_t>(brushGroup->brushes.size());
  // Jumps to the end of the list, where BrushGroup puts its clear brush when it has one.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    brushGroup->MoveToLast();
    UpdateBrush();
  }
  const int digit = ReleasedDigit();
  if (digit >= 1 && digit < count) {
    brushGroup->index = digit;
    UpdateBrush();
  }
  if (engine::Input::GetKeyUp(engine::KeyCode::LeftArrow)) {
    brushGroup->MovePrevious();
    UpdateBrush();
  }
  if (engine::Input::GetKeyUp(engine::KeyCode::RightArrow)) {
    brushGroup->MoveNext();
    UpdateBrush();
  }
}

std::optional<IntVector2> BrushGroupPanel::CellAt(engine::Vector2 screen) const {
  if (!boardView || !boardView->boardCamera) return std::nullopt;
  // Going through the board view's local space keeps cells correct when the board is moved or
  // scaled. Cells are centred on whole numbers: local (2.4, 3.6) is cell (2, 4), while 2.5 rounds
  // to 2 and 3.5 to 4.
  const engine::Vector3 world = boardView->boardCamera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
  const engine::Vector3 local = boardView->transform().InverseTransformPoint(world);
  return IntVector2(engine::RoundHalfEvenToInt32(local.x), engine::RoundHalfEvenToInt32(local.y));
}

void BrushGroupPanel::PaintTouches() {
  const std::vector<TouchItem> touches = TouchInput::touches;  // painting may not change the frame's list
  // A null system turns the interface test below off entirely.
  engine::EventSystem* system = ignoreTouchesOverInterface ? engine::EventSystem::current() : nullptr;
  for (const TouchItem& touch : touches) {
    if (system && (system->IsPointerOverGameObject(touch.id) ||
                   (engine::Input::mousePresent() && system->IsPointerOverGameObject(-1)))) {
      // The stroke has to end here as well, since continue skips the clearing at the bottom;
      // leftover cells would be refused by the next stroke.
      if (touch.phase == engine::TouchPhase::Ended) lastPaintedGridPositions.clear();
      continue;
    }
    const auto cell = CellAt(touch.position);
    const bool down = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved;
    if (down && cell && IsValidGridPosition(*cell) &&
        std::find(lastPaintedGridPositions.begin(), lastPaintedGridPositions.end(), *cell) ==
            lastPaintedGridPositions.end()) {
      const auto brush = brushGroup ? brushGroup->CurrentBrush() : nullptr;
      if (brush && brush->Paint(*cell)) {
        // Recorded only after a successful Paint, which is what lets a failed cell be tried again.
        // The update below receives the whole stroke so far, not just this cell.
        lastPaintedGridPositions.push_back(*cell);
        brush->UpdateGridAndView(lastPaintedGridPositions,
                                 deleteEmptyRowsAndColumnsToggle && deleteEmptyRowsAndColumnsToggle->isOn());
        if (events) events->LevelEditorPainted(*cell);
      }
      UpdateSortingLayerVisibility();  // new views may have been made
    }
    if (touch.phase == engine::TouchPhase::Ended) lastPaintedGridPositions.clear();
  }
}

void BrushGroupPanel::FollowMouse() {
  if (!brushPreview || !engine::Input::mousePresent()) return;
  const auto cell = CellAt(engine::Input::mousePosition());
  const bool valid = cell && IsValidGridPosition(*cell);
  // Hides the preview outside the permitted grid and brings it back when the mouse returns.
  brushPreview->gameObject().SetActive(valid);
  if (!valid) return;
  engine::Vector3 position{static_cast<float>(cell->x), static_cast<float>(cell->y), 0.f};
  // A sprite with its pivot in the corner would start at the cell's centre, so it moves back half
  // a cell: for cell (3, 2) the preview goes to (2.5, 1.5). The overlay gets the opposite half
  // step to stay centred on the cell.
  const bool cornerPivot = brushPreview->sprite && brushPreview->sprite->pivot() == engine::Vector2(0.f, 0.f);
  if (cornerPivot) {
    position.x -= 0.5f;
    position.y -= 0.5f;
  }
  brushPreview->transform().localPosition = position;
  if (brushPreviewClearOverlay)
    brushPreviewClearOverlay->transform().localPosition =
        cornerPivot ? engine::Vector3{0.5f, 0.5f, 0.5f} : engine::Vector3{};
}
