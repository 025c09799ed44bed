/*
 * Opens the dashboard over a small "Menu" scene and checks what its labels, arrows and buttons
 * show for given model states. A test sets the models supplied by MenuFixture, calls Open, which
 * loads the scene and configures its root, and then reads the root's widgets. Later changes to a
 * model show only after UpdateReportLabels or a synchronisation repaints the screen. The last
 * suite repeats one layout check in portrait and landscape.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/runtime/log_capture.h"
#include "shell/home/home_root.h"
#include "shell/home/home_screen.h"
#include "shell/hud/testing/menu_fixture.h"
#include "shell/scenes/load_scene_command.h"
#include "shell/utilities/screen_format_detection_helper.h"

namespace {

using menu_testing::MenuFixture;
using namespace std::chrono_literals;

// The models the tests write to, such as weekly, league and battle, are inherited from
// MenuFixture. The root in `home` is empty until Open has succeeded.
struct DashboardTest : ::testing::Test, MenuFixture {
  engine::Ref<HomeRoot> home;

  // "Menu" is loaded first because Open adds the dashboard to it, and the dashboard is registered
  // here so that the load command can find it.
  void SetUp() override {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene) { engine::GameObject::Create("MenuBackdrop"); });
    engine::SceneManager::LoadScene("Menu");
    RegisterHomeScreen();
  }
  // Models that matter for the first painting must be set before this call, since Configure reads
  // them. ASSERT macros need a function returning void, so the root is passed on through the
  // member.
  void Open() {
    auto load = factory.Get<LoadSceneCommand<HomeRoot>>();
    ASSERT_TRUE(RunUntilDone(load->ExecuteAsync(engine::LoadSceneMode::Additive)));
    home = load->LoadedSceneRoot();
    ASSERT_TRUE(home);
    home->Configure();
  }
  std::string Report(const engine::Ref<engine::Label>& label) const { return label->text; }
  bool Shown(const engine::Ref<engine::Image>& arrow) const { return arrow->gameObject().activeSelf(); }
  bool Up(const engine::Ref<engine::Image>& arrow) const { return arrow->sprite == home->_arrowUp; }
};

TEST_F(DashboardTest, WeeklyAndLeagueLinesFollowTheRankRules) {
  social->loggedIn = true;
  league->meets = league->qualified = true;
  // 15 is the level at which the league unlocks, so its report shows a rank line and not the lock
  // text.
  player->level = 15;
  Open();
  struct Case {
    int rank;
    const char* key;
    bool up;
  };
  // Rank 3 is the last that counts as top three and 4 the first below it. Rank 0 takes the top
  // line with the arrow up.
  for (Case c : {Case{3, "dashboard_wt_top3", true}, {4, "dashboard_wt_below", false}, {0, "dashboard_wt_top3", true}}) {
    weekly->rank = c.rank;
    home->UpdateReportLabels();
    EXPECT_EQ(Report(home->_labelWeeklyReport), L::Format(c.key)) << c.rank;
    EXPECT_EQ(home->_labelWeeklyRank->text, "#" + std::to_string(c.rank));
    EXPECT_EQ(Up(home->_imageWeeklyArrow), c.up);
    EXPECT_EQ(home->_labelWeeklyReport->alignment, engine::TextAnchor::UpperLeft);
  }
  // The edges are 5 for the top and 20 for the middle, with 21 the first in the bottom group. Rank
  // 0 falls into the bottom group here, unlike in the weekly tournament.
  for (Case c : {Case{5, "dashboard_gt_top5", true}, {20, "dashboard_gt_middle", false},
                 {21, "dashboard_gt_bottom5", false}, {0, "dashboard_gt_bottom5", false}}) {
    league->rank = c.rank;
    home->UpdateReportLabels();
    EXPECT_EQ(Report(home->_labelGTReport), L::Format(c.key)) << c.rank;
    EXPECT_EQ(Up(home->_imageGTArrow), c.up);
    EXPECT_TRUE(Shown(home->_imageGTArrow));
  }
  // Without a login the weekly row invites to play, so rank and arrow disappear and the text is
  // centred. The alignment was checked as left above, which shows that the repaint switches it.
  social->loggedIn = false;
  home->UpdateReportLabels();
  EXPECT_EQ(Report(home->_labelWeeklyReport), L::Format("button_play"));
  EXPECT_FALSE(Shown(home->_imageWeeklyArrow));
  EXPECT_FALSE(home->_labelWeeklyRank->gameObject().activeSelf());
  EXPECT_EQ(home->_labelWeeklyReport->alignment, engine::TextAnchor::UpperCenter);
}

TEST_F(DashboardTest, LockedTournamentsNameTheirUnlockLevelAndCannotBePressed) {
  // One level short of the team battle's 10 and well below the league's 15, so both rows are
  // locked.
  player->level = 9;
  Open();
  EXPECT_EQ(Report(home->_labelGTReport), L::Format("unlock_at_level_boost", {15}));
  EXPECT_EQ(Report(home->_labelTeamBattleReport), L::Format("unlock_at_level_boost", {10}));
  EXPECT_FALSE(home->_buttonGT->interactable);
  EXPECT_FALSE(home->_buttonTeamBattle->interactable);
  EXPECT_FALSE(home->_buttonWheel->gameObject().activeSelf());
}

TEST_F(DashboardTest, TeamBattleLeadsOnATieQualifiesOrAsksForTheLogin) {
  player->level = 10;
  battle->meets = true;
  battle->state = TeamBattleModel::State::Active;
  battle->mine = TeamBattleTeam::Color::Blue;
  // Teams compare by average: (100 + 200) / 2 = 150 equals Blue's 150, and a tie counts as leading
  // for the player's team. By sum Blue would trail 150 to 300, so this case also tells the two
  // apart.
  battle->red = menu_testing::Battle::With({100, 200});   // 150
  battle->blue = menu_testing::Battle::With({150});       // 150
  Open();
  EXPECT_EQ(Report(home->_labelTeamBattleReport), L::Format("dashboard_tb_leading"));
  EXPECT_TRUE(Up(home->_imageTeamBattleArrow));
  // One point less breaks the tie.
  battle->blue = menu_testing::Battle::With({149});
  home->UpdateReportLabels();
  EXPECT_EQ(Report(home->_labelTeamBattleReport), L::Format("dashboard_tb_losing"));
  EXPECT_FALSE(home->_labelTeamBattleRank->gameObject().activeSelf());

  battle->state = TeamBattleModel::State::NeedsQualification;
  home->UpdateReportLabels();
  EXPECT_EQ(Report(home->_labelTeamBattleReport), L::Format("tb_qualify_title"));
  EXPECT_FALSE(Shown(home->_imageTeamBattleArrow));
  // The state still asks for qualification, so this shows that the login text takes precedence
  // over it. The button stays usable.
  battle->meets = false;
  home->UpdateReportLabels();
  EXPECT_EQ(Report(home->_labelTeamBattleReport), L::Format("notloggedintofb_tb"));
  EXPECT_TRUE(home->_buttonTeamBattle->interactable);
}

TEST_F(DashboardTest, TheFirstActiveEventIsShownAndAnUnmappedOneHidesOnlyTheEventButton) {
  // Created before the screen opens, so that whatever is logged from here on is captured.
  engine::LogCapture captured;
  // Builds an event ending the given number of hours from now; 2 hours add 7200 seconds. The clock
  // is cut to whole seconds because the end is given in Unix seconds.
  auto event = [](RegularEventType type, int hours) {
    RegularEventModel model;
    model.EventType = type;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::UtcNow().time_since_epoch());
    model.EndsAtUtc = engine::DateTime::FromUnixSeconds(now.count() + hours * 3600);
    return model;
  };
  const RegularEventModel doubleXp = event(RegularEventType::DoubleXp, 2);
  const RegularEventModel coins = event(RegularEventType::DoubleCoins, 5);
  events->active = {doubleXp, coins};
  Open();
  EXPECT_TRUE(home->_buttonEvent->gameObject().activeSelf());
  EXPECT_EQ(home->_labelEventTitle->text, L::Format("event_double_xp_name"));
  EXPECT_TRUE(home->_eventTimer->IsCounting());

  // With no active event the button must go and the countdown must stop as well, not just become
  // invisible.
  events->active.clear();
  home->UpdateReportLabels();
  EXPECT_FALSE(home->_buttonEvent->gameObject().activeSelf());
  EXPECT_FALSE(home->_eventTimer->IsCounting());

  home->_eventTypeDataMappings.erase(home->_eventTypeDataMappings.begin());  // DoubleXp's
  events->active = {doubleXp};
  // Gives the weekly row something new to show, which proves that the missing mapping does not cut
  // the repaint short.
  weekly->rank = 2;
  social->loggedIn = true;
  sync->BackendDidSynchronize();  // a synchronisation repaints every label
  EXPECT_FALSE(home->_buttonEvent->gameObject().activeSelf());
  EXPECT_EQ(Report(home->_labelWeeklyReport), L::Format("dashboard_wt_top3"));
  bool logged = false;
  for (const auto& entry : captured.Entries()) logged |= entry.message == "Did not find data mapping for DoubleXp!";
  EXPECT_TRUE(logged);
}

}  // namespace

namespace {

// In both formats the tournament titles stand in one size, the largest at which the longest
// still fits its box (landscape's narrow cards shrank "Weekly tournament" alone).
struct DashboardFormatTest : DashboardTest, ::testing::WithParamInterface<bool> {};

TEST_P(DashboardFormatTest, TheTournamentTitlesShareTheSizeAtWhichTheLongestFits) {
  const bool landscape = GetParam();
  // Window size and saved format are set together before Open, because the builder chooses one or
  // two columns from the format while the scene loads. The format is 2 for landscape and 1 for
  // portrait.
  input.SetScreenSize(landscape ? 1088 : 489, landscape ? 612 : 870);
  ScreenFormatDetectionHelper::SetSavedScreenFormat(landscape ? 2 : 1);
  Open();
  world.StepFrames(3);
  const engine::Ref<engine::Label> titles[] = {home->_labelWeeklyTitle, home->_labelGTTitle, home->_labelTeamBattleTitle};
  // The first title's size is the reference, and the loop holds all three to it.
  const float size = titles[0]->Rebuild().fontSizeUsed();
  for (const auto& title : titles) {
    SCOPED_TRACE(title->text);
    const engine::TextLayout& layout = title->Rebuild();
    EXPECT_FLOAT_EQ(layout.fontSizeUsed(), size);
    EXPECT_FALSE(layout.overflowed());
  }
  // The longest would not fit one size larger.
  bool tight = size >= static_cast<float>(titles[0]->resizeTextMaxSize);
  // Allows each title one size more and lays it out again. If the size used stays below the raised
  // limit, that title had no room left; one such title is enough. The limit is put back after each
  // try so the label ends as it began.
  for (const auto& title : titles) {
    const int shared = title->resizeTextMaxSize;
    title->resizeTextMaxSize = shared + 1;
    tight = tight || title->Rebuild().fontSizeUsed() < static_cast<float>(shared + 1);
    title->resizeTextMaxSize = shared;
  }
  EXPECT_TRUE(tight);
}

// The parameter is true for landscape, and the generator turns it into the readable end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Formats, DashboardFormatTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
