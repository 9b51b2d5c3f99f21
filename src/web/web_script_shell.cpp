#include "web/web_script_shell.h"

#include <cmath>
#include <optional>
#include <sstream>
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

}  // namespace

Runtime& WebScriptShell::runtime() { return shell_.runtime(); }

void WebScriptShell::frame(float dt) {
  runtime().step(dt);
  shell_.keepAdvertInFront();
}

void WebScriptShell::awaitReplies() { shell_.awaitReplies(); }

KeptLog& WebScriptShell::log() { return shell_.log(); }

std::string WebScriptShell::writeShot(const std::filesystem::path& path) { return shell_.writeShot(path); }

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
  auto answer = runScriptLine(target_, line, lineNumber_);
  if (!answer) return {};
  ended_ = answer->ends;
  // The page shows where the script stands; the desktop's headless run draws only for a shot.
  shell_.runtime().draw();
  return answer->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mervalo
