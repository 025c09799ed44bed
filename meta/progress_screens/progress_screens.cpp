/*
 * Lays out the two progress scenes in code and runs each from loading to display. The registered
 * builders share BuildCard for the common frame, then add their own widgets and bind them to the
 * root component's fields. A Show function checks its arguments and wraps a coroutine that loads
 * the scene, configures the root found in it and shows it as a modal. Binding has to come before
 * Configure, because Configure skips widgets that are not bound and their texts would stay empty.
 */
#include "meta/progress_screens/progress_screens.h"

#include <string>

#include "engine/core/coroutine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "meta/progress_screens/feature_unlocked_root.h"
#include "meta/progress_screens/level_up_root.h"
#include "meta/rewards/reward_icons.h"
#include "shell/effects/effect_manager.h"
#include "shell/modals/load_modal_scene_command.h"
#include "shell/screen_art/screen_art.h"

namespace {

using engine::UiNode;

// What BuildCard hands back: the scene's root component and the panel to put content in. The root
// is held by reference, so the builders' structured bindings reach the component on the canvas and
// not a copy.
template <class Root>
struct Card {
  Root& root;
  UiNode inside;
};

// Builds the frame shared by both screens: a canvas, a group, a panel with an 8-unit rim and a
// header with a close button. The root sits on the canvas, while its _canvasGroup is the child
// group holding all the visible parts, so switching that group's interactable flag covers the
// close button and the main button together.
template <class Root>
Card<Root> BuildCard(engine::UiScreen& screen, const char* titleKey, float height) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, screen.name() + "Canvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<Root>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;  // the gold flies to the HUD
  root._navBarTransition = SceneTransition::Hide;
  UiNode rim = group.Child("Panel").Center(620, height).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                               ScreenArt::kPanelEdge);
  UiNode inside = rim.Child("Inside").Stretch(8, 8, 8, 8).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                                 ScreenArt::kPanel);
  UiNode header = inside.Child("Header").Top(120, 0).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded,
                                                            ScreenArt::kAccent);
  // Equal side margins keep the title centred; 100 on the right roughly matches the room the close
  // button takes, 84 wide with an offset of 18.
  UiNode title = header.Child("Title").Stretch(100, 10, 100, 10);
  ScreenArt::LocalizedText(title, titleKey, 46, engine::Color::white());
  title.BestFit(24, 46);
  UiNode close = header.Child("CloseButton").Right(84, 18).Height(84)
                     .Image(ScreenArt::DiscSprite(), ScreenArt::kDecline).Button();
  close.Child("Cross").Stretch().Text("X", 44, engine::Color::white()).Align(engine::TextAnchor::MiddleCenter);
  close.Bind(root._closeButton);
  return {root, inside};
}

// A rounded strip with an icon (optional) and a value label.
UiNode BonusStrip(UiNode& parent, const char* name, float y, engine::Color tint,
                  std::shared_ptr<const engine::Sprite> icon, engine::Ref<engine::Label>& text) {
  UiNode strip = parent.Child(name).Center(360, 86, 0, y).Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, tint);
  if (icon) strip.Child("Icon").Left(64, 18).Height(64).Image(std::move(icon)).PreserveAspect();
  strip.Child("Value").Stretch(icon ? 96 : 20, 6, 20, 6).Text("", 44, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 44).Bind(text);
  // Returned so that the caller can bind the whole strip as a container, which lets Configure hide
  // the background, icon and value at once.
  return strip;
}

void BuildLevelUp(engine::UiScreen& screen) {
  auto [root, card] = BuildCard<LevelUpRoot>(screen, "headerLevelUp", 860);
  // The player's picture in a ring, the new level on a star below it.
  UiNode ring = card.Child("Picture").Center(220, 220, 0, 190).Image(ScreenArt::DiscSprite(), ScreenArt::kPanelEdge);
  UiNode picture = ring.Child("UserImage").Stretch(10, 10, 10, 10).Image(ScreenArt::DiscSprite(), engine::Color::white());
  auto& cache = picture.Add<ImageCacheSpriteBehaviour>();
  cache.image = picture.Get<engine::Image>();
  // The same plain disc that the image starts with, so the ring is not left empty when there is no
  // user picture to show.
  cache._defaultSprite = ScreenArt::DiscSprite();
  root.UserImageCache = picture.Get<ImageCacheSpriteBehaviour>();
  // Overlaps the ring: the badge's top edge is at 40 + 75 = 115, the ring's bottom edge at 190 -
  // 110 = 80, which makes 35 units in common.
  UiNode badge = card.Child("Level").Center(150, 150, 0, 40).Image(ScreenArt::DiscSprite(), engine::Color::FromRgb(0xFFB300));
  badge.Child("Number").Stretch(10, 10, 10, 10).Text("", 72, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(30, 72).Bind(root.LevelNumberText);
  // The first binding takes the value label, the second the strip itself. Positions are fixed,
  // with centres 100 apart and heights of 86, so 14 units stay free between the strips and hiding
  // one does not move the other.
  BonusStrip(card, "XpBonus", -95, engine::Color::FromRgb(0x43A047), nullptr, root.XpBonusText).Bind(root.XpBonusContainer);
  BonusStrip(card, "GoldBonus", -195, engine::Color::FromRgb(0xE0A100), engine::Sprite::Create(RewardIcon(RewardType::Gold, 96)),
             root.GoldBonusText).Bind(root.GoldBonusContainer);
  UiNode button = card.Child("Button").Bottom(100, 36).Width(320)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  button.Child("Caption").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40).Bind(root.ButtonText);
  button.Bind(root._button);
}

void BuildFeatureUnlocked(engine::UiScreen& screen) {
  auto [root, card] = BuildCard<FeatureUnlockedRoot>(screen, "headerNewFeature", 860);
  // Set here because the table is not among the injected services. Configure finds the feature's
  // texts and picture through it and would leave them empty without it.
  root._featureUnlocked = LevelUpUnlockedFeatures::Generated();
  // Shares the picture's centre and is 60 units larger, so a 30-unit rim shows around a picture
  // that fills its box.
  card.Child("Glow").Center(340, 340, 0, 150).Image(ScreenArt::DiscSprite(), engine::Color(1.f, 0.9f, 0.55f, 0.6f));
  // Starts without a sprite; Configure assigns the one from the feature's entry.
  card.Child("Picture").Center(280, 280, 0, 150).Image(nullptr).PreserveAspect().Bind(root.FeatureUnlockedImage);
  card.Child("Title").Center(560, 70, 0, -40).Text("", 46, ScreenArt::kPanelEdge).Align(engine::TextAnchor::MiddleCenter)
      .BestFit(24, 46).Bind(root.FeatureUnlockedTitleText);
  card.Child("Description").Center(540, 150, 0, -160).Text("", 32, ScreenArt::kText)
      .Align(engine::TextAnchor::MiddleCenter).BestFit(18, 32)
      .Bind(root.FeatureUnlockedDescriptionText);
  UiNode button = card.Child("Button").Bottom(100, 36).Width(320)
                      .Sliced(ScreenArt::RoundedSprite(), ScreenArt::kRounded, ScreenArt::kConfirm).Button();
  button.Child("Caption").Stretch(12, 6, 12, 6).Text("", 40, engine::Color::white())
      .Align(engine::TextAnchor::MiddleCenter).BestFit(20, 40).Bind(root.ButtonText);
  button.Bind(root.Button);
}

// The parameters are taken by value because the coroutine runs on after ShowLevelUpScreen has
// returned. The features stay alive through the shared pointer, but the factory is a plain pointer
// and has to outlive the routine.
engine::Coroutine LevelUpBody(CommandFactory* factory, std::shared_ptr<GameFeatures> features, std::int32_t level) {
  // Looked up for the level passed in, whereas the menu lock below is asked of the features'
  // current state. The two can differ, as when a screen for level 4 is shown while the player is
  // still at level 1.
  const std::optional<GameFeature> feature = features->GetNotificableUnlockedFeature(level);
  auto load = factory->Get<LoadModalSceneCommand<LevelUpRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  // If the load yields no root, the routine simply ends and nothing is shown.
  if (!root) co_return;
  // Has to precede ShowModal, so that the texts, strips and button caption are in place when the
  // screen appears.
  root->Configure(level, feature, features->IsUnlocked(GameFeature::MainMenu));
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

// Takes the same steps as LevelUpBody, except that the caller names the feature instead of having
// it looked up by level.
engine::Coroutine FeatureUnlockedBody(CommandFactory* factory, std::shared_ptr<GameFeatures> features,
                                      GameFeature feature) {
  auto load = factory->Get<LoadModalSceneCommand<FeatureUnlockedRoot>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  if (!root) co_return;
  root->Configure(feature, features->IsUnlocked(GameFeature::MainMenu));
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
}

}  // namespace

// Has to run before either screen is loaded, since the builders registered here are what create
// the scenes' contents and root components.
void RegisterProgressScreens() {
  engine::RegisterScreen("LevelUp", &BuildLevelUp);
  engine::RegisterScreen("FeatureUnlocked", &BuildFeatureUnlocked);
}

engine::RoutinePtr ShowLevelUpScreen(CommandFactory* factory, std::shared_ptr<GameFeatures> features,
                                     std::int32_t newLevel) {
  // Checked here because the coroutine bodies use both pointers without a test. The caller gets a
  // null routine and must be ready for it.
  if (!factory || !features) return nullptr;
  return LevelUpBody(factory, std::move(features), newLevel).Share();
}

engine::RoutinePtr ShowFeatureUnlockedScreen(CommandFactory* factory, std::shared_ptr<GameFeatures> features,
                                             GameFeature feature) {
  if (!factory || !features) return nullptr;
  return FeatureUnlockedBody(factory, std::move(features), feature).Share();
}
