#include "web/web_script_shell.h"

#include <emscripten.h>

#include <algorithm>
#include <string_view>

#include "runtime/script_runner.h"
#include "web/web_shell.h"

namespace mervalo {
namespace {

// Lines that only read the game: no frame of play holds their work.
bool readsOnly(std::string_view line) {
  line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
  const std::string_view command = line.substr(0, line.find_first_of(" \t"));
  for (const std::string_view query : {"state", "tree", "log", "host-calls", "shot"})
    if (command == query) return true;
  return false;
}

// One pixel read back waits for the frame's drawing to be done (WebGL's finish only flushes).
// clang-format off
EM_JS(void, finishFrameAndRecord, (double start, double before), {
  var gl = Module.ctx;
  if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
  (Module.frameTimes = Module.frameTimes || []).push(before + performance.now() - start);
});
// clang-format on

}  // namespace

Runtime& WebScriptShell::runtime() { return shell_.runtime(); }

void WebScriptShell::awaitReplies() { shell_.awaitReplies(); }

KeptLog& WebScriptShell::log() { return shell_.log(); }

std::string WebScriptShell::writeShot(const std::filesystem::path& path) { return shell_.writeShot(path); }

void WebScriptShell::frame(float dt) {
  ++framesRun_;
  if (!timing_) {
    ScriptShell::frame(dt);
    return;
  }
  const double start = emscripten_get_now();
  runtime().step(dt);
  runtime().draw();
  finishFrameAndRecord(start, pendingMs_);
  pendingMs_ = 0;
}

std::string WebScriptShell::runLine(std::string line) {
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (ended_) {
    return nlohmann::json{{"error", "the game has ended"}, {"line", lineNumber_}}.dump();
  }
  const int framesBefore = framesRun_;
  const double lineStart = emscripten_get_now();
  auto answer = runScriptLine(target_, line, lineNumber_);
  if (!answer) return {};
  ended_ = answer->ends;
  if (timing_) {
    // Every frame drew already; a line that ran none has its work drawn by the next frame.
    if (framesRun_ == framesBefore && !readsOnly(line)) pendingMs_ += emscripten_get_now() - lineStart;
  } else {
    // The page shows where the script stands; the desktop's headless run draws only for a shot.
    shell_.runtime().draw();
  }
  return answer->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mervalo
