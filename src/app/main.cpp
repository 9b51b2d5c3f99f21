// mervalo: the desktop build. A window, or with --headless the same game drawn off screen for scripts.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "app/game_app.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/time/frame_pacer.h"
#include "platform/time/system_clock.h"
#include "runtime/game_script_target.h"
#include "runtime/script_recorder.h"
#include "runtime/script_runner.h"

using namespace mervalo;

namespace {

// The script's output goes to standard output, and what runScript returns becomes the program's
// exit status.
int runScripted(GameApp& app, std::istream& script) {
  GameScriptTarget target(app);
  return runScript(target, script, std::cout);
}

// Frames follow the display's refresh rate where the system tells it.
double displayRate(SdlWindow& window) {
  const double rate = window.refreshRate();
  // A rate under 30, zero included, is not taken as the display's own: 0 or 24 paces the game at
  // 60, while 30 or 144 stands.
  return rate < 30 ? 60 : rate;
}

// Each turn hands over the waiting input first, so the frame that follows already sees it, then
// steps the game by the time the pacer measured and sleeps off what is left of the frame. Leaving
// by an event returns from inside the event loop, so the events behind it are dropped and no
// further frame runs.
int runWindowed(GameApp& app) {
  SystemClock clock;
  FramePacer pacer(clock, displayRate(*app.window()));
  for (;;) {
    for (const WindowEvent& e : app.window()->pollEvents()) {
      switch (e.kind) {
        case WindowEventKind::PointerDown:
          app.pointerDown(e.pos);
          break;
        case WindowEventKind::PointerMove:
          app.pointerMove(e.pos);
          break;
        case WindowEventKind::PointerUp:
          app.pointerUp(e.pos);
          break;
        case WindowEventKind::PointerCancel:
          // A cancelled press must still end, but not where the pointer was: the release is given
          // at (-1, -1) instead of the event's position.
          app.pointerUp({-1, -1});
          break;
        case WindowEventKind::Back:
          // Esc is the phone's back button; with nothing open to go back from, it leaves the game.
          if (!app.backConsumed()) {
            app.saveWindowSize();
            return 0;
          }
          break;
        case WindowEventKind::Turn:
          app.turnPage(e.step);
          break;
        case WindowEventKind::Quit:
          app.saveWindowSize();
          return 0;
        case WindowEventKind::Background:
          app.runtime().pause();
          break;
        case WindowEventKind::Foreground:
          app.runtime().resume();
          break;
        default:
          break;
      }
    }
    app.advance(pacer.beginFrame());
    if (app.quitRequested()) return 0;
    sleepFor(pacer.idleTime());
  }
}

// A recorded script carries the flags it was made with on its first line; the command line's come after
// them, so they win.
std::vector<std::string> withScriptFlags(const std::vector<std::string>& args) {
  // This first parse only looks for the script's name. Its errors are not reported here: the
  // arguments go back unchanged and main's own parse finds the same error again. Standard input is
  // left alone too, since a line read here would be lost to the run.
  const ParsedOptions first = parseOptions(args);
  const std::string& script = first.options.script;
  if (!first.error.empty() || script.empty() || script == "-") return args;
  std::ifstream in(script);
  std::string line;
  if (!in || !std::getline(in, line)) return args;
  std::vector<std::string> all = scriptHeaderFlags(line);
  // parseOptions overwrites a field each time its flag comes up, so with --seed 7 in the header
  // and --seed 9 typed, 9 is used. A switch such as --debug-bridge has no opposite, so one set by
  // the header stays on.
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // The plain comparison comes first because equivalent fails, and so gives false, when the files
  // do not exist. For files that do, it also matches two spellings of one path, or a link.
  return a == b || std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = parseOptions(withScriptFlags(std::vector<std::string>(argv + 1, argv + argc)));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mervalo: %s\n\n%s", parsed.error.c_str(), usageText().c_str());
    // Status 2 stands for a command line that cannot be run as given, 1 for a game that could not
    // start.
    return 2;
  }
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(versionText().c_str(), stdout);
    return 0;
  }
  if (options.headless && options.script.empty()) {
    std::fprintf(stderr,
                 "mervalo: --headless needs --script FILE (or --script - to read commands from stdin)\n");
    return 2;
  }
  if (displayMissing(options, std::getenv)) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string message =
        noDisplayMessage(argv[0], bootScenarios(program.parent_path()), std::filesystem::current_path(ec));
    std::fputs(message.c_str(), stderr);
    return 1;
  }
  // Has to come before GameApp::create, which empties the recording file as it opens it: the
  // script would be gone before its first command was read.
  if (!options.record.empty() && !options.script.empty() && sameFile(options.record, options.script)) {
    std::fprintf(stderr, "mervalo: --record would write over the script it runs (%s)\n",
                 options.script.c_str());
    return 2;
  }
  if (const std::string note = countryNote(options); !note.empty())
    std::fprintf(stderr, "mervalo: %s\n", note.c_str());
  std::string error;
  // A script that cannot be read is a mistake on the command line: said before any game starts.
  std::unique_ptr<std::istream> scriptFile;
  if (!options.script.empty() && options.script != "-") {
    scriptFile = openScriptFile(options.script, error);
    if (!scriptFile) {
      std::fprintf(stderr, "mervalo: %s\n", error.c_str());
      return 2;
    }
  }
  auto app = GameApp::create(options, error);
  if (!app) {
    std::fprintf(stderr, "mervalo: %s\n", error.c_str());
    return 1;
  }
  // With "--script -" no file was opened, so scriptFile is null and the commands come from
  // standard input.
  const int status =
      options.script.empty() ? runWindowed(*app) : runScripted(*app, scriptFile ? *scriptFile : std::cin);
  // The app owns the SDL window, renderer and audio, so it must go before SDL is shut down. Its
  // destructor also finishes the recording.
  app.reset();
  sdlShutdown();
  return status;
}
