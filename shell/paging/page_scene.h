#pragma once
// One page container of a paged screen: hosts the root of a page's screen, moved in from
// its own scene, and poses it as the pages slide.
#include "engine/core/component.h"
#include "engine/core/reference_visitor.h"
#include "engine/runtime/enum_table.h"
#include "foundation/signals/callback.h"
#include "shell/paging/pagination.h"
#include "shell/scenes/animated_scene_root.h"

enum class PageLoadingState : int { NotLoaded = 0, Loading = 1, Loaded = 2 };
GAME_ENUM(PageLoadingState, GAME_ENUM_VALUE(NotLoaded), GAME_ENUM_VALUE(Loading), GAME_ENUM_VALUE(Loaded))

class PageScene : public engine::Component {
 public:
  int PageId = 0;
  PageLoadingState LoadingState = PageLoadingState::NotLoaded;

  void Setup(Pagination& pagination, int pageId);
  // t: how many pages away the page is (signed).
  void TransitionSample(float t);
  void SetActive(bool active);
  void AddSceneRoot(engine::Ref<AnimatedSceneRoot> root);
  void Cleanup();
  const engine::Ref<AnimatedSceneRoot>& sceneRoot() const { return _sceneRoot; }

  void OnDestroy() override;

 private:
  engine::Ref<AnimatedSceneRoot> _sceneRoot;
  engine::Ref<Pagination> _pagination;
  std::unique_ptr<Callback<float>> _listener;
};
