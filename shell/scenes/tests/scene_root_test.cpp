/*
 * Tests scene roots from loading to transitions, with small root classes and screens registered
 * under matching scene names. The fixture binds a coroutine runner and a command factory, which
 * Load uses to bring in a scene and Play uses to run a transition to its end. Both step the test
 * world until the routine is done, so a test can read the settled state straight afterwards. Tests
 * about timing or faults start the routine themselves and keep its handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/context.h"
#include "foundation/signals/signal_recorder.h"
#include "shell/scenes/animated_scene_root.h"
#include "shell/scenes/fps_controller.h"
#include "shell/scenes/load_scene_command.h"

namespace scene_test {
// Counts its callbacks: postConstructs shows that a load set the root up once, before shows
// whether a transition request was carried out or ignored.
class MainMenuRoot : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(MainMenuRoot)
 public:
  int postConstructs = 0;
  int before = 0;
  void OnPostConstruct() override {
    AnimatedSceneRoot::OnPostConstruct();
    ++postConstructs;
  }
  void BeforeTransition(SceneTransition, SceneTransition) override { ++before; }
};
class IngameRoot : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(IngameRoot)
};
class EmptyRoot : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(EmptyRoot)
};
// Has no scene root base, so looking up an instance of it by type has to throw.
struct NotARoot {};
}  // namespace scene_test
// The scene name comes from this registered name without the "Game." prefix and the "Root" ending:
// "Game.MainMenuRoot" loads "MainMenu". IngameRoot below has no prefix and still finds "Ingame".
GAME_TYPE_NAME(scene_test::MainMenuRoot, "Game.MainMenuRoot")
GAME_TYPE_NAME(scene_test::IngameRoot, "IngameRoot")
GAME_TYPE_NAME(scene_test::EmptyRoot, "Game.EmptyRoot")
GAME_TYPE_NAME(scene_test::NotARoot, "Game.NotARoot")

namespace {
using namespace scene_test;

// A screen with a canvas, a canvas group and nested canvases sorted 0 and 3.
template <class Root>
void RegisterRootScreen(const std::string& name, std::shared_ptr<engine::AnimationClip> showClip = nullptr) {
  // The builder can run after this function has returned, so it holds its own copy of the clip
  // pointer.
  engine::RegisterScreen(name, [showClip](engine::UiScreen& screen) {
    engine::UiNode& canvas = screen.Canvas(screen.name() + "Canvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    group.Child("Zero").Stretch().SortingCanvas(0);
    group.Child("Three").Stretch().SortingCanvas(3);
    auto& root = canvas.Add<Root>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    if (showClip) root._transitions.push_back({SceneTransition::Show, showClip});
  });
}

// The factory is built from context.Injector, so context has to be declared before it.
struct SceneRootTest : ::testing::Test {
  engine::TestWorld world;
  Injection::Context context;
  CommandFactory factory{context.Injector};
  engine::Ref<Foundation::CoroutineRunner> runner;

  void SetUp() override {
    auto app = engine::GameObject::Create("Application");
    // The runner lives on this object, which must outlast scene changes or running routines would
    // lose their host.
    engine::Object::DontDestroyOnLoad(app.Get());
    runner = app->AddComponent<Foundation::CoroutineRunner>();
    context.Injector.BindReference<Foundation::CoroutineRunner>(*runner.Get());
    context.Injector.BindReference<CommandFactory>(factory);
    RegisterRootScreen<MainMenuRoot>("MainMenu");
    RegisterRootScreen<IngameRoot>("Ingame");
    // Matches the scene name of EmptyRoot but creates no root, for the test of a faulting load.
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
  }

  // Returns the command rather than the root, so a test can also look at a load that ended without
  // one. The wait is limited to 100 steps.
  template <class T>
  std::shared_ptr<LoadSceneCommand<T>> Load(engine::LoadSceneMode mode = engine::LoadSceneMode::Additive) {
    auto load = factory.Get<LoadSceneCommand<T>>();
    auto handle = load->ExecuteAsync(mode);
    world.StepUntil([&] { return handle->IsDone(); }, 100);
    return load;
  }
  void Play(AnimatedSceneRoot& root, SceneTransition to) {
    auto handle = runner->StartRoutine(root.TransitionPlay(to));
    world.StepUntil([&] { return handle->IsDone(); }, 200);
  }
};

TEST_F(SceneRootTest, LoadsTheSceneNamedAfterTheRootAndRefusesASecondLoad) {
  EXPECT_EQ(LoadSceneCommand<MainMenuRoot>::GetTargetSceneName(), "MainMenu");
  auto first = Load<MainMenuRoot>();
  ASSERT_TRUE(first->LoadedSceneRoot());
  EXPECT_EQ(first->LoadedSceneRoot()->postConstructs, 1);
  EXPECT_TRUE(SceneRoot::HasInstance<MainMenuRoot>());
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("MainMenu").IsValid());

  // Cleared so that the refusal looked for below can only come from the second load.
  world.log().Clear();
  const int scenes = engine::SceneManager::sceneCount();
  auto second = Load<MainMenuRoot>();
  EXPECT_FALSE(second->LoadedSceneRoot());
  bool refused = false;
  for (const auto& m : world.log().Messages(engine::LogType::Log))
    refused |= m.find("A scene with the sceneRoot type 'Game.MainMenuRoot' are already registered. The new one is "
                      "canceled.") != std::string::npos;
  EXPECT_TRUE(refused);
  // The refused load must leave no additional scene behind.
  EXPECT_EQ(engine::SceneManager::sceneCount(), scenes);
}

TEST_F(SceneRootTest, ASceneWithoutItsRootFaultsTheLoad) {
  auto load = factory.Get<LoadSceneCommand<EmptyRoot>>();
  auto handle = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  world.StepUntil([&] { return handle->IsDone(); }, 100);
  // The load has to finish as faulted; a routine that merely ended would hide the absent root from
  // whoever waits on it.
  EXPECT_TRUE(handle->IsFaulted());
  EXPECT_FALSE(load->LoadedSceneRoot());
}

TEST_F(SceneRootTest, ASecondRootOfOneTypeIsRefusedAndLeavesTheFirstRegistered) {
  auto first = Load<MainMenuRoot>();
  auto extra = engine::GameObject::Create("Extra");
  // The refusal shows up as a logged exception, not as one thrown into the test, so it is looked
  // for in the log.
  extra->AddComponent<MainMenuRoot>();
  EXPECT_EQ(SceneRoot::GetInstance<MainMenuRoot>(), first->LoadedSceneRoot());
  bool thrown = false;
  for (const auto& m : world.log().Messages(engine::LogType::Exception))
    thrown |= m.find("SceneRoot already registered: Game.MainMenuRoot") != std::string::npos;
  EXPECT_TRUE(thrown);
  // Destroying the refused root must not remove the registration, which belongs to the first one.
  engine::Object::DestroyImmediate(extra.Get());
  EXPECT_EQ(SceneRoot::GetInstance<MainMenuRoot>(), first->LoadedSceneRoot());
  EXPECT_THROW(SceneRoot::GetInstanceOfType<NotARoot>(), engine::EngineException);
}

TEST_F(SceneRootTest, RegistryChangesDriveTheFrameRate) {
  // Created before the load, so that it exists when the registry changes.
  FpsController fps;
  auto round = Load<IngameRoot>();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  engine::SceneManager::UnloadScene("Ingame");
  world.Step();
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(SceneRootTest, ZIndexIsAddedToTheAuthoredSortingOrders) {
  auto root = Load<MainMenuRoot>()->LoadedSceneRoot();
  root->SetZIndex(8);
  std::vector<int> orders;
  for (auto& c : root->GetComponentsInChildren<engine::Canvas>(true)) orders.push_back(c->sortingOrder);
  // The root canvas and "Zero" are authored at 0 and give 8 + 0 = 8; "Three" gives 8 + 3 = 11.
  EXPECT_EQ(orders, (std::vector<int>{8, 8, 11}));
}

TEST_F(SceneRootTest, TransitionsRunOnceAndIgnoreRequestsThatDoNotApply) {
  auto root = Load<MainMenuRoot>()->LoadedSceneRoot();
  Play(*root, SceneTransition::Show);
  EXPECT_EQ(root->before, 1);
  // The screen is already shown, so neither a second Show nor a Resume may reach BeforeTransition;
  // the count stays at 1.
  Play(*root, SceneTransition::Show);
  Play(*root, SceneTransition::Resume);
  EXPECT_EQ(root->before, 1);
  EXPECT_EQ(root->_canvasGroup->alpha, 1.f);

  Play(*root, SceneTransition::Supsend);
  // Supsend switches the canvas object off and Resume switches it on again, unlike Hide below.
  EXPECT_FALSE(root->_canvas->gameObject().activeSelf());
  Play(*root, SceneTransition::Resume);
  EXPECT_TRUE(root->_canvas->gameObject().activeSelf());
  Play(*root, SceneTransition::Hide);
  EXPECT_TRUE(root->_canvas->gameObject().activeSelf());  // stays until its scene goes
  EXPECT_FALSE(root->_canvasGroup->interactable);
  // Slid away and faded, it no longer takes the clicks meant for what lies where it went.
  EXPECT_FALSE(root->_canvasGroup->blocksRaycasts);
  Play(*root, SceneTransition::Show);
  EXPECT_TRUE(root->_canvasGroup->blocksRaycasts);
  Play(*root, SceneTransition::Hide);
  // Taken after the last Hide: a hidden screen cannot be suspended, so the count must not move.
  const int before = root->before;
  Play(*root, SceneTransition::Supsend);
  EXPECT_EQ(root->before, before);
}

TEST_F(SceneRootTest, TheDefaultShowSlidesInFromAboveOverAQuarterSecond) {
  auto root = Load<MainMenuRoot>()->LoadedSceneRoot();
  auto& group = root->_canvasGroup->transform();
  auto handle = runner->StartRoutine(root->TransitionPlay(SceneTransition::Show));
  // Already 0 before the first step, because starting the routine runs it up to its first yield.
  EXPECT_EQ(root->_canvasGroup->alpha, 0.f);
  world.Step();
  world.Step();
  EXPECT_GT(group.localPosition.y, 300.f);  // starts at 500, back-out towards 0
  world.StepFrames(14);  // 0.25 s in all
  // Back-out overshoots its target, so this also checks that the slide has settled on the authored
  // height.
  EXPECT_NEAR(group.localPosition.y, 0.f, 1e-3f);
  EXPECT_NEAR(root->_canvasGroup->alpha, 1.f, 1e-3f);
  world.StepUntil([&] { return handle->IsDone(); }, 10);
  EXPECT_TRUE(handle->IsDone());
}

TEST_F(SceneRootTest, TransitionsWithoutATweenFormRaiseNotImplemented) {
  auto root = Load<MainMenuRoot>()->LoadedSceneRoot();
  // Started directly instead of through Play, because the handle is needed to see the fault.
  auto handle = runner->StartRoutine(root->TransitionPlay(SceneTransition::HudMinimal));
  world.StepUntil([&] { return handle->IsDone(); }, 20);
  EXPECT_TRUE(handle->IsFaulted());
  bool named = false;
  for (const auto& m : world.log().Messages(engine::LogType::Exception))
    named |= m.find("The requestet transition HudMinimalis not defined!") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(SceneRootTest, SamplingIgnoresTimesPastTheEndAndRepeats) {
  auto root = Load<MainMenuRoot>()->LoadedSceneRoot();
  // -1 lies outside the 0 to 1 range, so a first sample at t = 0 still differs from it.
  EXPECT_EQ(root->prevSampleTime(), -1.f);
  root->TransitionSample(SceneTransition::Show, 0.25f);
  EXPECT_FLOAT_EQ(root->_canvasGroup->alpha, 0.25f);
  // Changed by hand to expose a repeated sample, which would put alpha back to 0.25.
  root->_canvasGroup->alpha = 0.9f;
  root->TransitionSample(SceneTransition::Show, 0.25f);  // same t: not sampled again
  // 1.5 is past the end and is dropped; were it applied, alpha would no longer be 0.9.
  root->TransitionSample(SceneTransition::Hide, 1.5f);
  EXPECT_FLOAT_EQ(root->_canvasGroup->alpha, 0.9f);
  // Hide sets 1 - t, so 0.75 gives 0.25.
  root->TransitionSample(SceneTransition::Hide, 0.75f);
  EXPECT_FLOAT_EQ(root->_canvasGroup->alpha, 0.25f);
}

}  // namespace
