/*
 * Picks the overview out of the registered scene roots by full type name and casts it to the
 * interface.
 */
#include "shell/menu_modals/tournaments_screen.h"

engine::Ref<ModalSceneRoot> ITournamentOverview::FindRoot() {
  for (const auto& type : SceneRoot::GetRegisteredTypes()) {
    auto root = SceneRoot::GetInstance(type);
    if (root && root->TypeFullName() == RootTypeName) return root.As<ModalSceneRoot>();
  }
  return {};
}

ITournamentOverview* ITournamentOverview::Find() {
  // Null too if the root lacks this interface.
  auto root = FindRoot();
  return root ? dynamic_cast<ITournamentOverview*>(root.Get()) : nullptr;
}
