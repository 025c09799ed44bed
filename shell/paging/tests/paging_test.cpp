/*
 * Tests paging on a screen with three page containers, driven by injected touches and stepped
 * frames. SetUp loads that screen over a menu scene but adds no pages, so tests that need them
 * call SetupPages. Drag plays a whole swipe with its snap, and HostedPage fills a container
 * without loading a scene. With three pages, pages 0, 1 and 2 stand at normalised positions 0, 0.5
 * and 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "shell/modals/testing/modal_fixture.h"
#include "shell/paging/paged_scene_root.h"

namespace paging_test {
class TestPagedRoot : public PagedSceneRoot {
  GAME_SCENE_ROOT(TestPagedRoot)
 public:
  std::vector<int> snapped;
  void OnSnappedToPage(int page) override { snapped.push_back(page); }
};
class TestPageRoot : public AnimatedSceneRoot {
  GAME_SCENE_ROOT(TestPageRoot)
};
}  // namespace paging_test
GAME_TYPE_NAME(paging_test::TestPagedRoot, "Game.Tests.TestPagedRoot")
GAME_TYPE_NAME(paging_test::TestPageRoot, "Game.Tests.TestPageRoot")

namespace {
using namespace paging_test;

void RegisterPagedScreens() {
  engine::RegisterScreen("TestPaged", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = screen.Canvas("TestPagedCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    engine::UiNode scroll = group.Child("Pages").Stretch();
    engine::UiNode content = scroll.ScrollView(false, true, false);
    auto& root = canvas.Add<TestPagedRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
    auto view = scroll.Get<engine::ScrollView>();
    // Inertia or an elastic edge would keep moving the content after the release and disturb the
    // measured positions.
    view->inertia = false;
    view->movementType = engine::ScrollRect::MovementType::Clamped;
    auto& pagination = scroll.Add<Pagination>();
    pagination.scrollRect = view;
    root._pagination = scroll.Get<Pagination>();
    // Three containers cap the page count, whatever number SetupPages is given.
    for (int i = 0; i < 3; ++i) root._pages.push_back(engine::Ref<PageScene>(&content.Child("Page").Add<PageScene>()));
  });
  engine::RegisterScreen("TestPage", [](engine::UiScreen& screen) {
    engine::UiNode& canvas = screen.Canvas("TestPageCanvas");
    engine::UiNode group = canvas.Child("Group").Stretch().Group();
    auto& root = canvas.Add<TestPageRoot>();
    root._canvas = canvas.Get<engine::Canvas>();
    root._canvasGroup = group.Get<engine::CanvasGroup>();
  });
}

struct PagingTest : ::testing::Test, ModalFixture {
  engine::Ref<TestPagedRoot> root;
  engine::InputInjector input{world.stepper()};

  void SetUp() override {
    input.SetScreenSize(720, 1280);
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterPagedScreens();
    auto load = factory.Get<LoadSceneCommand<TestPagedRoot>>();
    ASSERT_TRUE(RunUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    root = load->LoadedSceneRoot();
    ASSERT_TRUE(root);
  }
  Pagination& pager() { return *root->_pagination; }
  float Position() { return pager().scrollRect->horizontalNormalizedPosition(); }
  // A finger held while the content is at `releasedAt`, for `seconds`, then lifted.
  void Drag(float releasedAt, double seconds) {
    input.TouchDown({360, 640});
    pager().scrollRect->SetNormalizedPosition({releasedAt, 0.f});
    world.StepFrames(static_cast<int>(std::lround(seconds * 60.0)) - 1);
    input.TouchUp();
    // Half a second, enough for the 0.25 s snap to finish.
    world.StepFrames(30);
  }
  engine::Ref<AnimatedSceneRoot> HostedPage(int index) {
    auto go = engine::GameObject::Create("Hosted");
    auto page = go->AddComponent<TestPageRoot>();
    page->_canvas = go->AddComponent<engine::Canvas>();
    page->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // Goes to the container directly, so LoadingState stays as it was and no z-index or reposition
    // step runs.
    root->_pages[index]->AddSceneRoot(engine::Ref<AnimatedSceneRoot>(page.Get()));
    return engine::Ref<AnimatedSceneRoot>(page.Get());
  }
};

TEST_F(PagingTest, PagesAreSetUpOnceEachUpToTheContainersThereAre) {
  root->SetupPages(1);
  EXPECT_EQ(pager().NumPages(), 1);
  root->SetupPages(3);
  EXPECT_EQ(pager().NumPages(), 3);
  root->SetupPages(5);
  EXPECT_EQ(pager().NumPages(), 3);
  const float w = pager().scrollRect->viewport->size().x;
  ASSERT_GT(w, 0.f);
  // The middle page is centred, so the offsets are -w, 0 and w.
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(engine::RectOf(root->_pages[i]->gameObject()).anchoredPosition.x, w * static_cast<float>(i - 1));
  EXPECT_FLOAT_EQ(pager().scrollRect->content->size().x, 3 * w);
}

TEST_F(PagingTest, ASlowDragSnapsBackAndAFlickMovesOnePage) {
  root->SetupPages(3);
  pager().ScrollToPageNoAnimation(1);
  Drag(0.6f, 2.0);  // 0.05 per second: below 1/15
  EXPECT_EQ(pager().GetCurrentPage(), 1);
  EXPECT_NEAR(Position(), 0.5f, 1e-4f);
  // The content is still nearest page 1 (0.6 * 2 = 1.2), so reaching page 2 shows that the speed
  // decided, not the position.
  Drag(0.6f, 0.1);  // 1 per second
  EXPECT_EQ(pager().GetCurrentPage(), 2);
  EXPECT_NEAR(Position(), 1.f, 1e-4f);
  EXPECT_EQ(root->Page(), 2);
}

TEST_F(PagingTest, AReleaseWithoutTimePassingCountsAsNoSpeed) {
  root->SetupPages(3);
  pager().ScrollToPageNoAnimation(1);
  // Frozen time makes dt 0 in SnapOnDragEnd, where the speed would otherwise be a division by
  // zero.
  engine::Time::SetTimeScale(0.f);
  input.TouchDown({360, 640});
  pager().scrollRect->SetNormalizedPosition({0.6f, 0.f});
  input.TouchUp();
  world.Step();  // an ended touch still counts in its frame: the release is seen here
  engine::Time::SetTimeScale(1.f);
  world.StepFrames(30);
  EXPECT_EQ(pager().GetCurrentPage(), 1);
  EXPECT_NEAR(Position(), 0.5f, 1e-4f);
}

TEST_F(PagingTest, SnapTimeIsAQuarterSecondUnlessOverridden) {
  root->SetupPages(3);
  auto quick = pager().ScrollToPage(2, 0.f);  // its first step runs at once
  // With the step taken at once, 13 frames make 14 steps, or 14/60 = 0.233 s; the next one reaches
  // 0.25 s.
  world.StepFrames(13);
  EXPECT_LT(Position(), 1.f);
  world.StepFrames(1);
  EXPECT_NEAR(Position(), 1.f, 1e-5f);
  EXPECT_TRUE(world.StepUntil([&] { return quick->IsDone(); }, 5));
  auto slow = pager().ScrollToPage(0, 1.f);
  // 30 steps of 1/60 s are half the overridden second: t = 0.5 gives 3 * 0.25 - 2 * 0.125 = 0.5.
  world.StepFrames(29);
  EXPECT_NEAR(Position(), 0.5f, 0.02f);  // smoothstep is half way at half time
  world.StepFrames(30);
  EXPECT_NEAR(Position(), 0.f, 1e-5f);
  // A new snap during one starts from where the content is.
  pager().ScrollToPage(2, 0.f);
  // Six steps are 0.1 s, so t = 0.4 and the content is near 0.35 when the new target is set.
  world.StepFrames(5);
  const float midway = Position();
  pager().ScrollToPage(0, 0.f);
  world.Step();
  // Had the new snap started from page 2, the content would have jumped above midway.
  EXPECT_LE(Position(), midway);
  EXPECT_GT(Position(), 0.f);
}

TEST_F(PagingTest, TheEndlessCarouselRecentresOnTheMiddleSlot) {
  pager().IsEndless = true;
  root->SetupPages(3);
  root->HandleSnappedToPage(2);
  EXPECT_EQ(root->pageOffset(), 2);
  EXPECT_EQ(root->Page(), 2);
  // PageId is the slot, (i + 2) % 3, so list page 2 holds the middle slot 1.
  EXPECT_EQ((std::vector<int>{root->_pages[0]->PageId, root->_pages[1]->PageId, root->_pages[2]->PageId}),
            (std::vector<int>{2, 0, 1}));

  auto fresh = [&] {
    // From offset 2 this reports slot 0, and 2 + 1 - 0 = 3 wraps to 0.
    root->HandleSnappedToPage((root->pageOffset() + 1) % 3);  // back to offset 0
    ASSERT_EQ(root->pageOffset(), 0);
  };
  fresh();
  root->HandleSnappedToPage(0);
  EXPECT_EQ(root->pageOffset(), 1);
  EXPECT_EQ(root->Page(), 0);
  fresh();
  root->HandleSnappedToPage(1);
  EXPECT_EQ(root->pageOffset(), 0);
  EXPECT_EQ(root->Page(), 1);

  // A real snap ends back in the middle.
  auto snap = pager().ScrollToPage(5, 0.f);  // 5 mod 3
  world.StepUntil([&] { return snap->IsDone(); }, 40);
  // The snap reaches slot 2 at 1.0, and then the content is put back to the middle.
  EXPECT_NEAR(Position(), 0.5f, 1e-5f);
  EXPECT_EQ(root->snapped.back(), root->Page());
}

TEST_F(PagingTest, APageSamplesItsRootByDistanceAndHidesFarOnes) {
  root->SetupPages(3);
  auto hosted = HostedPage(1);
  root->_pages[1]->TransitionSample(0.5f);
  EXPECT_TRUE(hosted->_canvas->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(hosted->_canvasGroup->alpha, 0.5f);
  root->_pages[1]->TransitionSample(-0.25f);
  EXPECT_FLOAT_EQ(hosted->_canvasGroup->alpha, 0.75f);
  // The limit itself counts as far, because the comparison with 0.99 is a strict less-than.
  root->_pages[1]->TransitionSample(0.99f);
  EXPECT_FALSE(hosted->_canvas->gameObject().activeSelf());
}

TEST_F(PagingTest, APageRequestedTwiceBeforeItLoadedLoadsOnceIntoItsContainer) {
  root->SetupPages(3);
  int configured = 0;
  root->LoadAndConfigureAsync<TestPageRoot>(0, [&](TestPageRoot* page) { configured += page != nullptr; });
  // The first call ran its first step at once, so the page is already Loading; this request
  // returns early and its callback is dropped.
  root->LoadAndConfigureAsync<TestPageRoot>(0, [&](TestPageRoot*) { ++configured; });
  EXPECT_EQ(root->_pages[0]->LoadingState, PageLoadingState::Loading);
  world.StepFrames(5);
  EXPECT_EQ(configured, 1);
  EXPECT_EQ(root->_pages[0]->LoadingState, PageLoadingState::Loaded);
  auto hosted = root->_pages[0]->sceneRoot();
  ASSERT_TRUE(hosted);
  EXPECT_EQ(hosted->gameObject().parent(), &root->_pages[0]->gameObject());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("TestPage").IsValid());  // the emptied scene went
  // The root moves into its container before the scene is unloaded; otherwise it would go with the
  // scene.
  EXPECT_TRUE(hosted);
}

TEST_F(PagingTest, SuspendingTheCarouselKeepsTheCurrentPageHostedForTheResume) {
  pager().IsEndless = true;
  root->SetupPages(3);
  for (int i = 0; i < 3; ++i) HostedPage(i);
  root->HandleSnappedToPage(2);  // list page 2, now in slot 1
  ASSERT_EQ(root->Page(), 2);
  // Keeping list index 1, the middle slot's number, would drop the page on show.
  root->UnloadUnused();
  world.Step();
  EXPECT_FALSE(root->_pages[0]->sceneRoot());
  EXPECT_FALSE(root->_pages[1]->sceneRoot());
  EXPECT_EQ(root->_pages[0]->LoadingState, PageLoadingState::NotLoaded);
  ASSERT_TRUE(root->_pages[2]->sceneRoot());
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(root->_pages[2]->sceneRoot()->_canvas->gameObject().activeSelf());
}

TEST_F(PagingTest, WithoutPagesNothingSnaps) {
  // A zero count makes PositionToPage return 0 and ScrollToPage return before it starts a
  // coroutine.
  EXPECT_EQ(pager().NumPages(), 0);
  EXPECT_EQ(pager().ScrollToPage(1, 0.f), nullptr);
  EXPECT_EQ(pager().GetCurrentPage(), 0);
  input.TouchDown({360, 640});
  input.TouchUp();
  // On the release SnapOnDragEnd returns at once, before it divides by the page count.
  world.StepFrames(3);
  EXPECT_TRUE(root->snapped.empty());
}

}  // namespace
