/*
 * Plays the bundled levels through the real flow, panels, tutorial and objectives list, with bare
 * objects in place of the built screen. The fixture binds the level list and the user before the
 * board exists; a test may then write a user file, and Play makes the board, adds the parts and
 * runs the flow's first level. Tests raise board events or call the button handlers, step frames
 * so that the started routines can finish, and compare the round, the panels and the saved file.
 * The last test checks the state's text format without a board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "puzzle_engine/demo_flow/objective_list_view.h"
#include "puzzle_engine/demo_flow/only_core_game_flow.h"
#include "puzzle_engine/demo_flow/tutorial.h"
#include "puzzle_engine/demo_flow/user_state_helper.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/testing/feature_board.h"
#include "puzzle_engine/level_loading/gem_feature.h"
#include "puzzle_engine/level_loading/spawner_feature.h"

// The features of the test game as type and member name. It has no resource loader; the rows made
// in Play have no picture set either, so they show amounts alone.
#define DEMO_GAME(X) \
  X(FeatureProbe, probe) X(Gem, gem) X(Spawner, spawner) X(OnlyCoreGameFlow, flow) X(Tutorial, tutorial)
GAME_FEATURE_LIST(DemoGameFeatures, DEMO_GAME)
class DemoGame : public LibraryEvents<DemoGameFeatures> {};
GAME_TYPE_NAME(DemoGame, "DemoGame")

// The bundled list's active levels played by the flow, with its panels, tutorial text and
// objectives panel in the scene (found by the board injector).
class DemoFlow : public FeatureBoard {
 protected:
  void SetUp() override {
    FeatureBoard::SetUp();
    list = std::make_shared<LevelList>();
    list->formatVersion = 2;
    list->levels = LevelListHelper::Open(true);
    // Bound before Play starts the board, so that the flow finds the list and the user when its
    // fields are injected.
    Injector::Set<LevelList>(list);
    user = std::make_shared<User>();
    Injector::Set<User>(user);
  }

  // Makes an object with a single view on it. The object is active, so the view wakes as it is
  // added: the board must be running by then, and fields set afterwards are not there yet in
  // Awake.
  template <class T>
  engine::Ref<T> Part(const std::string& name) {
    auto object = engine::GameObject::Create(name);
    object->SetTag("Injectable");
    return object->AddComponent<T>();
  }

  // The board is made with the first level, then the screen parts (the board exists when
  // they wake, as in a scene), which are handed to the flow; the flow then starts the saved level.
  void Play() {
    Start<DemoGame>(list->levels.front(), -1);
    // No panel node is set, so these two views show and hide their own objects.
    win = Part<WinPanelView>("WinPanel");
    lose = Part<LosePanelView>("LosePanel");
    tutorialView = Part<TutorialView>("Tutorial");
    tutorialView->textLabel = engine::GameObject::Create("TutorialText")->AddComponent<engine::Label>();
    objectives = Part<ObjectiveListView>("Objectives");
    auto row = engine::GameObject::Create("ObjectiveRow");
    row->transform().SetParent(&objectives->transform(), false);
    // The template must be in place before the level is initialised; without one the list's Init
    // leaves the panel with no rows.
    objectives->objectiveBlueprint = row->AddComponent<ObjectiveView>();
    auto amount = engine::GameObject::Create("Amount");
    amount->transform().SetParent(&row->transform(), false);
    objectives->objectiveBlueprint->amountLabel = amount->AddComponent<engine::Label>();
    auto flow = Injector::Get<OnlyCoreGameFlow>();
    // The features were made with the board, before these parts, so the pointers are filled in by
    // hand.
    flow->winPanelView = win.Get();
    flow->losePanelView = lose.Get();
    Injector::Get<Tutorial>()->view = tutorialView.Get();
    Injector::Get<InitLevel>()->objectiveListView = objectives.Get();
    // Runs the routine directly until it ends, unlike the button handlers, which hand theirs to
    // the runner and need RunRoutines afterwards.
    RunToEnd(events->InitAndStartLevel());
    round->playing = true;
  }
  // Frames of the world (the routine runner) and of the board.
  void RunRoutines() {
    world.StepFrames(4);
    RunUntilSettled();
  }
  // The raw text of the file, so that tests compare exactly what was written and not what a reader
  // makes of it.
  std::string Saved() const { return engine::ReadAllText(UserStateHelper::Path()); }
  std::string TutorialText() const { return tutorialView->textLabel->text; }

  // A new fixture is made for each test, so no test sees the user file of another.
  engine::TempDataRoot dataRoot;
  std::shared_ptr<LevelList> list;
  std::shared_ptr<User> user;
  engine::Ref<WinPanelView> win;
  engine::Ref<LosePanelView> lose;
  engine::Ref<TutorialView> tutorialView;
  engine::Ref<ObjectiveListView> objectives;
};

// With 5 active levels last is 4: the file starts at 3, the first win saves 4 and Next plays level
// 4, and the second win leaves 4 in the file and plays that level again.
TEST_F(DemoFlow, a_win_advances_and_saves_the_index_and_next_plays_it_the_last_level_again) {
  // The bundled list grows with the library; play its last two active levels.
  ASSERT_GE(list->levels.size(), 3u);
  const int last = static_cast<int>(list->levels.size()) - 1;
  // Spells out both keys in the order the helper writes them, so one text serves as input and as
  // the expected output.
  const auto index = [](int i) { return R"({"currentLevelIndex":)" + std::to_string(i) + R"(,"audioEnabled":true})"; };
  for (const auto& level : list->levels) EXPECT_NE(level->id, "Draft Level");  // the draft is not played
  // Written before Play, because the flow reads the file once, when the user has no state yet.
  // With at least 3 levels this index is 1 or more, so it cannot be mistaken for the 0 of a new
  // state.
  engine::WriteAllText(UserStateHelper::Path(), index(last - 1));
  Play();
  EXPECT_EQ(round->currentLevel->id, list->levels[static_cast<std::size_t>(last - 1)]->id);
  EXPECT_EQ(round->availableMoves, list->levels[static_cast<std::size_t>(last - 1)]->moves);
  EXPECT_FALSE(win->shown());
  EXPECT_FALSE(lose->shown());

  EXPECT_TRUE(events->LevelWon());
  EXPECT_TRUE(win->shown());
  EXPECT_EQ(sounds->played.back(), "win");
  EXPECT_EQ(Saved(), index(last));
  win->OnNextClick();
  RunRoutines();
  EXPECT_FALSE(win->shown());
  EXPECT_EQ(round->currentLevel->id, list->levels.back()->id);

  EXPECT_TRUE(events->LevelWon());  // the last one: the index stays
  EXPECT_EQ(Saved(), index(last));
  win->OnNextClick();
  RunRoutines();
  EXPECT_EQ(round->currentLevel->id, list->levels.back()->id);
  // The id is the same as before the click; the zeroed count is what tells a rebuilt level from
  // one left standing.
  EXPECT_EQ(round->movesMade, 0);
}

TEST_F(DemoFlow, out_of_moves_offers_five_more_moves_or_a_retry_of_the_same_level) {
  Play();
  EXPECT_EQ(round->currentLevel->id, "First Steps");
  // First Steps allows 20 moves, so none are left. Setting the fields directly spares playing them
  // out.
  round->movesMade = 20;
  round->playing = false;
  // Kept to tell whether the board was rebuilt: the same item must still be there after buying
  // moves, and a different one after a retry.
  const auto firstGem = Item(0, 0);
  EXPECT_TRUE(events->OutOfMoves());
  EXPECT_TRUE(lose->shown());
  EXPECT_EQ(sounds->played.back(), "outOfMoves");

  lose->OnBuyExtraMoves();
  // 20 + 5 = 25 allowed, less the 20 made, leaves 5.
  EXPECT_EQ(round->availableMoves, 25);
  EXPECT_EQ(round->movesLeft(), 5);
  EXPECT_TRUE(round->playing);
  EXPECT_FALSE(lose->shown());
  EXPECT_EQ(Item(0, 0), firstGem);  // play goes on: the level is not rebuilt

  EXPECT_TRUE(events->OutOfMoves());
  lose->OnRetryLevel();
  RunRoutines();
  EXPECT_FALSE(lose->shown());
  EXPECT_EQ(round->currentLevel->id, "First Steps");
  // Back to the level's own 20: the bought moves belonged to the round's count and do not survive
  // the restart.
  EXPECT_EQ(round->availableMoves, 20);
  EXPECT_EQ(round->movesMade, 0);
  EXPECT_NE(Item(0, 0), firstGem);
  EXPECT_FALSE(engine::FileExists(UserStateHelper::Path()));  // written only after a win
}

// The level has two steps, so the first match brings up the second text, the second match ends the
// tutorial, and the third checks that a match after the end changes nothing. The same match object
// serves for each call, as the steps go by the number of calls.
TEST_F(DemoFlow, tutorial_steps_advance_with_each_match) {
  Play();
  ASSERT_EQ(round->currentLevel->tutorialSteps.size(), 2u);
  EXPECT_EQ(TutorialText(), "Swap two gems to line up three of a colour.");
  auto match = std::make_shared<Match>();
  EXPECT_FALSE(events->ProcessMatch(match));  // the tutorial never takes the match: it goes on to the next features
  EXPECT_EQ(TutorialText(), "Well done! Keep matching red gems.");
  events->ProcessMatch(match);
  EXPECT_EQ(TutorialText(), "");
  events->ProcessMatch(match);
  EXPECT_EQ(TutorialText(), "");
}

// One row per objective of the round, replaced on a restart; the amount never below 0.
TEST_F(DemoFlow, the_objectives_panel_shows_the_rounds_objectives) {
  // Index 1 is the second active level, chosen for its two objectives. The other key is left out,
  // which the reader accepts.
  engine::WriteAllText(UserStateHelper::Path(), R"({"currentLevelIndex":1})");
  Play();
  ASSERT_EQ(objectives->objectiveViews.size(), 2u);
  EXPECT_FALSE(objectives->objectiveBlueprint->gameObject().activeSelf());
  auto row = objectives->objectiveViews[0];
  EXPECT_EQ(row->objective, round->objectiveProgress[0]);
  // Called by hand, so the label is checked without waiting for a fixed step.
  row->FixedUpdate();
  EXPECT_EQ(row->amountLabel->text, "12");
  // Overshoots the target of 12 by 2: the label stops at 0 while the row remembers -2.
  round->objectiveProgress[0]->currentAmountVisual = 14;
  row->FixedUpdate();
  EXPECT_EQ(row->amountLabel->text, "0");
  EXPECT_EQ(row->amount, -2);

  events->LevelLost();  // restart
  RunRoutines();
  ASSERT_EQ(objectives->objectiveViews.size(), 2u);
  // This reference still names a row from before the restart; it turns false because Init
  // destroyed that object.
  EXPECT_FALSE(row);  // the old rows are gone
  EXPECT_EQ(objectives->objectiveViews[1]->objective, round->objectiveProgress[1]);
  // An objective that no row shows gives the zero vector.
  EXPECT_EQ(objectives->GetPositionOfObjectiveView(std::make_shared<Objective>()), engine::Vector3(0, 0, 0));
}

TEST_F(DemoFlow, a_damaged_user_file_gives_a_new_state_and_is_logged) {
  engine::WriteAllText(UserStateHelper::Path(), "{not json");
  Play();
  EXPECT_EQ(user->state->currentLevelIndex, 0);
  EXPECT_EQ(round->currentLevel->id, "First Steps");
  const auto errors = log().Messages(engine::LogType::Error);
  bool logged = false;
  // Finding the text at position 0 means the message starts with it; whatever follows the file's
  // content is left open.
  for (const auto& e : errors) logged |= e.rfind("Failed to open user state! State: \n {not json\n", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(engine::ReadAllText(UserStateHelper::Path() + ".unreadable"), "{not json");  // kept, not lost

  // A state that cannot be written stays in memory, with a warning.
  engine::DeleteFile(UserStateHelper::Path());
  // A directory at the file's path makes the write fail.
  engine::CreateDirectory(UserStateHelper::Path());
  EXPECT_TRUE(events->LevelWon());
  // The win moves the index on before saving, so the failed write does not undo it.
  EXPECT_EQ(user->state->currentLevelIndex, 1);
  bool warned = false;
  for (const auto& w : log().Messages(engine::LogType::Warning)) warned |= w.rfind("Saving user state failed ", 0) == 0;
  EXPECT_TRUE(warned);
}

TEST(UserState, the_file_holds_the_two_keys_and_odd_texts_give_a_new_state) {
  User::State state;
  state.currentLevelIndex = 3;
  // Set to show that the result is not part of the file: the text below has no key for it, and a
  // state read back has None.
  state.gameResult = GameResult::Won;
  EXPECT_EQ(UserStateHelper::Serialize(state), R"({"currentLevelIndex":3,"audioEnabled":false})");
  // Covers no text, valid JSON that is not an object, a value of the wrong type, a cut-off object
  // and text after the object.
  for (const char* text : {"", "null", "[]", "{\"currentLevelIndex\":\"x\"}", "{", "{\"audioEnabled\":true} trailing"}) {
    auto read = UserStateHelper::Open(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(read->currentLevelIndex, 0) << text;
  }
  // The unknown key is skipped and does not spoil the two that are known.
  auto back = UserStateHelper::Open(R"({"currentLevelIndex":4,"audioEnabled":true,"other":1})");
  EXPECT_EQ(back->currentLevelIndex, 4);
  EXPECT_TRUE(back->audioEnabled);
  EXPECT_EQ(back->gameResult, GameResult::None);

  // This test has no fixture, so it makes its own data folder before touching the file.
  engine::TempDataRoot root;
  EXPECT_EQ(UserStateHelper::Open()->currentLevelIndex, 0);  // no file yet
  UserStateHelper::Save(state);
  EXPECT_EQ(UserStateHelper::Open()->currentLevelIndex, 3);
  UserStateHelper::Reset();
  EXPECT_FALSE(engine::FileExists(UserStateHelper::Path()));
}
