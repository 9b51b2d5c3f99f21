#include "web/web_script_shell.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/float_chars.h"
#include "runtime/script_runner.h"
#include "web/web_shell.h"

namespace mervalo {
namespace {

constexpr double kMaxWaitSeconds = 24 * 3600;

// The frames of a `wait` line the runner would take as it stands (parsed as it parses it); none for any
// other line, and for a bad one, which the runner answers.
std::optional<long long> waitFrames(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() != 2 || words[0] != "wait") return std::nullopt;
  const std::string& text = words[1];
  double seconds = 0;
  auto [p, ec] = floatFromChars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > kMaxWaitSeconds)
    return std::nullopt;
  return std::llround(seconds * 60);
}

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
  const double start = emscripten_get_now();
  runtime().step(dt);
  shell_.keepAdvertInFront();
  if (!timing_) return;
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
  // Its record in memory is stale: a line here would write over what the other tab keeps.
  if (shell_.handedOver()) {
    return nlohmann::json{{"error", "the game plays in another tab now"}, {"line", lineNumber_}}.dump();
  }
  if (const auto frames = waitFrames(line)) {
    waitFrames_ = *frames;
    return resume();
  }
  return answer(line);
}

// The page's clock cannot stand still for a reply (a page's synchronous request has no time-out), so a
// `wait` runs here frame by frame and stops before a frame while a request is out, as the desktop's waits
// in awaitReplies; its answer is the runner's for the time it has reached.
std::string WebScriptShell::resume() {
  while (waitFrames_ > 0 && !shell_.runtime().quitRequested()) {
    if (!shell_.runtime().paused() && shell_.repliesOutstanding()) return kStopped;
    target_.wait(1.0 / 60);
    --waitFrames_;
  }
  waitFrames_ = 0;
  return answer("wait 0");
}

std::string WebScriptShell::answer(const std::string& line) {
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
