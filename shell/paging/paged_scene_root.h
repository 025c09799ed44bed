#pragma once
// A modal screen of pages side by side that the player swipes between; each page is a
// screen of its own, loaded when first reached and moved into its page container. In the
// endless carousel the page just reached is rotated into the middle slot.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/yield_instruction.h"
#include "foundation/commands/command_factory.h"
#include "shell/modals/modal_scene_root.h"
#include "shell/paging/page_scene.h"
#include "shell/paging/pagination.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/splash/dont_ever_destroy_services.h"
#include "shell/splash/splash_screen.h"

class PagedSceneRoot : public ModalSceneRoot {
 public:
  engine::Ref<Pagination> _pagination;
  std::vector<engine::Ref<PageScene>> _pages;  // left to right; the index is the page number

  int Page() const { return _page; }
  int pageOffset() const { return _pageOffset; }

  void SetupPages(int numPages);
  virtual void OnGotoButtonPressed(int page);
  void OnPrevButtonPressed();
  void OnNextButtonPressed();
  virtual engine::RoutinePtr LoadScenes();
  template <class T>
  void LoadAndConfigureAsync(int pageId, std::function<void(T*)> configure);
  template <class T>
  engine::RoutinePtr LoadAndConfigure(int pageId, std::function<void(T*)> configure);
  void AddSceneRoot(engine::Ref<AnimatedSceneRoot> sceneRoot, int pageId);
  virtual void OnSlidePage(float /*pageSlide*/) {}
  virtual void OnSnappedToPage(int /*page*/) {}
  // Suspended: every page but the current one goes (by list index, the carousel too).
  void UnloadUnused();
  void SetActive(bool active) override;
  void AfterTransition(SceneTransition from, SceneTransition to) override;
  void HandleSnappedToPage(int page);
  void RepositonPages();

  void VisitReferences(engine::ReferenceVisitor& visit) override {
    ModalSceneRoot::VisitReferences(visit);
    visit("_pagination", _pagination);
    visit("_pages", _pages);
  }

 protected:
  CommandFactory* _commandFactory = nullptr;

 private:
  void SetPages(int numPages);
  template <class T>
  static engine::Coroutine LoadBody(engine::Ref<PagedSceneRoot> self, int pageId, std::function<void(T*)> configure);

  int _pageOffset = 0;
  int _page = 0;
  int _pageId = 0;
  bool _setup = false;
  std::unique_ptr<Callback<int>> _snapListener;
  std::unique_ptr<Callback<float>> _slideListener;
  GAME_INJECT(ModalSceneRoot, _commandFactory)
};

template <class T>
void PagedSceneRoot::LoadAndConfigureAsync(int pageId, std::function<void(T*)> configure) {
  if (pageId < 0 || pageId >= static_cast<int>(_pages.size()) || !_pages[pageId]) return;
  if (_pages[pageId]->LoadingState != PageLoadingState::NotLoaded) return;
  StartCoroutine(LoadAndConfigure<T>(pageId, std::move(configure)));
}

template <class T>
engine::RoutinePtr PagedSceneRoot::LoadAndConfigure(int pageId, std::function<void(T*)> configure) {
  return LoadBody<T>(engine::Ref<PagedSceneRoot>(this), pageId, std::move(configure)).Share();
}

template <class T>
engine::Coroutine PagedSceneRoot::LoadBody(engine::Ref<PagedSceneRoot> self, int pageId,
                                           std::function<void(T*)> configure) {
  if (!self || pageId < 0 || pageId >= static_cast<int>(self->_pages.size())) co_return;
  self->_pages[pageId]->LoadingState = PageLoadingState::Loading;
  auto load = self->_commandFactory->template Get<LoadSceneCommand<T>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  if (!self) co_return;
  engine::Ref<T> root = load->LoadedSceneRoot();
  if (root) {
    // Only the emptied scene goes: its root moves into the page below.
    const engine::Scene scene = root->gameObject().scene();
    self->AddSceneRoot(engine::Ref<AnimatedSceneRoot>(root), pageId);
    engine::SceneManager::UnloadSceneAsync(scene.name());
  }
  if (configure) configure(root.Get());
  SplashScreen::Dismiss();
  self->_pages[pageId]->LoadingState = PageLoadingState::Loaded;
}
