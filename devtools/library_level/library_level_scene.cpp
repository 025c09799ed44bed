/*
 * Puts one bundled level on a presented board as a playable game. The choice is checked first,
 * giving a message or an empty string; registration then stores callbacks that bind the game's
 * features, supply the level and, once the board has started, set the round playing and lay the
 * flow screen over it. The summary reads the outcome back from the injected round and user.
 */
#include "devtools/library_level/library_level_scene.h"

#include <algorithm>
#include <memory>

#include "engine/core/find_objects.h"
#include "engine/runtime/enum_table.h"
#include "engine/core/resources.h"
#include "puzzle_engine/board_scene/board_art.h"
#include "puzzle_engine/board_scene/board_blueprints.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "puzzle_engine/demo_flow/demo_flow_screen.h"
#include "puzzle_engine/editor/level_list_helper.h"
#include "puzzle_engine/features/art/library_blueprints.h"
#include "puzzle_engine/features/games/link_game.h"
#include "puzzle_engine/features/games/swap_game.h"
#include "puzzle_engine/kernel/injector.h"
#include "puzzle_engine/level/objective.h"
#include "puzzle_engine/level_loading/init_level.h"
#include "puzzle_engine/presentation/board_view.h"

namespace {

// The agent variant of "gems" is tested before the plain one, which would otherwise catch it. A
// name that matches nothing here gets a swap game, and "link" ignores the agent flag, so
// CheckLibraryLevel has to reject such choices beforehand.
void BindGame(const LibraryLevelChoice& choice) {
  if (choice.game == "link")
    LinkGameEvents::BindAsEvents<LinkGameEvents>();
  else if (choice.game == "gems" && choice.agent)
    SwapGemsAgentGameEvents::BindAsEvents<SwapGemsAgentGameEvents>();
  else if (choice.game == "gems")
    SwapGemsGameEvents::BindAsEvents<SwapGemsGameEvents>();
  else if (choice.agent)
    SwapAgentGameEvents::BindAsEvents<SwapAgentGameEvents>();
  else
    SwapGameEvents::BindAsEvents<SwapGameEvents>();
}

// The demo flow's screen over the board, handed to the flow and the level's views.
void ShowFlowScreen(const std::shared_ptr<Level>& level, bool landscape) {
  DemoFlowScreen screen = DemoFlowScreen::Build(landscape);
  // Narrows the board camera to leave room for the screen's panels: in landscape it covers 0.22 to
  // 0.78 of the width, in portrait 0.14 to 0.82 of the height.
  if (auto boardView = engine::FindObjectOfType<BoardView>(); boardView && boardView->boardCamera)
    boardView->boardCamera->rect = landscape ? engine::Rect{0.22f, 0.f, 0.56f, 1.f} : engine::Rect{0.f, 0.14f, 1.f, 0.68f};
  screen.levelLabel->SetText(level->id);
  if (auto flow = Injector::Get<OnlyCoreGameFlow>()) {
    flow->winPanelView = screen.winPanel.Get();
    flow->losePanelView = screen.losePanel.Get();
  }
  // The view is assigned before Refresh, and below the objective list before InitUI, so that these
  // calls find the new screen's widgets. A service that is not there is skipped.
  if (auto tutorial = Injector::Get<Tutorial>()) {
    tutorial->view = screen.tutorial.Get();
    tutorial->Refresh();
  }
  if (auto initLevel = Injector::Get<InitLevel>()) {
    initLevel->objectiveListView = screen.objectives.Get();
    initLevel->InitUI();
  }
}

}  // namespace

const std::vector<std::string>& LibraryGames() {
  static const std::vector<std::string> games = {"swap", "link", "gems"};
  return games;
}

// An empty result means that the level can be played; otherwise the text is the message to show.
// The game's name is checked first, then the agent, then the level.
std::string CheckLibraryLevel(const LibraryLevelChoice& choice) {
  if (std::find(LibraryGames().begin(), LibraryGames().end(), choice.game) == LibraryGames().end()) {
    std::string names;
    // The separator is left out before the first name, giving "swap, link, gems".
    for (const auto& g : LibraryGames()) names += (names.empty() ? "" : ", ") + g;
    return "--library-game is one of " + names + ", not '" + choice.game + "'";
  }
  if (choice.agent && choice.game == "link") return "--agent plays the swap games only";
  if (LevelListHelper::FindBundled(choice.level)) return {};
  std::string names;
  for (const auto& level : LevelListHelper::Open(false)) names += "\n  " + level->id;
  return "there is no level named '" + choice.level + "' in the level list; its levels are:" + names;
}

void RegisterLibraryLevelScene(const LibraryLevelChoice& choice, bool landscape) {
  const auto level = LevelListHelper::FindBundled(choice.level);
  // An unknown level registers nothing and reports nothing; CheckLibraryLevel is where the caller
  // learns of it.
  if (!level) return;
  const auto art = BoardArt::Make();
  LibraryBlueprints::Register(LibraryArt::Make());
  LibraryBlueprints::RegisterSwapGem(art);
  PresentedBoardSetup setup;
  // The callbacks copy the choice and share the level, as they can run after this function has
  // returned and its reference parameters are gone.
  setup.bindFeatures = [choice, level] {
    BindGame(choice);
    // The flow's list is the one level (a win plays it again); a fresh player state takes the result.
    auto list = std::make_shared<LevelList>();
    list->formatVersion = LevelList::FORMAT_VERSION;
    list->levels = {level};
    // The list and the user are set after BindGame, in the same callback, so they are in place on
    // top of the game's own bindings.
    Injector::Set<LevelList>(list);
    auto user = std::make_shared<User>();
    user->state = std::make_shared<User::State>();
    Injector::Set<User>(user);
  };
  // The requested size is ignored because the scene is registered below with this level's own
  // width and height.
  setup.makeLevel = [level](std::int32_t, std::int32_t) { return level; };
  setup.afterStart = [level, landscape] {
    Injector::Get<Round>()->playing = true;
    ShowFlowScreen(level, landscape);
  };
  if (choice.game == "swap")  // the gem whose view carries the hint and refusal clips
    setup.collection = [] {
      return std::vector<BlueprintCollection::BlueprintKeyValue>{
          {"Gem", engine::Resources::LoadTemplate(LibraryBlueprints::kSwapGemPath)}};
    };
  RegisterPresentedBoardScene(level->width, level->height, std::move(setup));
}

std::string LibraryLevelSummary(const LibraryLevelChoice& choice) {
  std::string line = "library level " + choice.level + " (" + choice.game + " game" + (choice.agent ? ", agent" : "") + "): ";
  // Without a round or a user there is nothing to read, so the line ends here with "no board".
  if (!Injector::Has<Round>() || !Injector::Has<User>()) return line + "no board";
  const auto round = Injector::Get<Round>();
  const auto user = Injector::Get<User>();
  // A user without a state counts as having no result yet.
  const GameResult result = user->state ? user->state->gameResult : GameResult::None;
  line += std::string(engine::EnumName(result)) + ", " + std::to_string(round->movesMade) + " moves made, objectives";
  if (round->objectiveProgress.empty()) line += " none";
  // An objective of type "o1" with 3 shown out of 10 adds " o1 3/10". The count is the one on
  // display, currentAmountVisual.
  for (const auto& objective : round->objectiveProgress)
    line += " " + objective->type + " " + std::to_string(objective->currentAmountVisual) + "/" +
            std::to_string(objective->targetAmount);
  return line;
}
