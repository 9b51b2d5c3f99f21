// Writes what a player does as a script the scripted mode replays: the start flags on the first line, then
// the pointer, back, page-turn, pause and resume input with the whole frames between them, so a replay lines
// up exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace mervalo {

// The first line of a recorded script: the flags after it are read by the game when it runs the file.
inline constexpr const char* kScriptFlagsPrefix = "# mervalo-flags:";

class ScriptRecorder {
 public:
  // Writes the header at once; every later line is flushed as it is written, so a crash keeps the input
  // that led to it.
  ScriptRecorder(std::ostream& out, const std::vector<std::string>& flags);
  ~ScriptRecorder() { finish(); }
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // One frame of 1/60 s went by.
  void frame() { ++frames_; }
  void pointerDown(Vec2 canvas);
  void pointerMove(Vec2 canvas);
  void pointerUp(Vec2 canvas);
  void back();
  void turn(int step);
  void pause();
  void resume();
  // A comment line, for the reader of the file.
  void comment(const std::string& text) { line("# " + text); }
  // Waits out the frames after the last input; later calls write nothing more.
  void finish();

 private:
  void line(const std::string& text);
  void catchUp();
  void writePendingDown();

  std::ostream& out_;
  std::int64_t frames_ = 0;
  std::int64_t written_ = 0;  // frames the lines so far wait out
  // A press held back one event: with the release on the same frame and spot it is written as one tap-at.
  std::optional<Vec2> pendingDown_;
  std::int64_t pendingFrame_ = 0;
  bool finished_ = false;
};

// The flags on a script's first line when it is a recorded header (kScriptFlagsPrefix), else none. Only the
// flags that set up the game a recording ran in are taken: a file handed around cannot choose where the
// game reads or writes.
std::vector<std::string> scriptHeaderFlags(const std::string& firstLine);
// The flags a recording's header may carry.
bool replayFlag(const std::string& flag);

// Shortest text that reads back as the same float.
std::string floatText(float v);

}  // namespace mervalo
