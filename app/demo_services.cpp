/*
 * Sets up what demo scenes need to show modals and to have a player without the application
 * object. Attach puts the runner and the input blocker on the host and binds them with the
 * factory, HUD and modal manager; BindOfflinePlayer adds the player side. Both only bind, so the
 * demo calls PostBindings after them.
 */
#include "app/demo_services.h"

#include "economy/player/main_player.h"
#include "shell/localization/localization_service.h"
#include "shell/neighbours/i_missions_manager.h"
#include "shell/neighbours/local_notifications.h"
#include "shell/settings/game_features.h"
#include "social/offline/offline_social_services.h"

namespace {

// No missions are known without the meta features: no points, nothing special.
class NoMissions final : public IMissionsManager, public MissionProgressTracker {
 public:
  void Initialize() override {}
  bool IsFeatureUnlocked() const override { return false; }
  bool IsSpecialLevelUnlocked() const override { return false; }
  int Points() const override { return 0; }
  // The object is its own tracker, so the reference is good for as long as the manager lives.
  MissionProgressTracker& ProgressTracker() override { return *this; }
};

}  // namespace

void DemoServices::Attach(engine::GameObject& host, const std::string& name) {
  LocalizationService::Instance().Initialize();
  runner = host.AddComponent<Foundation::CoroutineRunner>();
  blocker = host.AddComponent<BlockInputEngine>();
  blocker->contextNameForDebug = name;
  auto blockerImage = engine::GameObject::Create("InputBlocker");
  blockerImage->SetActive(false);
  engine::Object::DontDestroyOnLoad(blockerImage.Get());  // as long as the blocker, across the demo's scene loads
  blocker->blockerImage = blockerImage;
  auto& bindings = context.Injector;
  // Bound by reference: the host holds the runner and blocker, DemoServices the factory, and they
  // must outlive the use of these bindings.
  bindings.BindReference<Foundation::CoroutineRunner>(*runner.Get());
  bindings.BindReference<CommandFactory>(factory);
  bindings.BindReference<IBlockInputEngine>(*blocker.Get());
  bindings.Bind<HudControllerService>(hud);
  bindings.Bind<ModalSceneManager>(modals);
}

void BindOfflinePlayer(Injection::Injector& injector, const std::shared_ptr<MainPlayer>& player,
                       const std::shared_ptr<GameFeatures>& features) {
  injector.Bind<IFacebookManager>(std::make_shared<OfflineFacebookManager>());
  injector.Bind<IMissionsManager>(std::make_shared<NoMissions>());
  injector.Bind<LocalNotifications>(std::make_shared<LocalNotifications>());
  // Both types lead to the same object, so all code shares one player state.
  injector.Bind<IMainPlayer>(player);
  injector.Bind<MainPlayer>(player);
  injector.Bind<GameFeatures>(features);
}
