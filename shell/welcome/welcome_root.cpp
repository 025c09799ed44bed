/*
 * Puts up a start screen whose two buttons lead into a login or a tutorial. RegisterWelcomeScreen
 * supplies the builder that lays out the nodes and fills in the root's references;
 * LoadWelcomeAsyncCommand loads the scene and then calls Configure, which hooks up the buttons.
 * Configure has to come after the build, since it reads the button references just once. A login
 * press runs a static coroutine that gives input back unless the main screen load takes over.
 */
#include "shell/welcome/welcome_root.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "engine/render/texture_generators.h"
#include "foundation/network/network_helper.h"
#include "shell/popups/popup_commands.h"
#include "foundation/commands/command_factory.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/screen_art/screen_art.h"

void WelcomeRoot::Configure() {
  auto self = engine::Ref<WelcomeRoot>(this);
  if (_loginButton)
    login_ = _loginButton->onClick.AddListener([self] {
      if (self) self->OnLoginButtonClicked();
    });
  if (_tutorialButton)
    tutorial_ = _tutorialButton->onClick.AddListener([self] {
      if (self) self->OnTutorialButtonClicked();
    });
  if (_funnelTracking) _funnelTracking->TrackIntroWelcomeScreen();
}

void WelcomeRoot::SetInteractable(bool interactable) {
  if (_canvasGroup) _canvasGroup->interactable = interactable;
}

void WelcomeRoot::OnTutorialButtonClicked() {
  // Input goes off before the routine starts, so a second press cannot start the tutorial twice.
  SetInteractable(false);
  if (_welcomeTutorial && _coroutineRunner) _coroutineRunner->StartRoutine(_welcomeTutorial->Run());
}

void WelcomeRoot::OnLoginButtonClicked() {
  if (!_coroutineRunner) return;
  _coroutineRunner->StartRoutine(DoFacebookLoginAndProceed(engine::Ref<WelcomeRoot>(this), _mainScreen, _loginProcess,
                                                           _funnelTracking, _commandFactory)
                                     .Share());
}

// Takes copies of what it needs instead of reading members, because it can outlive the screen.
// self is tested again at each use, as the screen may go away during a wait.
engine::Coroutine WelcomeRoot::DoFacebookLoginAndProceed(engine::Ref<WelcomeRoot> self,
                                                         std::shared_ptr<ILoadMainScreenOperation> mainScreen,
                                                         std::shared_ptr<IFacebookLoginProcessOperation> loginProcess,
                                                         std::shared_ptr<IFunnelTracking> funnel,
                                                         CommandFactory* factory) {
  if (self) self->SetInteractable(false);
  bool successful = false;
  // Offline, no login is tried. successful stays false, so the player gets the buttons back once
  // the popup command ends.
  if (NetworkHelper::IsOffline()) {
    if (self && self->_modalBackground) self->_modalBackground->Reset();
    if (factory) co_yield factory->Get<ShowOfflinePopupAsyncCommand>()->ExecuteAsync();
  } else {
    if (funnel) funnel->TrackIntroLogin();
    // Shared, so that the login routine can write its outcome across the wait. It starts false:
    // without a login process the attempt counts as failed.
    auto result = std::make_shared<bool>(false);
    if (loginProcess) {
      if (auto login = loginProcess->Run(TimeoutBehaviourType::DiscardFromQueue, result)) co_yield login;
    }
    successful = *result;
  }
  // On success the coroutine ends with input still off, so nothing can be pressed while the main
  // screen takes over. Without a mainScreen even a successful login falls through and input comes
  // back.
  if (successful && mainScreen) {
    if (auto load = mainScreen->Run(true)) co_yield load;
    co_return;
  }
  if (self) self->SetInteractable(true);
}

void WelcomeRoot::OnDestroy() {
  login_.Reset();
  tutorial_.Reset();
  AnimatedSceneRoot::OnDestroy();
}

void WelcomeRoot::VisitReferences(engine::ReferenceVisitor& visit) {
  AnimatedSceneRoot::VisitReferences(visit);
  visit("_loginButton", _loginButton);
  visit("_tutorialButton", _tutorialButton);
}

std::shared_ptr<engine::RoutineHandle> LoadWelcomeAsyncCommand::ExecuteAsync() { return StartCoroutine(Run()); }

engine::RoutinePtr LoadWelcomeAsyncCommand::Run() {
  // The coroutine holds a shared_ptr to its command, which keeps the command alive during the load
  // even if the caller lets go.
  return Body(std::static_pointer_cast<LoadWelcomeAsyncCommand>(shared_from_this())).Share();
}

engine::Coroutine LoadWelcomeAsyncCommand::Body(std::shared_ptr<LoadWelcomeAsyncCommand> self) {
  // Kept in a local because the loaded root is read from this same command after the wait.
  auto load = self->commandFactory()->Get<LoadSceneCommand<WelcomeRoot>>();
  co_yield load->ExecuteAsync(engine::LoadSceneMode::Single);
  if (auto root = load->LoadedSceneRoot()) root->Configure();
}

void RegisterWelcomeScreen() {
  engine::RegisterScreen("Welcome", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "WelcomeCanvas");
    auto gradient = engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
        8, 256, engine::Color::FromRgb(0x7B4FC9), engine::Color::FromRgb(0x2A1B5E)));
    canvas.Child("Backdrop").Stretch().Image(gradient);
    // Title, gems and buttons hang under this node, so one CanvasGroup switches them together; the
    // backdrop stays outside it.
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<WelcomeRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    engine::UiNode title = group.Child("Title").Top(160, 150);
    ScreenArt::LocalizedText(title, "titleWelcome", 84, engine::Color::white()).BestFit(40, 84);
    // gems and shapes are read with the same index, so both need five entries to match the loop: i
    // = 1 gives a hexagon in 0x43A047.
    constexpr std::uint32_t gems[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA};
    constexpr engine::GemShape shapes[] = {engine::GemShape::Square, engine::GemShape::Hexagon,
                                           engine::GemShape::Diamond, engine::GemShape::Round,
                                           engine::GemShape::Triangle};
    engine::UiNode row = group.Child("Gems").Center(660, 130, 0, 220)
                             .HorizontalLayout(2, {}, engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i)
      row.Child("Gem").LayoutSize(124, 124).Image(
          engine::Sprite::Create(engine::TextureGenerators::Gem(128, shapes[i], engine::Color::FromRgb(gems[i]))));
    engine::UiNode subtitle = group.Child("Subtitle").Center(620, 120, 0, 40);
    ScreenArt::LocalizedText(subtitle, "welcome_subtitle", 40, engine::Color::white()).BestFit(24, 40);
    ScreenArt::Button(group, "TutorialButton", "button_playNow", ScreenArt::kConfirm)
        .Center(460, 130, 0, -250).Bind(root._tutorialButton);
    ScreenArt::Button(group, "LoginButton", "facebook_login", ScreenArt::kAccent)
        .Center(460, 110, 0, -420).Bind(root._loginButton);
  });
}
