// The web page's entry: the page's address chooses the game (page_address.h). A page that plays gets one
// frame per display refresh; with ?script=1 no frame is driven and window.mervalo.script runs the
// scripted mode's lines on its virtual clock instead.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "web/page_address.h"
#include "web/web_script_shell.h"
#include "web/web_shell.h"

namespace {

struct Page {
  std::unique_ptr<mervalo::WebShell> shell;
  std::unique_ptr<mervalo::WebScriptShell> script;
  std::string answer;  // the last script line's, read by the page before the next line
  double last = 0;     // ms, the browser's clock at the previous frame
  bool drawn = false;
};

// The one page this program runs in; the exported line function below reaches it from JavaScript.
Page page;

void frame(void*) {
  const double now = emscripten_get_now();
  // A tab in the background gets no frames: the first one back does not make up for the time away.
  const double dt = page.last == 0 ? 0 : std::min(now - page.last, 100.0);
  page.last = now;
  page.shell->frame(static_cast<float>(dt / 1000));
  // The web benchmark times start-up from navigation to this mark (scripts/bench-web).
  if (!page.drawn) {
    EM_ASM(performance.mark('first-frame'));
  }
  page.drawn = true;
}

// window.mervalo.script(line): the answer once what the line stored is durable (the store's settled(),
// where the page's store has one), so a test that kills the browser after an answer finds the change kept.
// window.mervalo.readFile(path): a file of the page's memory file system (a shot) as bytes.
// window.mervalo.timeFrames(): from now on every scripted frame is drawn and timed (WebScriptShell::
// timeFrames); frameCount() and frameTimes(from) read the times, in ms, from the frame numbered `from` on.
// clang-format off
// A line stopped for an HTTP reply ("stopped") goes on once the page's requests have finished, each within
// its time-out; lines run one after another, in the order given.
EM_JS(void, exposeScriptApi, (), {
  var api = window.mervalo = window.mervalo || {};
  var queue = Promise.resolve();
  function goOn(answer) {
    if (answer !== "stopped") return answer;
    return window.mervaloHttp.idle().then(function() {
      return goOn(Module.ccall("mervalo_script_resume", "string", [], []));
    });
  }
  api.script = function(line) {
    var run = queue.then(function() {
      return goOn(Module.ccall("mervalo_script_line", "string", ["string"], [String(line)]));
    }).then(function(answer) {
      var store = window.mervaloStore;
      var settled = store && typeof store.settled === "function" ? store.settled() : null;
      return Promise.resolve(settled).then(function() { return answer === "" ? null : answer; });
    });
    queue = run.catch(function() {});
    return run;
  };
  api.readFile = function(path) { return FS.readFile(String(path)); };
  api.timeFrames = function(on) { Module.ccall("mervalo_time_frames", null, ["number"], [on === false ? 0 : 1]); };
  api.frameTimes = function(from) { return (Module.frameTimes || []).slice(from || 0); };
  api.frameCount = function() { return (Module.frameTimes || []).length; };
});

EM_JS(void, reportStartError, (const char* text), {
  var api = window.mervalo = window.mervalo || {};
  api.error = UTF8ToString(text);
  if (Module.setStatus) Module.setStatus("The game could not start: " + api.error);
});
// clang-format on

// The lines begin once the store has read its record and the streamed packs are in; the browser's timer
// looks again meanwhile, and no frame of the game runs.
void waitForScriptStart(void*) {
  if (!page.shell->readyForScript()) {
    emscripten_async_call(waitForScriptStart, nullptr, 20);
    return;
  }
  page.shell->runtime().draw();
  exposeScriptApi();
}

int fail(const std::string& error) {
  std::fprintf(stderr, "mervalo: %s\n", error.c_str());
  reportStartError(error.c_str());
  return 1;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* mervalo_script_resume() {
  page.answer = page.script ? page.script->resume() : std::string();
  return page.answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* mervalo_script_line(const char* line) {
  page.answer =
      page.script ? page.script->runLine(line) : R"({"error": "the page was not opened with ?script=1"})";
  return page.answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mervalo_time_frames(int on) {
  if (page.script) page.script->timeFrames(on != 0);
}

int main() {
  // libthai looks for its word dictionary here; the page preloads Debian's.
  setenv("LIBTHAI_DICTDIR", "/libthai", 1);
  const mervalo::ParsedPageAddress parsed =
      mervalo::parsePageAddress(emscripten_run_script_string("location.search"));
  if (!parsed.error.empty()) return fail(parsed.error);
  const mervalo::PageAddress& address = parsed.address;

  mervalo::WebShellOptions options;
  options.seed = address.seed;
  options.today = address.date;
  options.timeServer = address.timeServer;
  // A player's page without one (the home-screen app starts from the manifest's plain address) asks its own
  // server's /time, where scripts/serve-web forwards to the time server; a server without it answers an
  // error and energy follows the game's own clock. Scripted runs ask only what they are given, as the
  // desktop.
  if (options.timeServer.empty() && !address.script) {
    options.timeServer = std::string(emscripten_run_script_string(
                             "/^https?:$/.test(location.protocol) ? location.origin : ''")) +
                         "/time";
    if (options.timeServer == "/time") options.timeServer.clear();
  }
  if (address.script) {
    options.http = mervalo::WebHttpClient::Mode::Blocking;
    options.followVisibility = false;
  }
  std::string error;
  page.shell = mervalo::WebShell::create(options, error);
  if (!page.shell) return fail(error);
  if (address.script) {
    // The runtime stays alive after main returns (no EXIT_RUNTIME): the page's script calls drive it.
    page.script = std::make_unique<mervalo::WebScriptShell>(*page.shell);
    waitForScriptStart(nullptr);
    return 0;
  }
  emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
  return 0;
}
