// Input reaching a running round's board: two fingers at once, and the mouse through a real
// desktop window (SDL's X11 driver under a display such as Xvfb, its offscreen driver
// without one). GAME_ROUND_SHOTS=<folder> writes the window's round as PNGs on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "engine/core/find_objects.h"
#include "engine/core/screen.h"
#include "engine/desktop/desktop_front_end.h"
#include "engine/input/input_injector.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/standalone_input_module.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/fire_mode/magic_firemode_feature.h"
#include "round/gems/gem_system.h"
#include "round/lifecycle/testing/round_fixture.h"
#include "round/score/score_system.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

std::shared_ptr<GameConfigurationModel> Normal() {
  return std::make_shared<GameConfigurationModel>(GameMode::Normal, std::make_shared<std::vector<BoostType>>(),
                                                  IngameDiamondTypes(), true, false);
}

// The screen point (pixels, origin bottom left) of a board cell.
engine::Vector2 ScreenOf(IntVector2 cell) {
  auto board = engine::FindObjectOfType<BoardView>();
  const engine::Vector3 world =
      board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  return board->boardCamera->WorldToScreenPoint(world).xy();
}

// The biggest valid groups on the board, at most count of them, biggest first.
std::vector<std::shared_ptr<GemGroup>> BiggestGroups(std::size_t count) {
  std::vector<std::shared_ptr<GemGroup>> groups;
  for (const auto& entry : Injector::Get<GemSystem>()->GemGroups)
    if (entry.second && entry.second->IsValid()) groups.push_back(entry.second);
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->Size() > b->Size(); });
  if (groups.size() > count) groups.resize(count);
  return groups;
}

// A weekly round with fire mode and the last hurray.
std::shared_ptr<GameConfigurationModel> WithFireMode() {
  return std::make_shared<GameConfigurationModel>(TournamentMode::Weekly, GameMode::Normal, IngameUsedGemColors::All,
                                                  std::make_shared<std::vector<BoostType>>(), IngameDiamondTypes(), true,
                                                  false, false, true, false, false, 0, 0);
}

struct BoardInput : RoundFixture {
  int Score() const { return Injector::Get<ScoreSystem>()->Score(); }
  void LoadAndPlay(std::shared_ptr<GameConfigurationModel> configuration = Normal()) {
    auto load = Load(std::move(configuration));
    ASSERT_TRUE(fx->world.StepUntil([&] { return load->IsDone() && Flow()->IsPlaying(); }, 600));
    fx->world.StepFrames(30);  // the board at rest, its groups known
  }
};

struct BoardInputTest : ::testing::Test, BoardInput {};

TEST_F(BoardInputTest, two_fingers_in_one_frame_each_take_their_group) {
  LoadAndPlay();
  if (auto* system = engine::EventSystem::current()) {
    if (auto* module = dynamic_cast<engine::StandaloneInputModule*>(system->currentInputModule())) {
      EXPECT_TRUE(module->multiTouchEnabled);
    }
  }
  auto groups = BiggestGroups(2);
  ASSERT_EQ(groups.size(), 2u);
  const auto first = groups[0]->Items.front(), second = groups[1]->Items.front();
  engine::InputInjector input(fx->world.stepper());
  input.SetMousePresent(false);
  input.source().BeginTouch(0, ScreenOf(first->gridPosition()));
  input.source().BeginTouch(1, ScreenOf(second->gridPosition()));
  const int before = Score();
  fx->world.Step();
  input.source().EndTouch(0);
  input.source().EndTouch(1);
  fx->world.StepFrames(2);
  auto grid = Injector::Get<Grid>();
  for (const auto& group : groups)
    for (const auto& gem : group->Items) EXPECT_NE(grid->GetItem(gem->gridPosition()), gem);
  EXPECT_GT(Score(), before);
}

// Portrait (false) or landscape (true).
struct WindowedRoundTest : ::testing::TestWithParam<bool>, BoardInput {
  std::unique_ptr<engine::DesktopFrontEnd> frontEnd;
  engine::Renderer renderer{1};
  std::string shots;

  void SetUp() override {
    if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string whyNot;
    const bool landscape = GetParam();
    frontEnd = engine::DesktopFrontEnd::Open(
        {.renderer = "software", .width = landscape ? 720 : 405, .height = landscape ? 405 : 720}, whyNot);
    ASSERT_TRUE(frontEnd) << whyNot;
    fx->world.Step();
    // As the application has them: the board laid out for the window's format, the UI
    // camera (HUD and modals) over the board's.
    ScreenFormatDetectionHelper::SetSavedScreenFormat(engine::Screen::width() > engine::Screen::height() ? 2 : 1);
    fx->uiCamera->depth = ModalSceneManager::NoModalCameraDepth;
    fx->uiCamera->clearFlags = engine::CameraClearFlags::Depth;
    fx->uiCamera->cullingMask = 1u << engine::GameObject::kUiLayer;
    if (const char* dir = std::getenv("GAME_ROUND_SHOTS")) {
      shots = dir;
      std::filesystem::create_directories(shots);
    }
  }
  void Shot(const std::string& name) {
    if (shots.empty()) return;
    renderer.Render();
    renderer.WritePng(std::filesystem::path(shots) / (name + (GetParam() ? "-landscape" : "-portrait") + ".png"));
  }
  // A left click at a screen point, pushed as the window system's mouse events.
  void Click(engine::Vector2 at) {
    int w = 0, h = 0;
    SDL_GetWindowSize(frontEnd->window().window(), &w, &h);
    const int x = static_cast<int>(at.x * static_cast<float>(w) / static_cast<float>(engine::Screen::width()));
    const int y = h - 1 - static_cast<int>(at.y * static_cast<float>(h) / static_cast<float>(engine::Screen::height()));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(frontEnd->window().window());
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(frontEnd->window().window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    fx->world.Step();
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    fx->world.Step();
  }
};

TEST_P(WindowedRoundTest, a_round_in_the_window_is_played_with_the_mouse_through_fire_mode_to_its_hand_over) {
  LoadAndPlay(WithFireMode());
  Shot("round-start");
  auto fire = std::dynamic_pointer_cast<MagicFiremodeFeature>(Injector::Get<MagicFiremodeSystem>());
  ASSERT_TRUE(fire);
  ASSERT_TRUE(fire->IsAvailable());
  auto grid = Injector::Get<Grid>();
  int taps = 0, taken = 0;
  bool fireSeen = false;
  // Quick clicks on the biggest group, while the refill keeps the board full.
  while (Flow()->IsPlaying() && taps < 60) {
    auto groups = BiggestGroups(1);
    if (groups.empty()) {
      fx->world.StepFrames(5);
      continue;
    }
    const auto gem = groups[0]->Items.front();
    const int before = Score();
    Click(ScreenOf(gem->gridPosition()));
    ++taps;
    if (grid->GetItem(gem->gridPosition()) != gem && Score() > before) ++taken;
    if (fire->IsActive() && !fireSeen) {
      fireSeen = true;
      fx->world.StepFrames(20);
      Shot("round-fire-mode");
    }
    fx->world.StepFrames(8);
    if (taps == 6) Shot("round-mid");
  }
  EXPECT_GE(taken, taps - 2);  // a click now and then may land on a group that the refill just changed
  EXPECT_TRUE(fireSeen);
  ASSERT_TRUE(fx->world.StepUntil([&] { return Flow()->GameHasFinished(); }, 60 * 70));
  fx->world.StepFrames(40);
  Shot("round-times-up");
  fx->world.StepFrames(90);
  Shot("round-last-hurray-logo");
  fx->world.StepFrames(50);
  Shot("round-last-hurray");
  ASSERT_TRUE(fx->world.StepUntil([&] { return !settlement->finishes.empty(); }, 60 * 15));
  EXPECT_EQ(settlement->finishes[0].second->Score, Score());
  EXPECT_GT(Score(), 0);
}

// The board stands clear of the screen's edges and of the top bar, with room around its frame.
TEST_P(WindowedRoundTest, the_board_stands_between_the_top_bar_and_the_bottom_edge_with_a_margin) {
  LoadAndPlay(WithFireMode());
  auto board = engine::FindObjectOfType<BoardView>();
  ASSERT_TRUE(board && board->grid);
  const engine::Vector2 low = ScreenOf({0, 0}), high = ScreenOf({board->grid->size.x - 1, board->RequiredHeight() - 1});
  const float cell = high.y > low.y && board->RequiredHeight() > 1 ? (high.y - low.y) / (board->RequiredHeight() - 1.f) : 0.f;
  ASSERT_GT(cell, 0.f);
  const float bottom = low.y - cell / 2.f, top = high.y + cell / 2.f;
  const float left = low.x - cell / 2.f, right = high.x + cell / 2.f;
  const auto h = static_cast<float>(engine::Screen::height()), w = static_cast<float>(engine::Screen::width());
  auto bar = engine::GameObject::Find("TopBar");
  ASSERT_TRUE(bar);
  const auto corners = bar->GetComponent<engine::RectTransform>()->GetWorldCorners();
  const float barBottom = engine::WorldToScreenPoint(*bar->GetComponent<engine::RectTransform>(), corners[0]).y;
  EXPECT_GE(bottom, 0.03f * h) << "the board's bottom is " << bottom << " px above the screen's bottom edge";
  EXPECT_LE(top, barBottom - 0.01f * h) << "the board's top " << top << ", the top bar's bottom " << barBottom;
  EXPECT_GE(left, 0.f);
  EXPECT_LE(right, w);
}

INSTANTIATE_TEST_SUITE_P(Orientations, WindowedRoundTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "landscape" : "portrait"; });

}  // namespace
