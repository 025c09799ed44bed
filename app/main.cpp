// Boots the engine, loads the first scene and runs frames until the game quits (window
// closed, SIGINT/SIGTERM) or the frame limit given with --frames is reached. With a window
// (the desktop front-end) every frame is shown and sound plays; headless every frame is
// drawn too, and --screenshot writes the last one to a PNG file.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/board_demo_scene.h"
#include "app/developer_scenes.h"
#include "app/command_line.h"
#include "app/main_menu_demo_scene.h"
#include "app/app_seams.h"
#include "app/application.h"
#include "app/application_launcher.h"
#include "app/fatal_exceptions.h"
#include "app/modal_demo_scene.h"
#include "app/round_demo_scene.h"
#include "puzzle_engine/board_scene/presented_board.h"
#include "round/effects/playable_board_scene.h"
#include "sdk/tracking_plugins/tracking_plugins.h"
#include "puzzle_engine/input_modules/engine_blueprint.h"
#include "engine/core/application.h"
#include "engine/core/real_time_loop.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/desktop/desktop_front_end.h"
#include "engine/desktop/sdl_audio_backend.h"
#include "engine/audio/audio_engine.h"
#include "engine/sound_synth/generated_sounds.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/exceptions.h"
#include "puzzle_engine/board/entity_pool.h"
#include "puzzle_engine/clock/engine.h"
#include "puzzle_engine/core/headless_board.h"
#include "puzzle_engine/features/migration_tool/level_migration_tool.h"
#include "puzzle_engine/kernel/injector.h"
#include "engine/ui/sample_screen.h"
#include "engine/ui/tabs_sample_screen.h"
#include "engine/ui/ui_builder.h"
#include "shell/screens/shell_screens.h"
#include "shell/utilities/screen_format_detection_helper.h"
#include "shell/services/vyx_service.h"

namespace {

std::string LoadedSceneNames() {
  std::string names;
  for (const engine::Scene& scene : engine::Runtime::Require().loadedScenes()) {
    if (!names.empty()) names += ", ";
    names += scene.name();
  }
  return names;
}

int Run(const GameOptions& options) {
  engine::Runtime world(engine::RuntimeOptions{.clock = engine::ClockMode::RealTime});
  // An orderly quit (window closed, SIGINT/SIGTERM, the game's own) keeps what was stored.
  auto savePrefs = engine::Application::OnQuitting([] { engine::PlayerPrefs::Instance().Save(); });

  std::unique_ptr<engine::DesktopFrontEnd> desktop;
  if (!options.headless) {
    std::string whyNot;
    desktop = engine::DesktopFrontEnd::Open({.landscape = options.landscape, .renderer = options.renderer}, whyNot);
    if (desktop)
      std::printf("gem_rush: %s\n", desktop->Describe().c_str());
    else
      std::printf("gem_rush: running headless (%s)\n", whyNot.c_str());
  } else {
    std::printf("gem_rush: running headless\n");
  }
  std::fflush(stdout);

  // The game's sounds are synthesised once; sources find them by id in the clip bank.
  // Headless runs make them all before the first frame. With a window, making all of them
  // (about 90 ms and 25 MB) would hold up the first frame, so the bank makes each sound
  // when it is first looked up (a few milliseconds) and keeps it.
  if (desktop)
    engine::AudioEngine::Current().clips().SetMaker(&engine::GeneratedSounds::Make);
  else
    engine::GeneratedSounds::AddAll(engine::AudioEngine::Current().clips());
  RegisterLauncherScene();
  RegisterApplicationScene();
  RegisterShellScreens();
  RegisterStartUpScreens();
  RegisterBoardDemoScene();
  engine::RegisterUiSampleScreen();
  engine::RegisterUiTabsScreen();
  RegisterModalDemoScene();
  RegisterMainMenuDemoScene();
  RegisterRoundDemoScene();
  RegisterDeveloperScenes();
  if (options.checkScreens) {
    const auto problems = engine::CheckScreens();
    for (const auto& p : problems) std::printf("gem_rush: %s\n", p.Message().c_str());
    std::printf("gem_rush: %zu screens checked, %zu problems\n", engine::RegisteredScreens().size(), problems.size());
    return problems.empty() ? 0 : 1;
  }
  RegisterHeadlessBoardScene();
  RegisterPlayableBoardScene(options.landscape);  // the developer board, playable
  const bool libraryLevel = !options.editor && !options.libraryLevel.empty();
  if (libraryLevel && !RegisterLibraryLevel(options)) return 2;  // replaces the board scene
  const std::string first =
      options.editor ? DeveloperEditorScene(options, desktop != nullptr)
                     : DeveloperFirstScene(options.board || libraryLevel ? kPresentedBoardScene
                                           : options.scene.empty()      ? kLauncherScene
                                                                        : options.scene);
  if (!engine::Runtime::Require().HasScene(first)) {
    std::fprintf(stderr, "gem_rush: there is no scene named '%s'\n", first.c_str());
    return 2;
  }
  // The launcher's start-up signs in to the service platform beside the first frames; the
  // game never waits on it and plays offline when no host answers. The developer switches
  // that open a scene directly (--board, --scene) skip the whole start-up. The window's
  // shape is the screen format the game keeps.
  std::optional<FatalExceptionOverlay> overlay;
  if (first == kLauncherScene) {
    ScreenFormatDetectionHelper::SetSavedScreenFormat(static_cast<int>(
        options.landscape ? ScreenFormatDetectionHelper::ScreenFormat::Landscape
                          : ScreenFormatDetectionHelper::ScreenFormat::Portrait));
    overlay.emplace();
  }
  if (!engine::SceneManager::LoadScene(first)) return 1;

  engine::LoopOptions loop;
  loop.maxFrames = options.frames;
  loop.sleep = !options.uncapped;
  if (options.uncapped) loop.fixedDelta = 1.0 / 60.0;  // simulated frames, as fast as they run
  engine::Renderer renderer;
  loop.afterFrame = [&desktop, &renderer] {
    renderer.Render();
    if (!desktop) return;
    desktop->Present(renderer);
    // Opening the sound device takes a while: after the first frame is on the screen.
    if (engine::Time::frameCount() == 1)
      engine::AudioEngine::Current().SetBackend(std::make_unique<engine::SdlAudioBackend>());
  };
  if (desktop) {
    loop.waitForEvents = [&desktop](double seconds) { desktop->WaitForEvents(seconds); };
    loop.wakeWait = &engine::DesktopFrontEnd::WakeWait;
    // Nothing touches the world between frames here, so a frame in which nothing changed
    // keeps the last layout and draw list. A screen that sits still (a popup waiting for a
    // tap) runs at most 10 such frames a second, and only as often as a timer is due.
    world.SetSkipUnchangedWork(true);
    loop.idleFrameRate = 10;
    loop.secondsUntilDue = [&world] { return world.SecondsUntilDue(); };
    loop.frameWasIdle = [&desktop, &renderer] { return !renderer.drawListChanged() && desktop->inputIdle(); };
  }
  const long long frames = engine::RealTimeLoop(world).Run(loop);

  std::printf("gem_rush: %lld frames, %.2f simulated seconds, scenes: %s\n", frames, engine::Time::timeAsDouble(),
              LoadedSceneNames().c_str());
  const engine::FrameWork& work = world.work();
  std::printf("gem_rush: drawing work: %lld layouts, %lld text runs, %lld draw lists, %lld rasters\n",
              static_cast<long long>(work.layouts), static_cast<long long>(work.textEmits),
              static_cast<long long>(work.drawListBuilds), static_cast<long long>(work.rasters));
  IVyxPlatform* platform = VyxService::Platform();
  const auto& signIn = ApplicationLauncher::SignIn();
  std::printf("gem_rush: service platform %s (sign-in %s)\n",
              platform && platform->IsSignedIn() ? "signed in" : "offline",
              signIn && signIn->IsRunning() ? "running" : "ended");
  if (options.board)
    std::printf("gem_rush: board clock ran %d frames, %.2f board seconds, %d entities\n", Engine::frame,
                static_cast<double>(Engine::time), Injector::Has<Pool>() ? Injector::Get<Pool>()->Count() : 0);
  if (libraryLevel) std::printf("gem_rush: %s\n", LibraryLevelSummaryLine(options).c_str());
  int status = 0;
  if (!options.screenshot.empty()) {
    try {
      if (renderer.renderedFrameCount() != engine::Time::frameCount()) renderer.Render();  // e.g. --frames 0
      renderer.WritePng(options.screenshot);
      std::printf("gem_rush: wrote the last frame (%d x %d) to %s\n", renderer.frame().width(),
                  renderer.frame().height(), options.screenshot.c_str());
    } catch (const engine::Exception& e) {
      std::fprintf(stderr, "gem_rush: no screenshot: %s\n", e.Message().c_str());
      status = 1;
    }
  }
  std::fflush(stdout);
  if (!engine::Application::hasQuit()) engine::Application::Quit();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> rest = engine::DataFolders::ApplyCommandLine(argc, argv);
#if GAME_DEVELOPER_TOOLS
    // gem_rush --migrate-levels IN OUT: a level list of an older format, in the current one.
    if (!rest.empty() && rest[0] == "--migrate-levels") {
      if (rest.size() != 3) {
        std::fputs("usage: gem_rush --migrate-levels IN OUT\n", stderr);
        return 2;
      }
      const LevelMigrationResult result = RunLevelMigrationTool(rest[1], rest[2]);
      std::fprintf(result.exitCode ? stderr : stdout, "gem_rush: %s\n", result.message.c_str());
      return result.exitCode;
    }
#endif
    GameOptions options = ParseGameOptions(rest);
    if (options.help) {
      std::fputs(GameUsage(), stdout);
      return 0;
    }
    // The link the game was opened with, as the device would hand it over.
    if (!options.appLink.empty()) sdk::AppLinkData::set__appLinkData(options.appLink);
    return Run(options);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "gem_rush: %s\n%s", e.what(), GameUsage());
    return 2;
  } catch (const engine::ArgumentException& e) {
    std::fprintf(stderr, "gem_rush: %s\n%s", e.Message().c_str(), GameUsage());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gem_rush: %s\n", e.what());
    return 1;
  }
}
