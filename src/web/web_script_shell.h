// The scripted mode in a page: the web shell seen as the desktop's scripted mode sees its own, so the same
// GameScriptTarget runs the same lines. Game time moves only through the lines (no browser frame steps it),
// and the browser's input never reaches the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/game_script_target.h"
#include "runtime/script_shell.h"

namespace mervalo {

class WebShell;

class WebScriptShell final : public ScriptShell {
 public:
  explicit WebScriptShell(WebShell& shell) : shell_(shell), target_(*this) {}

  Runtime& runtime() override;
  void frame(float dt) override;
  void awaitReplies() override;
  KeptLog& log() override;
  // Into the page's memory file system, where window.mervalo.readFile finds it.
  std::string writeShot(const std::filesystem::path& path) override;

  // One line of the scripted language and its JSON answer, as the desktop prints it; "" for a blank line
  // or a comment (the desktop prints nothing), and an error for every line after the game ended. Lines are
  // counted as a file's are, blank ones too, so an error names the line of the file it came from.
  // kStopped when a `wait` stopped before a frame because an HTTP request is out: the page calls resume
  // once the request has finished (or failed), and the line goes on from that frame.
  std::string runLine(std::string line);
  std::string resume();

  static constexpr const char* kStopped = "stopped";

  // The web benchmark's view of the frames: with `on`, every frame of the scripted clock is stepped, drawn
  // and timed to the end of its drawing on the GPU, and a line's own work (a tap, a level's start) counts
  // into the frame after it, as a finger's does in play. The times (ms) go to the page's Module.frameTimes.
  void timeFrames(bool on) { timing_ = on; }

 private:
  std::string answer(const std::string& line);

  WebShell& shell_;
  GameScriptTarget target_;
  int lineNumber_ = 0;
  long long waitFrames_ = 0;  // frames of the current `wait` line still to run
  bool ended_ = false;
  bool timing_ = false;
  int framesRun_ = 0;
  double pendingMs_ = 0;  // the work of the lines since the last frame that ran none, drawn by the next
};

}  // namespace mervalo
