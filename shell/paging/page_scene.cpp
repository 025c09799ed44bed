/*
 * Hosts a page's screen root and turns the pager's fractional index into a pose for it. Setup
 * subscribes to the index signal, and a dispatch reaches TransitionSample as a signed distance in
 * pages. AddSceneRoot adopts a root that was built elsewhere; before that, and again after
 * Cleanup, samples are ignored.
 */
#include "shell/paging/page_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "shell/localization/label_fonts_localizer.h"

namespace {
void StretchOverParent(engine::RectTransform& rect) {
  rect.anchorMin = {0.f, 0.f};
  rect.anchorMax = {1.f, 1.f};
  rect.SetOffsetMin({0.f, 0.f});
  rect.SetOffsetMax({0.f, 0.f});
}
}  // namespace

void PageScene::Setup(Pagination& pagination, int pageId) {
  PageId = pageId;
  // The old listener has to leave the old signal before either pointer is replaced; afterwards it
  // could no longer be named for removal.
  if (_pagination && _listener) _pagination->CurrentPageIndexSignal().RemoveListener(*_listener);
  _pagination = engine::Ref<Pagination>(&pagination);
  auto self = engine::Ref<PageScene>(this);
  _listener = std::make_unique<Callback<float>>([self](float index) {
    if (self) self->TransitionSample(index - static_cast<float>(self->PageId));
  });
  pagination.CurrentPageIndexSignal().AddListener(*_listener);
}

void PageScene::OnDestroy() {
  if (_pagination && _listener) _pagination->CurrentPageIndexSignal().RemoveListener(*_listener);
}

void PageScene::TransitionSample(float t) {
  if (!_sceneRoot) return;
  if (std::abs(t) < 0.99f) {
    _sceneRoot->SetActive(true);
    // With the index at 1.25, page 1 gets t = 0.25 and shows at 0.75; with the index at 0.75 it
    // gets -0.25 and hides at 0.25. The two poses mirror each other.
    if (t >= 0.f)
      _sceneRoot->TransitionSample(SceneTransition::Show, 1.f - std::abs(t));
    else
      _sceneRoot->TransitionSample(SceneTransition::Hide, std::abs(t));
  } else {
    _sceneRoot->SetActive(false);
  }
}

void PageScene::SetActive(bool active) {
  if (_sceneRoot) _sceneRoot->SetActive(active);
}

void PageScene::AddSceneRoot(engine::Ref<AnimatedSceneRoot> root) {
  if (!root) return;
  _sceneRoot = root;
  auto& object = root->gameObject();
  if (root->_canvas)
    if (auto scaler = root->_canvas->GetComponent<engine::CanvasScaler>()) scaler->SetEnabled(false);
  if (auto fonts = object.GetComponent<LabelFontsLocalizer>()) {
    fonts->Localize();
    engine::Object::Destroy(fonts.Get());
  }
  StretchOverParent(engine::RectOf(object));
  if (root->_canvas) StretchOverParent(engine::RectOf(root->_canvas->gameObject()));
  if (root->_canvasGroup) StretchOverParent(engine::RectOf(root->_canvasGroup->gameObject()));
  object.SetParent(&gameObject(), false);
  if (root->_canvas) root->_canvas->transform().localScale = {1.f, 1.f, 1.f};
}

void PageScene::Cleanup() {
  if (!_sceneRoot) return;
  auto& object = _sceneRoot->gameObject();
  object.SetActive(false);
  engine::Object::Destroy(&object);
  _sceneRoot = {};
  // NotLoaded lets LoadAndConfigureAsync load this page again.
  LoadingState = PageLoadingState::NotLoaded;
}
