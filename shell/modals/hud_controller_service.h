#pragma once
// The HUD hub: lets modal screens, commands and effects reach the main-menu HUD and the
// navigation bar without knowing them. Every operation does nothing while its slot is
// empty; a slot whose object was destroyed counts as empty.
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "shell/modals/hud_roots.h"
#include "shell/scenes/scene_transition.h"
#include "shell/types/resource_type.h"

class HudControllerService : public Injection::Injectable {
 public:
  engine::Ref<HudSceneRoot> hudRoot;
  engine::Ref<NavBarSceneRoot> navBarRoot;
  engine::Ref<engine::RectTransform> experienceStar;

  // Xp: the level star; any other type: the HUD's position for it.
  engine::Ref<engine::RectTransform> GetResourcePosition(ResourceType type);
  // Start the root's transition on the runner; the call does not wait.
  void TransitionHud(SceneTransition transition);
  void TransitionNavBar(SceneTransition transition);
  void SetPage(int page, bool animated);
  void UpdateView();
  void Initialize() {}

 private:
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  GAME_INJECT(Injection::Injectable, _coroutineRunner)
};

GAME_TYPE_NAME(HudControllerService, "HudControllerService")
