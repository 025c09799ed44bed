#pragma once
// The update screen ("ForceUpdate"): a friendly request to update that the player may put
// off (Later), or a forced update that cannot be passed. Update opens the store page and
// leaves the screen as it is, so a player who comes back without updating sees it again.
#include <string>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/runtime/type_name.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/commands/base_async_command.h"
#include "shell/scenes/scene_root.h"
#include "shell/services/update_checker.h"

namespace QmConfiguration::Menu::ForceUpdate {
// The application's store package id is a build setting.
#ifndef GAME_STORE_PACKAGE_ID
#define GAME_STORE_PACKAGE_ID "com.gemrush.game"
#endif
inline constexpr const char* PackageId = GAME_STORE_PACKAGE_ID;
// The store's own link to the game's page.
inline const std::string AppStoreLink = std::string("market://details?id=") + PackageId;
// The same page as a web address, which the desktop's opener takes (it opens only http
// and https); GAME_STORE_URL replaces it at run time.
std::string DesktopStoreLink();
}  // namespace QmConfiguration::Menu::ForceUpdate

class ForceUpdateRoot : public SceneRoot {
  GAME_SCENE_ROOT(ForceUpdateRoot)

 public:
  engine::Ref<engine::Label> _descriptionText;
  engine::Ref<engine::Button> _laterButton;
  engine::Ref<engine::Button> _updateButton;
  engine::Ref<engine::Button> _forceUpdateButton;

  bool Finished() const { return finished_; }

  void Configure(UpdateChecker::Mode updateMode);
  void OnLaterButtonClicked();
  void OnUpdateButtonClicked();

  void OnDestroy() override;
  void VisitReferences(engine::ReferenceVisitor& visit) override;

 private:
  void RemoveListeners();

  bool finished_ = false;
  engine::Subscription later_;
  engine::Subscription update_;
  engine::Subscription forceUpdate_;
};

class LoadForceUpdateAsyncCommand : public BaseAsyncCommand {
 public:
  std::shared_ptr<engine::RoutineHandle> ExecuteAsync(UpdateChecker::Mode updateMode);
  // Ends once the player chose Later; never in the forced mode.
  engine::RoutinePtr Run(UpdateChecker::Mode updateMode);

 private:
  static engine::Coroutine Body(std::shared_ptr<LoadForceUpdateAsyncCommand> self, UpdateChecker::Mode updateMode);
};

void RegisterForceUpdateScreen();

GAME_TYPE_NAME(ForceUpdateRoot, "ForceUpdateRoot")
GAME_TYPE_NAME(LoadForceUpdateAsyncCommand, "LoadForceUpdateAsyncCommand")
