/*
 * Adapts the brush panels and the board to a window whose proportions differ from the canvas's
 * reference resolution. Start takes the reference ratio as the baseline, Update compares the
 * window with the last ratio and passes the change in height to the panels, and PlaceBoard then
 * moves the board once a level exists.
 */
#include "devtools/level_editor/level_editor_screen_ratio_adapter.h"

#include "engine/core/screen.h"
#include "puzzle_engine/kernel/injector.h"

namespace {
[[maybe_unused]] const bool registered = (BoardTypes::RegisterInjected<LevelEditorScreenRatioAdapter>(), true);
}  // namespace

void LevelEditorScreenRatioAdapter::Start() {
  if (!round && Injector::Has<Round>()) round = Injector::Get<Round>().get();
  if (!canvasScaler) return;
  ratio = canvasScaler->referenceResolution.x / canvasScaler->referenceResolution.y;
  canvasRect = canvasScaler->gameObject().GetComponent<engine::RectTransform>();
}

void LevelEditorScreenRatioAdapter::Update() {
  if (!canvasScaler || engine::Screen::height() <= 0) return;
  const float r = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  if (r == ratio) return;
  // With the canvas width kept, this is the new height minus the old: going from 1280x720 to
  // 1280x800 gives 800 * (1 - 1.6 / 1.778) = 80. A wider window gives a negative value.
  const float gained = canvasRect ? canvasRect->rect().height * (1.f - r / ratio) : 0.f;
  if (brushGroupPanel) brushGroupPanel->anchoredPosition.y += gained;
  if (brushes) brushes->sizeDelta.y += gained;
  ratio = r;
  StartCoroutine(PlaceBoard());
}

engine::Coroutine LevelEditorScreenRatioAdapter::PlaceBoard() {
  co_yield nullptr;
  while (!round || !round->currentLevel) {
    co_yield nullptr;
    if (!round && Injector::Has<Round>()) round = Injector::Get<Round>().get();
  }
  if (!boardView || !boardView->boardCamera || !brushGroupPanel || !canvasScaler) co_return;
  const float screenX = (brushGroupPanel->rect().width + 100.f) / canvasScaler->referenceResolution.x *
                        static_cast<float>(engine::Screen::width());
  const float x = boardView->boardCamera->ScreenToWorldPoint({screenX, 0.f, 0.f}).x;
  // Read before ScaleAndCenterBoard, so that the old y and z can be put back and only x changes.
  const engine::Vector3 before = boardView->transform().position();
  boardView->ScaleAndCenterBoard();
  boardView->transform().SetPosition({x, before.y, before.z});
  ++placements;
}
