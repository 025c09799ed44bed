/*
 * Plays a list of steps against the running game and stops at the first one where the game does
 * not look or answer as expected. Run drives a step's action, waits for its screen, checks it and
 * takes a shot; a helper or check that finds a problem calls Fail, whose StepFailed unwinds to
 * Run. Actions find widgets by name, turn their rectangles or board cells into screen points and
 * feed those to input_, while world_ steps the frames. Steps share state: step_ names the shots,
 * keys_ holds the localization keys once loaded, and logSeen_ marks how much of the log is already
 * checked.
 */
#include "app/tests/player_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>

#include "app/application.h"
#include "engine/core/application.h"
#include "engine/core/find_objects.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/runtime/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui_events/event_system.h"
#include "engine/ui_events/event_system_world.h"
#include "engine/ui_events/pointer_event_data.h"
#include "engine/ui_events/raycast_result.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clipper.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui/scroll_rect.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/presentation/board_view.h"
#include "round/gems/gem_system.h"
#include "round/tutorial/tutorial_zeved_view.h"
#include "shell/hud/experience_view.h"
#include "shell/hud/lives_hud_view.h"
#include "shell/hud/main_menu_hud_root.h"
#include "shell/hud/main_menu_nav_bar_root.h"
#include "shell/localization/localization_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/view_model_controller.h"
#include "shell/settings/game_features.h"

namespace {

// A failed step throws this; Run reports it with the step's name.
struct StepFailed {
  std::string what;
};
[[noreturn]] void Fail(const std::string& what) { throw StepFailed{what}; }

// Scenes that stand beside every screen and never take the player's input themselves.
bool Auxiliary(const std::string& scene) {
  // TopScene skips these when it falls back to the list of loaded scenes; a scene missing here
  // that loads after the real screen would be taken for the screen on top.
  static const std::set<std::string> names{"MainMenuHud", "MainMenuNavBar", "ModalBackground", "Launcher",
                                           "Application", "Loading",       "Home"};
  return names.count(scene) > 0;
}

bool Visible(const engine::GameObject& object) {
  // One nearly transparent group on the object or an ancestor hides it. Alphas are tested one by
  // one and not multiplied, so two nested groups at 0.1 still count as visible.
  for (const engine::GameObject* go = &object; go; go = go->parent())
    if (auto group = go->GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0.01f) return false;
  return true;
}

bool Interactable(const engine::GameObject& object) {
  // A single group with interactable off, at any height above the object, blocks it, even when the
  // object's own flag is on.
  for (const engine::GameObject* go = &object; go; go = go->parent())
    if (auto group = go->GetComponent<engine::CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

Application* App() {
  auto app = engine::FindObjectOfType<Application>(true);
  return app ? app.Get() : nullptr;
}

template <class T>
std::shared_ptr<T> AppService() {
  Application* app = App();
  // Null until the application has initialized, so callers must handle a missing service: TopScene
  // falls back to the scene list and CheckHud skips its comparison.
  return app && app->initialized() ? app->context().Injector.GetInstance<T>() : nullptr;
}

// The screen rectangle of a UI rectangle (through its canvas), as x/y min and max.
engine::Rect ScreenRect(engine::RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Starting from the infinities lets the first corner set both ends. Taking the extremes of the
  // corners gives an upright box even for a rotated rectangle.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& c : corners) {
    const engine::Vector2 p = engine::WorldToScreenPoint(rect, c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The part of a UI rectangle that its scroll views' masks let through; none when they hide
// all of it (rows of a list scrolled out of view).
std::optional<engine::Rect> ShownScreenRect(engine::RectTransform& rect) {
  engine::Rect r = ScreenRect(rect);
  // The walk starts at the parent, so a mask on the object itself does not cut it. Each enclosing
  // mask narrows what the previous ones left: an item at y 100 to 200 under a mask at 150 to 400
  // keeps 150 to 200.
  for (const engine::GameObject* go = rect.gameObject().parent(); go; go = go->parent()) {
    if (!go->GetComponent<engine::RectMask2D>()) continue;
    const engine::Rect mask = ScreenRect(*go->GetComponent<engine::RectTransform>());
    const float x0 = std::max(r.xMin(), mask.xMin()), y0 = std::max(r.yMin(), mask.yMin());
    const float x1 = std::min(r.xMax(), mask.xMax()), y1 = std::min(r.yMax(), mask.yMax());
    // Merely touching the mask's edge leaves no area and counts as hidden.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    r = engine::Rect(x0, y0, x1 - x0, y1 - y0);
  }
  return r;
}

}  // namespace

PlayerTour::PlayerTour(engine::TestWorld& world, std::string orientation)
    : world_(world), input_(world.stepper()), orientation_(std::move(orientation)) {}

void PlayerTour::Run(const std::vector<TourStep>& steps) {
  for (const TourStep& step : steps) {
    // Set before the action runs, because CloseUntil builds its shot names from it.
    step_ = step.name;
    try {
      // A step may have no action and just check the screen the previous one left.
      if (step.act) step.act(*this);
      // An empty screen name means the game has quit, so there is nothing to wait for; CheckScreen
      // then looks at the log alone.
      if (!step.screen.empty()) {
        WaitFor(step.screen);
        Wait(1.5);  // transitions and the counters' counting end
      }
      CheckScreen(step);
      Shot(step.name);
    } catch (const StepFailed& failed) {
      // The shot is taken before anything else moves, so it shows the state that failed. Returning
      // ends the tour, since later steps build on this one's screen.
      Shot(step.name + "-failed");
      ADD_FAILURE() << "step \"" << step.name << "\" (" << orientation_ << "): " << failed.what;
      return;
    }
  }
}

// ---- what steps do --------------------------------------------------------------------

void PlayerTour::Wait(double seconds) { world_.StepFrames(static_cast<int>(std::lround(seconds * 60.0))); }

void PlayerTour::WaitFor(const std::string& scene, double maxSeconds) {
  const int frames = static_cast<int>(maxSeconds * 60.0);
  if (!world_.StepUntil([&] { return TopScene() == scene; }, frames))
    Fail("expected \"" + scene + "\" on top, saw \"" + TopScene() + "\"");
}

void PlayerTour::Click(const std::string& name, const std::string& scene) {
  std::string top;
  engine::Ref<engine::Selectable> found;
  std::vector<std::string> seen;
  // A button may take a moment to take input (a round's intro, a screen's transition).
  world_.StepUntil([&] {
    // The results are reset on each poll, so after a timeout top and seen describe the last frame
    // tried, and found cannot keep a button from an earlier frame.
    top = TopScene();
    found = {};
    seen.clear();
    // Buttons, switches and lists alike.
    for (auto& button : engine::FindObjectsOfType<engine::Selectable>()) {
      engine::GameObject& go = button->gameObject();
      // The button's own flags and the groups above it must both allow input.
      if (!button->interactable || !button->enabled() || !Interactable(go)) continue;
      seen.push_back(go.scene().name() + "/" + go.name());
      if (go.name() != name || (!scene.empty() && go.scene().name() != scene)) continue;
      // The first match stands in until one in the top scene replaces it, so a namesake in another
      // scene is used only when the top scene has none. Among several in the top scene, the last
      // one listed is kept.
      if (!found || go.scene().name() == top) found = button;
    }
    return static_cast<bool>(found);
  }, 60 * 10);
  if (!found) {
    std::ostringstream out;
    out << "no interactable button \"" << name << "\" (top: \"" << top << "\"); there are:";
    for (const auto& s : seen) out << ' ' << s;
    Fail(out.str());
  }
  auto rect = found->gameObject().GetComponent<engine::RectTransform>();
  const engine::Rect r = ScreenRect(*rect);
  // The click must reach the button: nothing else in front of it takes it.
  if (engine::EventSystem* system = engine::EventSystem::current()) {
    // Laid out first, as the event system does before its own raycasts (a scroll of the
    // last frame may have moved the button).
    if (auto* events = engine::EventSystemWorld::Current()) events->beforeProcess.Invoke();
    // A trial raycast at the very point that will be clicked. Without a current event system this
    // test is skipped and the click goes out directly.
    engine::PointerEventData data(system);
    data.position = r.center();
    std::vector<engine::RaycastResult> hits;
    system->RaycastAll(data, hits);
    if (hits.empty()) Fail("nothing under \"" + name + "\" takes the click");
    const engine::GameObject* hit = hits.front().gameObject.Get();
    bool onButton = false;
    // The hit is often a child such as the button's label, so the button counts as reached when it
    // is the hit object or one of its ancestors.
    for (const engine::GameObject* go = hit; go; go = go->parent()) onButton = onButton || go == &found->gameObject();
    if (!onButton) {
      const engine::Rect h = ScreenRect(*hit->GetComponent<engine::RectTransform>());
      std::ostringstream out;
      out << "\"" << name << "\" is covered by " << hit->scene().name() << "/" << hit->name() << " (at " << h.xMin()
          << "," << h.yMin() << " " << h.width << "x" << h.height << ")";
      Fail(out.str());
    }
  }
  input_.Click(r.center());
}

void PlayerTour::ScrollTo(const std::string& name) {
  // A negative last means no distance has been measured yet, so the first pass cannot reverse the
  // direction.
  float direction = -1.f, last = -1.f;
  for (int attempt = 0; attempt < 80; ++attempt) {
    auto go = engine::GameObject::Find(name);
    if (!go) Fail("no \"" + name + "\" to scroll to");
    engine::Ref<engine::ScrollRect> scroll;
    // The nearest scroll view above the object is the one to turn. An object outside any scroll
    // view needs no scrolling, and the method returns.
    for (engine::Transform* t = go->transform().parent(); t && !scroll; t = t->parent())
      scroll = t->gameObject().GetComponent<engine::ScrollRect>();
    if (!scroll) return;
    auto viewRect = scroll->viewport ? scroll->viewport : scroll->gameObject().GetComponent<engine::RectTransform>();
    const engine::Rect view = ScreenRect(*viewRect);
    const engine::Rect item = ScreenRect(*go->GetComponent<engine::RectTransform>());
    // Only the vertical extent counts, with half a pixel of slack for rounding. The whole item
    // must fit, so one taller than the view ends in the failure after 80 attempts.
    if (item.yMin() >= view.yMin() - 0.5f && item.yMax() <= view.yMax() + 0.5f) return;
    const float distance = std::abs(item.center().y - view.center().y);
    // A growing distance means the wheel turns the wrong way: going from 300 to 340 pixels flips
    // the direction from -1 to 1, and later passes keep the new one.
    if (last >= 0.f && distance > last) direction = -direction;  // the wheel moved it away
    last = distance;
    // The pointer goes over the view first, so that the wheel acts on this list and not on what
    // lay under the pointer before.
    input_.MouseMove(view.center());
    input_.Scroll({0.f, direction});
    world_.StepFrames(2);
  }
  Fail("\"" + name + "\" never scrolled into view");
}

void PlayerTour::Key(engine::KeyCode key) { input_.PressKey(key); }

// The finger starts at the centre and moves in ten equal steps, one frame apart, so the game sees
// a drag and not a jump. With a share of -0.4 on a screen 1000 wide it goes from 500 to 100, 40
// pixels a frame. The second after the release gives the movement time to settle.
void PlayerTour::Swipe(float widthShare) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 from{w * 0.5f, h * 0.5f};
  input_.TouchDown(from);
  world_.Step();
  for (int i = 1; i <= 10; ++i) {
    input_.TouchMove({from.x + widthShare * w * static_cast<float>(i) / 10.f, from.y});
    world_.Step();
  }
  input_.TouchUp();
  Wait(1.0);
}

// Unlike Click, this neither waits for a button to take input nor looks for what covers it; the
// clicks land during transitions, three frames (0.05 seconds) apart. The object must exist when
// its turn comes, or the step fails.
void PlayerTour::ClickQuickly(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    auto go = engine::GameObject::Find(name);
    if (!go) Fail("no \"" + name + "\" to click");
    input_.Click(ScreenRect(*go->GetComponent<engine::RectTransform>()).center());
    world_.StepFrames(3);
  }
}

void PlayerTour::CloseWindow() {
  engine::Application::Quit();  // what the window's close event does
  // The quit is given 120 frames, two seconds, to go through. From then on Shot does nothing.
  if (!world_.StepUntil([] { return engine::Application::hasQuit(); }, 120)) Fail("the game did not quit");
}

// Lessons count from 1 to 3, as the number is part of the text's key and, less one, the index into
// cells: lesson 2 waits for "textHowToPlay2" and taps cell (1, 3).
void PlayerTour::TapTutorialLesson(int lesson) {
  static const IntVector2 cells[] = {{2, 2}, {1, 3}, {0, 1}};
  const std::string text = L::Format("textHowToPlay" + std::to_string(lesson));
  if (!world_.StepUntil([&] {
        auto bubble = engine::FindObjectOfType<TutorialZevedView>();
        return bubble && bubble->_textField && bubble->_textField->text == text;
      }, 60 * 20))
  {
    auto bubble = engine::FindObjectOfType<TutorialZevedView>();
    Fail("the tutorial never asked for lesson " + std::to_string(lesson) + "; its bubble " +
         (bubble ? "says \"" + bubble->_textField->text + "\"" : std::string("is not there")));
  }
  // Half a second for the bubble to settle; its labels are checked and shot before the tap, which
  // moves the tutorial on.
  Wait(0.5);
  CheckLabels();
  Shot("tutorial-lesson-" + std::to_string(lesson));
  auto board = engine::FindObjectOfType<BoardView>();
  const IntVector2 cell = cells[lesson - 1];
  // One cell is one unit in the board's own space, so the cell's coordinates become a world point
  // through the board's transform and a pixel through the board's own camera.
  const engine::Vector3 world =
      board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  input_.Click(board->boardCamera->WorldToScreenPoint(world).xy());  // the window has a mouse
}

bool PlayerTour::TapGroup() {
  auto gems = Injector::Get<GemSystem>();
  auto board = engine::FindObjectOfType<BoardView>();
  // False means there was nothing to tap: no board, no gem system, or no group at the moment.
  // Callers carry on, since groups may come back as the board refills.
  if (!gems || !board || gems->GemGroups.Empty()) return false;
  // The first item of the first group will do, as a tap needs just one of the group's cells.
  const IntVector2 cell = gems->GemGroups.entries().front().second->Items.front()->gridPosition();
  const engine::Vector3 world =
      board->transform().TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.f});
  input_.Click(board->boardCamera->WorldToScreenPoint(world).xy());  // the window has a mouse
  return true;
}

void PlayerTour::TapGroups(int taps) {
  for (int i = 0; i < taps; ++i) {
    // A pass without a group waits 0.2 seconds longer but still uses up one of the taps, so the
    // number is an upper limit on real taps.
    if (!TapGroup()) Wait(0.2);
    Wait(0.4);
  }
}

void PlayerTour::PlayRoundToTheEnd() {
  // A minute and its bonus time, a tap every half second; then the round's outro.
  for (int i = 0; i < 2 * 90 && engine::SceneManager::GetSceneByName("Ingame").IsValid(); ++i) {
    TapGroup();
    // 180 passes of 28 frames are 5040 frames, 84 seconds, besides any frames the click itself
    // steps. The loop ends early once the Ingame scene is gone; passes during the outro that find
    // no group just let time run.
    world_.StepFrames(28);
  }
  if (engine::SceneManager::GetSceneByName("Ingame").IsValid()) Fail("the round did not end");
}

void PlayerTour::CloseUntil(const std::string& scene) {
  // The wanted scene must be on top by the eighth pass, so at most seven screens can be closed
  // before it.
  for (int screens = 0; screens < 8; ++screens) {
    // An empty name is the gap between two screens, and Ingame is the round still unloading;
    // neither may be taken for a screen to close.
    if (!world_.StepUntil([&] { return !TopScene().empty() && TopScene() != "Ingame"; }, 60 * 30))
      Fail("no screen after the round");
    Wait(1.5);
    // Read again after the wait, because another screen may have opened over the first in that
    // time.
    const std::string top = TopScene();
    if (top == scene) return;
    // The step is made up on the spot with caughtUp left false, so counters that still lag the
    // player are accepted on these screens.
    CheckScreen({step_ + "-" + top, nullptr, top});
    Shot(step_ + "-" + top);
    Click("CloseButton");
    // Waits for the name on top to change, so the next pass does not look at the screen that was
    // just closed.
    if (!world_.StepUntil([&] { return TopScene() != top; }, 60 * 10)) Fail("\"" + top + "\" did not close");
  }
  Fail("too many screens before \"" + scene + "\"");
}

// ---- what a player would see ----------------------------------------------------------

std::string PlayerTour::TopScene() const {
  // An open modal decides, whatever scenes are loaded beneath it. Otherwise the last loaded scene
  // in the list that is not auxiliary wins, and the result is empty when there is none.
  if (auto modals = AppService<ModalSceneManager>())
    if (auto top = modals->stack().Top()) return top->gameObject().scene().name();
  std::string top;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    const engine::Scene scene = engine::SceneManager::GetSceneAt(i);
    if (scene.isLoaded() && !Auxiliary(scene.name())) top = scene.name();
  }
  return top;
}

void PlayerTour::CheckScreen(const TourStep& step) {
  // The log comes first, so errors are caught even after a step that quits the game. The checks
  // below run in order, and the first to fail hides the rest.
  CheckLog();
  if (step.screen.empty()) return;
  const std::string top = TopScene();
  // Tested again although Run waited for it: the screen may have changed during the 1.5 seconds
  // since.
  if (top != step.screen) Fail("expected \"" + step.screen + "\" on top, saw \"" + top + "\"");
  // It takes input, and something on it leaves it (a button, or the board in a round).
  bool wayOut = step.screen == "Ingame";
  for (auto& button : engine::FindObjectsOfType<engine::Button>()) {
    engine::GameObject& go = button->gameObject();
    if (go.scene().name() == top && button->interactable && button->enabled() && Interactable(go) && Visible(go))
      wayOut = true;
  }
  if (!wayOut) Fail("\"" + top + "\" takes no input: no interactable button on it");
  CheckHud(step.caughtUp);
  CheckNavigationBar(top);
  CheckLabels();
}

void PlayerTour::CheckNavigationBar(const std::string& top) {
  auto bar = SceneRoot::GetInstance<MainMenuNavBarRoot>();
  // A screen that hides the bar (the popups the queue opens) leaves it out of play.
  if (!bar || bar->TransitionState() == SceneTransition::Hide) return;
  // The highlighted tab is the screen on top: its tab's screen, or Home for the home screen.
  static const std::pair<NewHomeButtonType, const char*> screens[] = {
      {NewHomeButtonType::Inbox, "Inbox"}, {NewHomeButtonType::Wheel, "SpinningWheel"},
      {NewHomeButtonType::Missions, "Missions"}, {NewHomeButtonType::Settings, "Settings"}};
  // The page is an index into the active tabs. Out of range gives an empty name; a valid page
  // counts as NewHome unless its type is in the table. A page whose type is Wheel gives
  // "SpinningWheel" and fails while "Missions" is on top.
  const int page = bar->page();
  const auto& entries = bar->activeButtonSettings().Entries;
  std::string highlighted = page < 0 || page >= static_cast<int>(entries.size()) ? "" : "NewHome";
  if (!highlighted.empty())
    for (const auto& [type, screen] : screens)
      if (entries[static_cast<std::size_t>(page)]->ButtonType == type) highlighted = screen;
  // Other screens have no tab of their own, so the highlight is not judged while one of them is on
  // top.
  const bool tabScreen = top == "NewHome" || top == "Inbox" || top == "SpinningWheel" || top == "Missions" || top == "Settings";
  if (tabScreen && highlighted != top)
    Fail("the navigation bar highlights tab " + std::to_string(page) + " (" + highlighted + ") while \"" + top +
         "\" is on top");
}

void PlayerTour::CheckHud(bool caughtUp) {
  auto hud = SceneRoot::GetInstance<MainMenuHudRoot>();
  auto viewModel = AppService<ViewModelController>();
  auto player = AppService<IMainPlayer>();
  // Before the HUD, the services or the level's delta exist there is nothing to compare, and the
  // check passes.
  if (!hud || !viewModel || !player || !viewModel->GetLevelDelta()) return;
  std::ostringstream out;
  // Compares in two stages: the text must match the view model in every step, but the view model
  // must match the player only when caughtUp is set. With a view model of 100 and a player at 150,
  // the text for 100 passes in a plain step and fails in a caught-up one. Findings gather in out,
  // so one failure names them all.
  auto compare = [&](const char* what, const std::string& shown, long long model, long long playerValue) {
    const std::string expected = what == std::string("level") ? std::to_string(model) : L::FormatNumber(static_cast<std::int64_t>(model));
    if (shown != expected) out << what << " shows \"" << shown << "\", the view model " << model << "; ";
    if (caughtUp && model != playerValue) out << what << "'s view model " << model << " lags the player's " << playerValue << "; ";
  };
  if (hud->_goldResourceView && hud->_goldResourceView->gameObject().activeInHierarchy())
    compare("gold", hud->_goldResourceView->_amountText->text, viewModel->GetViewModelDelta(ResourceType::Gold)->Value(), player->Gold().Amount());
  if (hud->_coinsResourceView && hud->_coinsResourceView->gameObject().activeInHierarchy())
    compare("coins", hud->_coinsResourceView->_amountText->text, viewModel->GetViewModelDelta(ResourceType::Coins)->Value(), player->Coins().Amount());
  if (auto lives = hud->_livesHudView; lives && lives->gameObject().activeInHierarchy() &&
                                       lives->CurrentState() == LivesHudView::State::Normal &&
                                       lives->_livesAmount->gameObject().activeInHierarchy()) {
    // Lives have no view model here: the text is held against the player directly, caughtUp or
    // not, but only in the Normal state with the number showing.
    const std::string expected = std::to_string(player->Lives().Amount());
    if (lives->_livesAmount->text != expected)
      out << "lives show \"" << lives->_livesAmount->text << "\", the player has " << expected << "; ";
  }
  if (auto experience = engine::FindObjectOfType<ExperienceView>()) {
    if (experience->_levelText && experience->_levelText->gameObject().activeInHierarchy())
      compare("level", experience->_levelText->text, viewModel->GetLevelDelta()->Value(), player->Level());
    // Experience is compared as a value, without reading any text, and just in caught-up steps.
    if (caughtUp && viewModel->GetExperienceDelta()->Value() != player->Experience())
      out << "experience's view model " << viewModel->GetExperienceDelta()->Value() << " lags the player's " << player->Experience() << "; ";
  }
  if (!out.str().empty()) Fail("HUD: " + out.str());
}

void PlayerTour::CheckLabels() {
  // Finds identifiers shown in place of text: "LevelUp" matches, while "Level" and "Level Up" do
  // not. The next pattern does the same for names joined by underscores, such as "level_up".
  static const std::regex camelCase("^[A-Z][a-z0-9]+([A-Z][a-z0-9]*)+$");
  static const std::regex keyLike("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$");
  const float width = static_cast<float>(engine::Screen::width()), height = static_cast<float>(engine::Screen::height());
  // Filled once, when localization is ready, and then kept for the whole tour; until then just the
  // two patterns find raw keys.
  if (keys_.empty() && LocalizationService::Instance().IsInitialized())
    for (const auto& dictionary : LocalizationService::Instance().loadedDictionaries())
      for (const auto& entry : dictionary->entries)
        if (entry.value != entry.key) keys_.insert(entry.key);  // a key that reads as itself is a text
  std::ostringstream out;
  for (auto& label : engine::FindObjectsOfType<engine::Label>()) {
    engine::GameObject& go = label->gameObject();
    if (!label->enabled() || label->color.a <= 0.01f || !Visible(go)) continue;
    const std::string where = go.scene().name() + "/" + (go.parent() ? go.parent()->name() + "/" : "") + go.name();
    const std::string& text = label->text;
    // An empty label is normal except directly under a button, where the player would see a button
    // without its caption.
    if (text.empty()) {
      if (go.parent() && go.parent()->GetComponent<engine::Button>()) out << where << " is empty; ";
      continue;
    }
    if (keys_.count(text) || std::regex_match(text, camelCase) || std::regex_match(text, keyLike))
      out << where << " shows \"" << text << "\"; ";
    auto rect = go.GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // The part left by the masks is what gets measured, so a list row scrolled out of view is not
    // reported as running off the screen. The key test above has already run for it.
    const std::optional<engine::Rect> shown = ShownScreenRect(*rect);
    if (!shown) continue;
    const engine::Rect r = *shown;
    const bool onScreen = r.xMax() > 0 && r.xMin() < width && r.yMax() > 0 && r.yMin() < height;
    if (!onScreen) continue;
    if (label->Rebuild().overflowed()) out << where << " \"" << text << "\" does not fit its box; ";
    // Two pixels of slack for rounding: on a screen 1000 wide, a right edge at 1001 passes and one
    // at 1003 is reported.
    if (r.xMin() < -2 || r.xMax() > width + 2 || r.yMin() < -2 || r.yMax() > height + 2)
      out << where << " \"" << text << "\" runs off the screen; ";
  }
  if (!out.str().empty()) Fail("labels: " + out.str());
}

void PlayerTour::CheckLog() {
  // Errors the game logs by design on a desktop: it has no advertising id to read.
  static const std::set<std::string> expected{"FAILED TO RETRIEVE GOOGLE AD ID"};
  const auto entries = world_.log().Entries();
  std::ostringstream out;
  for (std::size_t i = logSeen_; i < entries.size(); ++i)
    if (entries[i].type == engine::LogType::Error || entries[i].type == engine::LogType::Exception ||
        entries[i].type == engine::LogType::Assert)
      if (!expected.count(entries[i].message)) out << entries[i].message << "; ";
  // Moved forward before the failure is thrown, so a later check starts after these entries and
  // does not report them again.
  logSeen_ = entries.size();
  if (!out.str().empty()) Fail("the log has errors: " + out.str());
}

void PlayerTour::Shot(const std::string& name) {
  const char* dir = std::getenv("GAME_SHOTS_DIR");
  // Without the variable, or with it empty, no shots are taken; after a quit there is no game left
  // to render.
  if (!dir || !*dir || engine::Application::hasQuit()) return;
  renderer_.Render();
  renderer_.WritePng(std::filesystem::path(dir) / (name + "-" + orientation_ + ".png"));
}
