#include "web/web_script_shell.h"

#include "runtime/script_runner.h"
#include "web/web_shell.h"

namespace mervalo {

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
  auto answer = runScriptLine(target_, line, lineNumber_);
  if (!answer) return {};
  ended_ = answer->ends;
  // The page shows where the script stands; the desktop's headless run draws only for a shot.
  shell_.runtime().draw();
  return answer->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mervalo
