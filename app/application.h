#pragma once
// The application object of the scene "Application": it builds the injection context,
// binds every service in a fixed order (ApplicationBindings), fills their injected fields,
// records the app version and runs the start-up: the staged initialisation, then the
// first-screen decision. Pause and resume reach the pause manager only once both are done.
// A soft restart destroys it with its scene root and loads a new one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/runtime/type_name.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "shell/input_block/block_input_engine.h"
#include "shell/neighbours/device_services.h"
#include "shell/neighbours/i_facebook_manager.h"
#include "shell/neighbours/i_interstitial_ads_service.h"
#include "shell/neighbours/i_video_ads_manager.h"
#include "shell/neighbours/i_video_ads_service.h"
#include "shell/services/app_version_service.h"
#include "shell/services/application_pause_manager.h"
#include "shell/services/scheduler.h"
#include "shell/startup/start_root.h"

class DontEverDestroyServices;
class Application;

// One row of the binding table: its number, the type it binds and how.
struct ApplicationBinding {
  int number;
  std::string boundAs;
  std::function<void(Application& app, Injection::Injector& injector, DontEverDestroyServices* holder)> bind;
};

// The 57 rows in their order, then the bindings of this build's own seams (the
// implementations of interfaces the shell declares for the layers above it).
const std::vector<ApplicationBinding>& ApplicationBindings();
const std::vector<ApplicationBinding>& ApplicationSeamBindings();

class Application : public engine::Component {
 public:
  // Set with the scene (components on the same object).
  engine::Ref<AppVersionInfoView> _appVersionService;
  engine::Ref<Foundation::CoroutineRunner> _coroutineRunner;
  engine::Ref<Services::Scheduler> _scheduler;
  std::shared_ptr<IHelpshiftService> _supportService;
  engine::Ref<BlockInputEngine> _blockInput;
  std::shared_ptr<IVideoAdsService> _videoAdsService;
  std::shared_ptr<IVideoAdsManager> _videoAdsManager;  // with the app's own video service only
  // The same object as the video service when it is the app's own (one listener of the mediation).
  std::shared_ptr<IInterstitialAdsService> _interstitialAdsService;

  ApplicationContext& context() { return *_context; }
  const std::shared_ptr<AppVersionService>& versionService() const { return _versionService; }
  const std::shared_ptr<CommandFactory>& sharedCommandFactory() const { return _commandFactory; }
  const std::shared_ptr<IFacebookManager>& facebookManager() const { return _facebookManager; }
  const std::shared_ptr<ApplicationPauseManager>& pauseManager() const { return _applicationPauseManager; }
  CommandFactory& commandFactory() { return *_commandFactory; }
  bool initialized() const { return _initialized; }
  // The routine of the start-up (initialisation and first screen), for tests.
  const std::shared_ptr<engine::RoutineHandle>& loading() const { return loading_; }

  // Fills the object's injected fields from the context (scene components that are not
  // loaded through LoadSceneCommand).
  void Inject(Injection::Injectable& object);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Steps of Awake, in order.
  void BindServices();
  void InjectApplication();
  void SetupVersionNumber();

 private:
  engine::Coroutine LoadDefaultScene();

  std::unique_ptr<ApplicationContext> _context;
  std::shared_ptr<CommandFactory> _commandFactory;
  std::shared_ptr<AppVersionService> _versionService;
  std::shared_ptr<IFacebookManager> _facebookManager;
  std::shared_ptr<ApplicationPauseManager> _applicationPauseManager;
  std::shared_ptr<engine::RoutineHandle> loading_;
  bool _initialized = false;
};

// Registers the scene "Application": its root object with StartRoot, the application
// object and the components it binds.
void RegisterApplicationScene();

GAME_TYPE_NAME(Application, "Application")
