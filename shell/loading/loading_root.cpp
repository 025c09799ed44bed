/*
 * Builds the loading screen and opens it in one of two looks: a full background with a turning
 * indicator, or a small badge for a purchase. Both looks are built together, and Configure
 * switches between them. The command loads the scene, waits for its root, configures it and then
 * starts showing it. The root can also run a caller's loading routine on its own runner.
 */
#include "shell/loading/loading_root.h"

#include "engine/render/texture_generators.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "shell/loading/circle_motion.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/screen_art/screen_art.h"
#include "shell/widgets/small_widgets.h"

// The regular indicator and the background go together, and the purchase badge is their opposite.
// Leaving the background off lets the scene beneath a purchase stay visible.
void LoadingRoot::Configure(bool isPurchaseLoading) {
  if (_regularLoading) _regularLoading->SetActive(!isPurchaseLoading);
  if (_background) _background->SetActive(!isPurchaseLoading);
  if (_purchaseLoading) _purchaseLoading->SetActive(isPurchaseLoading);
  for (auto& particles : _particleSystems)
    if (particles) particles->Play();
}

std::shared_ptr<engine::RoutineHandle> LoadingRoot::ExecuteAsync(engine::RoutinePtr loadEnumerator) {
  engine::Log::Info("LoadingRoot.ExecuteAsync");
  // Without a runner the routine is not started and the caller gets null, so the handle must be
  // checked before use.
  if (!_coroutineRunner) return nullptr;
  return _coroutineRunner->StartRoutine(std::move(loadEnumerator));
}

std::shared_ptr<engine::RoutineHandle> LoadLoadingAsyncCommand::ExecuteAsync(bool isPurchaseLoading) {
  return StartCoroutine(Run(isPurchaseLoading));
}

engine::RoutinePtr LoadLoadingAsyncCommand::Run(bool isPurchaseLoading) {
  // The coroutine receives a shared pointer to its command, which keeps the command alive while
  // the load is suspended.
  return Body(std::static_pointer_cast<LoadLoadingAsyncCommand>(shared_from_this()), isPurchaseLoading).Share();
}

engine::Coroutine LoadLoadingAsyncCommand::Body(std::shared_ptr<LoadLoadingAsyncCommand> self, bool isPurchaseLoading) {
  auto load = self->commandFactory()->Get<LoadModalSceneCommand<LoadingRoot>>();
  // A purchase loads on top of the current scene, which must survive it; regular loading replaces
  // the current scene.
  auto loading =
      load->ExecuteAsync(isPurchaseLoading ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  co_yield loading;
  self->LoadingRoot_ = load->LoadedSceneRoot();
  // When the load yields no root there is nothing to configure or show, and LoadingRoot_ stays
  // empty for whoever reads it.
  if (!self->LoadingRoot_) co_return;
  // Comes before the showing starts, so the screen does not appear with the wrong indicator.
  self->LoadingRoot_->Configure(isPurchaseLoading);
  // Started but not awaited: the command's routine ends while the screen may still be appearing.
  self->StartCoroutine(load->ShowModal(true));
}

void RegisterLoadingScreen() {
  engine::RegisterScreen("Loading", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = ScreenArt::ScreenCanvas(screen, "LoadingCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<LoadingRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    // Eight pixels of width are enough because the colour changes only from top to bottom and the
    // image is stretched.
    auto gradient = engine::Sprite::Create(engine::TextureGenerators::VerticalGradient(
        8, 256, engine::Color::FromRgb(0x7B4FC9), engine::Color::FromRgb(0x2A1B5E)));
    group.Child("Background").Stretch().Image(gradient).Bind(root._background);

    // The round's indicator: a turning ray disc behind a gem, and the orbiting dot.
    engine::UiNode regular = group.Child("RegularLoading").Center(400, 400);
    regular.Bind(root._regularLoading);
    regular.Child("Rays").Center(360, 360).Image(ScreenArt::DiscSprite(), engine::Color(1.f, 1.f, 1.f, 0.18f))
        .Add<Godrays>();
    // The indicators' gems are made when a loading screen first shows.
    regular.Child("Gem").Center(200, 200).Image(engine::Sprite::Generate(192, 192, [] {
      return engine::TextureGenerators::Gem(192, engine::GemShape::Diamond, engine::Color::FromRgb(0x1E88E5));
    }));
    // The dot moves in world space in front of the UI camera; only its trail is drawn.
    engine::UiNode dot = regular.Child("Dot").Center(24, 24);
    auto& motion = dot.Add<CircleMotion>();
    // The dot's node is given no image, so without this trail the motion would run unseen.
    motion.trailRenderer = dot.object().AddComponent<engine::TrailRenderer>();
    auto sparkles = regular.Child("Sparkles").object().AddComponent<engine::ParticleSystem>();
    // Configure plays the systems in this list, so one that is not added here would not be started
    // by it.
    root._particleSystems.push_back(sparkles);

    // The purchase's indicator: a small dimmed badge.
    engine::UiNode purchase = group.Child("PurchaseLoading").Center(220, 220)
                                  .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kDim);
    // Binding gives the root the object that Configure turns on and off; the regular indicator and
    // the background are bound the same way.
    purchase.Bind(root._purchaseLoading);
    purchase.Child("Gem").Center(120, 120).Image(engine::Sprite::Generate(128, 128, [] {
      return engine::TextureGenerators::Gem(128, engine::GemShape::Round, engine::Color::FromRgb(0xFDD835));
    }));
  });
}
