/*
 * Builds the node tree of the all-tournaments screen in code and fills the references that
 * AllTournamentsRoot works with. The pages and the landscape slot start as empty containers; the
 * root loads separate scenes for them at run time. For that reason the registration at the end
 * covers those scenes' screens as well.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "shell/screen_art/screen_art.h"
#include "tournaments/overview/all_tournaments_root.h"
#include "tournaments/screens/tournament_art.h"
#include "tournaments/weekly/weekly_tournament_root.h"

namespace {

using engine::UiNode;

// A round arrow button with the neighbouring mode's icon.
UiNode Arrow(UiNode& row, const char* name, bool left, AllTournamentsRoot& root) {
  UiNode button = (left ? row.Child(name).Left(120, 30) : row.Child(name).Right(120, 30)).Height(120)
                      .Image(ScreenArt::DiscSprite(), ScreenArt::kPanel).Button();
  // The icon gets its sprite later from UpdateButtons. It ignores raycasts so that a tap on it
  // reaches the button underneath.
  button.Child("Icon").Stretch(16, 16, 16, 16).Image(nullptr).PreserveAspect().RaycastTarget(false)
      .Bind(left ? root.NavLeftImage : root.NavRightImage);
  button.Bind(left ? root.NavLeftButton : root.NavRightButton);
  return button;
}

void BuildAllTournaments(engine::UiScreen& screen) {
  UiNode& canvas = ScreenArt::ScreenCanvas(screen, "AllTournamentsCanvas");
  UiNode group = canvas.Child("Group").Stretch().Group();
  auto& root = canvas.Add<AllTournamentsRoot>();
  root._canvas = canvas.Get<engine::Canvas>();
  root._canvasGroup = group.Get<engine::CanvasGroup>();
  root._hudTransition = SceneTransition::Show;
  root._navBarTransition = SceneTransition::Show;
  for (int mode = 0; mode < 3; ++mode) root.TournamentIcons[mode] = TournamentArt::ModeIcon(static_cast<TournamentMode>(mode));

  UiNode pages = group.Child("Pages").Stretch();
  UiNode content = pages.ScrollView(false, true, false);
  auto view = pages.Get<engine::ScrollView>();
  // Without inertia the view does not glide on after release, which would work against the
  // pagination's own snapping to a page.
  view->inertia = false;
  view->movementType = engine::ScrollRect::MovementType::Clamped;
  auto& pagination = pages.Add<Pagination>();
  pagination.scrollRect = view;
  pagination.IsEndless = true;
  root._pagination = pages.Get<Pagination>();
  const char* names[] = {"WeeklyPage", "LeaguePage", "TeamBattlePage"};
  // The order of the names must match WT_PAGE, GT_PAGE and TB_PAGE, because LoadPage uses those
  // numbers as indexes into _pages.
  for (const char* name : names) root._pages.push_back(engine::Ref<PageScene>(&content.Child(name).Add<PageScene>()));

  // The play row above the navigation bar.
  UiNode row = group.Child("Navigation").Bottom(130, 176);
  engine::Ref<engine::GameObject> navigation;
  row.Bind(navigation);
  // Both arrows and the play button are children of this row, so Configure hides them together in
  // landscape by switching off one object.
  root.navigationGroup = navigation;
  Arrow(row, "NavLeft", true, root);
  Arrow(row, "NavRight", false, root);
  ScreenArt::Button(row, "PlayButton", "button_play", ScreenArt::kConfirm).Center(340, 110).Bind(root.PlayButton);

  UiNode panel = group.Child("LandscapePanel").Left(270, -286).Child("Area").Stretch(0, 190, 0, 130);
  engine::Ref<engine::GameObject> panelSlot;
  panel.Bind(panelSlot);
  // Configure deactivates this slot in portrait; in landscape the loaded panel is reparented into
  // it.
  root._landscapePanelSlot = panelSlot;
}

}  // namespace

void RegisterAllTournamentsScreen() {
  engine::RegisterScreen("AllTournaments", BuildAllTournaments);
  RegisterWeeklyTournamentScreens();
  RegisterGlobalTournamentScreens();
  RegisterTeamBattleScreens();
  RegisterLandscapeTournamentPanelScreen();
}
