/*
 * Connects a row of page containers to a Pagination and tracks which one is current. A finished
 * snap arrives in HandleSnappedToPage, which in endless mode rotates the containers and turns the
 * slot number into a list index before the OnSnappedToPage hook sees it. _pageOffset links the two
 * numberings: container i sits in slot (i + _pageOffset) % n.
 */
#include "shell/paging/paged_scene_root.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "shell/audio/audio_manager.h"

void PagedSceneRoot::SetupPages(int numPages) {
  SetPages(numPages);
  // Later calls may add pages, but the listeners and LoadScenes start just once.
  if (_setup || !_pagination) return;
  _setup = true;
  auto self = engine::Ref<PagedSceneRoot>(this);
  _snapListener = std::make_unique<Callback<int>>([self](int page) {
    if (self) self->HandleSnappedToPage(page);
  });
  _slideListener = std::make_unique<Callback<float>>([self](float slide) {
    if (self) self->OnSlidePage(slide);
  });
  _pagination->SnappedToPage.AddListener(*_snapListener);
  _pagination->CurrentPageIndexSignal().AddListener(*_slideListener);
  StartCoroutine(LoadScenes());
}

void PagedSceneRoot::SetPages(int numPages) {
  numPages = std::min(numPages, static_cast<int>(_pages.size()));
  // _pageId counts the containers already handled, so SetupPages(1) followed by SetupPages(3) adds
  // just indices 1 and 2.
  for (int index = _pageId; index < numPages; ++index) {
    if (_pages[index] && _pagination) {
      _pages[index]->Setup(*_pagination, index);
      _pagination->AddPage(engine::RectOf(_pages[index]->gameObject()));
    }
    ++_pageId;
  }
  RepositonPages();
}

void PagedSceneRoot::RepositonPages() {
  if (!_pagination) return;
  const int n = _pagination->NumPages();
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
    if (!_pages[i]) continue;
    _pages[i]->PageId = n > 0 ? (i + _pageOffset) % n : i + _pageOffset;
    _pagination->CalculatePagePostion(engine::RectOf(_pages[i]->gameObject()), _pages[i]->PageId);
  }
}

void PagedSceneRoot::HandleSnappedToPage(int page) {
  const int n = _pagination ? _pagination->NumPages() : 0;
  if (_pagination && _pagination->IsEndless && n > 0) {
    // With three pages and offset 0, a snap to slot 2 gives 0 + 1 - 2 = -1, wrapped to 2.
    // Container 2 then sits in slot (2 + 2) % 3 = 1, and page becomes (3 + 1 - 2) % 3 = 2.
    _pageOffset = _pageOffset + 1 - page;
    if (_pageOffset < 0) _pageOffset += n;
    _pageOffset %= n;
    RepositonPages();
    page = (n + 1 - _pageOffset) % n;
  }
  _page = page;
  OnSnappedToPage(page);
}

void PagedSceneRoot::OnGotoButtonPressed(int page) {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  if (_pagination) _pagination->ScrollToPage(page, 0.f);
}

void PagedSceneRoot::OnPrevButtonPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  // From page 0 this asks for -1, which ScrollToPage wraps to the last page in endless mode and
  // clamps to 0 otherwise.
  if (_pagination) _pagination->ScrollToPage(_pagination->GetCurrentPage() - 1, 0.f);
}

void PagedSceneRoot::OnNextButtonPressed() {
  AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
  if (_pagination) _pagination->ScrollToPage(_pagination->GetCurrentPage() + 1, 0.f);
}

namespace {
engine::Coroutine OneFrame() { co_yield nullptr; }
}  // namespace

// The base version loads no page; it just waits one frame.
engine::RoutinePtr PagedSceneRoot::LoadScenes() { return OneFrame().Share(); }

void PagedSceneRoot::AddSceneRoot(engine::Ref<AnimatedSceneRoot> sceneRoot, int pageId) {
  if (!sceneRoot || pageId < 0 || pageId >= static_cast<int>(_pages.size()) || !_pages[pageId]) return;
  _pages[pageId]->AddSceneRoot(sceneRoot);
  sceneRoot->SetZIndex(GetZIndex());
  if (auto holder = DontEverDestroyServices::FindInstance(); holder && holder->UiCamera && _canvas)
    holder->UiCamera->depth = static_cast<float>(_canvas->sortingOrder - 1);
  // Repositioning also dispatches the current page index, which poses the new root or hides it
  // right away.
  RepositonPages();
}

void PagedSceneRoot::UnloadUnused() {
  // By list index in both modes, so the page the screen resumes on keeps its root.
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i)
    if (i != _page && _pages[i]) _pages[i]->Cleanup();
}

void PagedSceneRoot::SetActive(bool active) {
  if (_page >= 0 && _page < static_cast<int>(_pages.size()) && _pages[_page]) _pages[_page]->SetActive(active);
}

void PagedSceneRoot::AfterTransition(SceneTransition from, SceneTransition to) {
  ModalSceneRoot::AfterTransition(from, to);
  if (to == SceneTransition::Supsend) UnloadUnused();
}
