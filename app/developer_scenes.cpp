/*
 * Turns the developer choices of the command line into scenes: each choice is registered or
 * checked here, and main gets back the name of the scene to load or a yes or no. A cheat screen is
 * not loaded as the first scene. Its name is kept in a follow-up, which the main menu demo runs
 * with its own injector and command factory once its menu is up. With GAME_DEVELOPER_TOOLS off,
 * the same functions exist with fixed or pass-through answers, so main calls them without
 * conditions.
 */
#include "app/developer_scenes.h"

#include "app/command_line.h"

#if GAME_DEVELOPER_TOOLS
#include <algorithm>

#include "devtools/level_editor/level_editor_scene.h"
#include "engine/desktop/sdl_clipboard.h"

#include "app/main_menu_demo_scene.h"
#include <cstdio>

#include "devtools/cheats/cheat_menu_root.h"
#include "devtools/library_level/library_level_scene.h"
#include "devtools/cheats/cheat_screens.h"
#include "devtools/cheats/debug_overlay_screen.h"
#include "devtools/cheats/events_and_missions_panels.h"
#include "devtools/cheats/menu_cheat_panels.h"
#include "engine/runtime/log.h"
#include "foundation/commands/command_factory.h"
#include "foundation/injection/injector.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

template <class Root>
engine::RoutinePtr Show(CommandFactory& factory) {
  return factory.Get<ShowModalSceneAsyncCommand<Root>>()->Run();
}

// The demo plays without store or sales: the sales panel gets the neutral services
// (no offer, no promotion, no products) where the demo bound none.
template <class T>
void BindNeutral(Injection::Injector& injector) {
  // An existing binding wins, so what the demo bound itself stays in use. T itself is instantiated
  // as the neutral service, so each type named below must stay concrete and default-constructible;
  // a pure virtual method added to one of them stops the build.
  if (!injector.HasOwnBinding(typeid(T))) injector.Bind<T>(std::make_shared<T>());
}
void BindNeutralSaleServices(Injection::Injector& injector) {
  BindNeutral<IOfferManager>(injector);
  BindNeutral<IPromotionManager>(injector);
  BindNeutral<IAPModel>(injector);
  BindNeutral<IAPController>(injector);
}

// A name without a branch gives null, which the demo's script takes as nothing more to wait for. A
// screen added to kCheatScenes therefore needs its branch here too, or only the main menu appears.
engine::RoutinePtr ShowCheatScene(CommandFactory& factory, const std::string& name) {
  engine::Log::Info("Developer tools: opening " + name);
  if (name == "CheatMenu") return Show<CheatMenuRoot>(factory);
  if (name == "EventsCheatingPanel") return Show<EventsCheatingPanelRoot>(factory);
  if (name == "MissionsCheating") return Show<MissionsCheatingRoot>(factory);
  if (name == "SalesCheatingPanel") return Show<SalesCheatingPanelRoot>(factory);
  if (name == "SpinningWheelCheating") return Show<SpinningWheelCheatingRoot>(factory);
  if (name == "ImpersonateCheating") return Show<ImpersonateCheatingRoot>(factory);
  if (name == "GlobalTournamentCheating") return Show<GlobalTournamentCheatingRoot>(factory);
  if (name == "TeamBattleCheating") return Show<TeamBattleCheatingRoot>(factory);
  return nullptr;
}

}  // namespace

void RegisterDeveloperScenes() {
  RegisterCheatScreens();
  RegisterDebugOverlayScreen();
}

std::string DeveloperFirstScene(const std::string& first) {
  if (std::find(kCheatScenes.begin(), kCheatScenes.end(), first) == kCheatScenes.end()) return first;
  // The name is captured by value because the follow-up runs long after this call has returned.
  // The neutral services are bound before the screen is shown, so they are there when the sales
  // panel asks for them.
  SetMainMenuDemoFollowUp([first](Injection::Injector& injector, CommandFactory& factory) {
    BindNeutralSaleServices(injector);
    return ShowCheatScene(factory, first);
  });
  return kMainMenuDemoScene;
}

std::string DeveloperEditorScene(const GameOptions& options, bool windowed) {
  LevelEditorSceneOptions editor;
  // Landscape unless portrait is set; options.landscape is not consulted here, while
  // RegisterLibraryLevel passes exactly that one on.
  editor.landscape = !options.portrait;
  editor.game = options.libraryGame;
  if (windowed) editor.clipboard = [] { return std::make_shared<engine::SdlClipboard>(); };
  RegisterLevelEditorScene(editor);
  return kLevelEditorScene;
}

namespace {
// The check, the registration and the summary all build their choice here, so they speak of the
// same level. The values are positional and must follow the order LibraryLevelChoice expects.
LibraryLevelChoice ChoiceOf(const GameOptions& options) {
  return LibraryLevelChoice{options.libraryLevel, options.libraryGame, options.agent};
}
}  // namespace

bool RegisterLibraryLevel(const GameOptions& options) {
  const LibraryLevelChoice choice = ChoiceOf(options);
  // An empty text means the level can be played. Nothing is registered on an error, and main then
  // ends with exit code 2 before loading a scene.
  if (const std::string error = CheckLibraryLevel(choice); !error.empty()) {
    std::fprintf(stderr, "gem_rush: %s\n", error.c_str());
    return false;
  }
  RegisterLibraryLevelScene(choice, options.landscape);
  return true;
}

std::string LibraryLevelSummaryLine(const GameOptions& options) { return LibraryLevelSummary(ChoiceOf(options)); }
#else
std::string DeveloperEditorScene(const GameOptions&, bool) { return {}; }
void RegisterDeveloperScenes() {}
std::string DeveloperFirstScene(const std::string& first) { return first; }
bool RegisterLibraryLevel(const GameOptions&) { return false; }
std::string LibraryLevelSummaryLine(const GameOptions&) { return {}; }
#endif
