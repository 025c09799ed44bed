/*
 * Turns the argument list into GameOptions and holds the usage text. ParseGameOptions makes one
 * pass: plain switches set a field, and options with a value go through TakeValue, which also
 * moves the index past a separate value. Bad input throws std::invalid_argument, so a caller gets
 * complete options or none. --data-root has no branch here and must be taken out of the list
 * beforehand, or it counts as unknown.
 */
#include "app/command_line.h"

#include <charconv>
#include <stdexcept>

namespace {

// "--name value" or "--name=value": whether args[i] is the option; its value, which may
// not be empty, goes to value (and i past it).
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, const char* needs,
               std::string& value) {
  const std::string& arg = args[i];
  if (arg == name) {
    // The option was the last argument, so there is no value to read.
    if (i + 1 >= args.size()) throw std::invalid_argument(name + " needs " + needs);
    // The next argument is taken whatever it looks like: "--scene --headless" names a scene
    // "--headless".
    value = args[++i];
  } else if (arg.rfind(name + "=", 0) == 0) {
    // Cuts after the first "=" only: "--frames=10" gives "10", and an address that has its own "="
    // stays whole.
    value = arg.substr(name.size() + 1);
  } else {
    // Neither i nor value has changed here, so the next TakeValue in the caller's chain can test
    // the same argument.
    return false;
  }
  // Catches both "--scene=" and an empty string passed as a separate argument.
  if (value.empty()) throw std::invalid_argument(name + " needs " + needs);
  return true;
}

}  // namespace

GameOptions ParseGameOptions(const std::vector<std::string>& args) {
  GameOptions options;
  std::string frames;
  // TakeValue may advance i as well, so a separate value is not read again as an option.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--board") {
      options.board = true;
    } else if (arg == "--uncapped") {
      options.uncapped = true;
    } else if (arg == "--landscape") {
      options.landscape = true;
    } else if (arg == "--check-screens") {
      options.checkScreens = true;
#if GAME_DEVELOPER_TOOLS
    } else if (arg == "--editor") {
      options.editor = true;
    } else if (arg == "--portrait") {
      options.portrait = true;
#endif
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later in the list still throws.
      options.help = true;
    } else if (TakeValue(args, i, "--renderer", "a renderer name", options.renderer)) {
      // The name is already stored in options, but the throw discards the whole object. The
      // comparison is case-sensitive.
      if (options.renderer != "auto" && options.renderer != "opengl" && options.renderer != "opengles2" &&
          options.renderer != "software")
        throw std::invalid_argument("--renderer is one of auto, opengl, opengles2 or software, not '" +
                                    options.renderer + "'");
    } else if (TakeValue(args, i, "--scene", "a scene name", options.scene) ||
               TakeValue(args, i, "--screenshot", "a file path", options.screenshot) ||
               TakeValue(args, i, "--app-link", "an address", options.appLink)) {
      // taken as they are
#if GAME_DEVELOPER_TOOLS
    } else if (TakeValue(args, i, "--library-level", "a level name", options.libraryLevel) ||
               TakeValue(args, i, "--library-game", "a game name", options.libraryGame)) {
      // checked against the level list and the games when the scene is made
    } else if (arg == "--agent") {
      options.agent = true;
#else
    } else if (arg == "--library-level" || arg.rfind("--library-level=", 0) == 0 || arg == "--library-game" ||
               arg.rfind("--library-game=", 0) == 0 || arg == "--agent") {
      // Names the switch without its value: "--library-game=link" is reported as "--library-game".
      // With no "=", find returns npos and substr keeps the whole argument.
      throw std::invalid_argument(arg.substr(0, arg.find('=')) +
                                  " is a developer switch: this build has no developer tools");
#endif
    } else if (TakeValue(args, i, "--frames", "a number of frames", frames)) {
      long long n = 0;
      // from_chars stops at the first character that doesn't fit, so the end is checked too: "12x"
      // reads 12 and is refused. Overflow shows up in ec. Zero is accepted, but "-1" is not, so
      // running until quit is had only by leaving the option out.
      auto [end, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), n);
      if (ec != std::errc() || end != frames.data() + frames.size() || n < 0)
        throw std::invalid_argument("--frames needs a whole number of frames, not '" + frames + "'");
      options.frames = n;
    } else {
      throw std::invalid_argument("unknown argument '" + arg + "'");
    }
  }
  // The editor opens a landscape window unless asked for a portrait one.
  if (options.editor) options.landscape = !options.portrait;
  // Apart from the editor's window shape, combinations are not checked: --agent without
  // --library-level parses.
  return options;
}

// One literal joined from many, with the developer lines chosen by the preprocessor, so the
// pointer stays valid for the whole run and must not be freed. Nothing ties the text to the
// parser: a new option has to be added in both.
const char* GameUsage() {
  return "usage: gem_rush [--headless] [--frames N] [--uncapped] [--screenshot PATH] [--landscape]\n"
         "                [--renderer auto|opengl|opengles2|software] [--scene NAME] [--check-screens]\n"
         "                [--data-root DIR] [--app-link URL]\n"
#if GAME_DEVELOPER_TOOLS
         "                [--library-level NAME [--library-game swap|link|gems] [--agent]]\n"
#endif

         "  --headless         run without a window or sound (also the case when no display is found)\n"
         "  --frames N         stop after N frames and print a summary\n"
         "  --uncapped         run 1/60 s frames back to back instead of in real time\n"
         "  --screenshot PATH  after the last frame, write it to PATH as PNG (software-drawn)\n"
         "  --landscape        open a 16:9 window instead of the 9:16 portrait one\n"
         "  --renderer NAME    draw with SDL's accelerated renderer (auto: the best there is, else\n"
         "                     software), a named one, or the software rasterizer\n"
         "  --scene NAME       start in the named scene instead of the launcher (BoardDemo: every gem moving;\n"
         "                     UiSample: the UI toolkit's sample screen)\n"
         "  --check-screens    build every registered screen, report unset references, and exit\n"
         "  --board            developer switch: start in a loaded 7x8 board with its views, driven by the board clock\n"
#if GAME_DEVELOPER_TOOLS
         "  --library-level NAME  developer switch: play that level of the level list with a library game\n"
         "                     (--library-game swap, the default, link, or gems: the swap game whose special gems take the matches; --agent: the simple agent plays)\n"
#endif
         "  --data-root DIR    keep the game's files under DIR\n"
#if GAME_DEVELOPER_TOOLS
         "  --editor           developer switch: the level editor (a landscape window; --portrait for a\n"
         "                     portrait one), playing the library's swap game (--library-game link: its link game)\n"
#endif
         "  --app-link URL     open as from that app link (a social gift link)\n"
         "environment: GAME_URL_OPENER is the program that opens web addresses (default xdg-open);\n"
         "  GAME_SOCIAL_GRAPH_URL, GAME_SOCIAL_ACCESS_TOKEN, GAME_SOCIAL_APP_ID and GAME_SOCIAL_CA_FILE set up\n"
         "  the social network (no address: no social features); GAME_SUPPORT_URL is the support site\n"
         "  (https) the help button opens\n";
}
