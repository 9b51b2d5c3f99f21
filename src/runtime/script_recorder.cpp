/*
 * Turns input events into script lines, counting time in frames and writing it only when an event
 * needs it. frames_ says where the game stands and written_ how far the waits already in the file
 * reach; catchUp closes that gap just before an event's line. A press is held back until the next
 * event, so the other input methods first settle it, by writing it out or folding it into a tap.
 * The functions at the end read the header's flags back.
 */
#include "runtime/script_recorder.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

#include "engine/core/float_chars.h"
#include "engine/render/renderer.h"

namespace mervalo {
namespace {

constexpr double kFramesPerSecond = 60;
// The scripted mode's longest wait, in frames.
constexpr std::int64_t kMaxWaitFrames = 24 * 3600 * 60;

std::string point(Vec2 at) { return floatText(at.x) + " " + floatText(at.y); }

bool onCanvas(Vec2 at) {
  return at.x >= 0 && at.x <= kReferenceCanvas.x && at.y >= 0 && at.y <= kReferenceCanvas.y;
}

// Six decimals of frames / 60 read back to the same whole frame count: the runner rounds to frames.
std::string waitText(std::int64_t frames) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(6);
  text << "wait " << static_cast<double>(frames) / kFramesPerSecond;
  std::string s = text.str();
  while (s.back() == '0') s.pop_back();
  // Zeros are stripped only as far as the dot, so 600 frames go from 10.000000 through 10. to 10
  // and keep their whole part.
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string floatText(float v) {
  char buffer[32];
  auto [end, ec] = floatToChars(std::begin(buffer), std::end(buffer), v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

ScriptRecorder::ScriptRecorder(std::ostream& out, const std::vector<std::string>& flags) : out_(out) {
  std::string header = kScriptFlagsPrefix;
  for (const std::string& flag : flags) header += " " + flag;
  line(header);
  line(
      "# recorded with --record: run it with mervalo --headless --script FILE (add a line state to see "
      "where it ends)");
}

void ScriptRecorder::line(const std::string& text) {
  if (finished_) return;
  out_ << text << '\n' << std::flush;
}

void ScriptRecorder::catchUp() {
  while (written_ < frames_) {
    // A longer gap is split because the runner refuses a wait above 86400 seconds: 5184060 frames
    // become wait 86400 and wait 1.
    const std::int64_t step = std::min(frames_ - written_, kMaxWaitFrames);
    line(waitText(step));
    written_ += step;
  }
}

void ScriptRecorder::writePendingDown() {
  if (!pendingDown_) return;
  const Vec2 at = *pendingDown_;
  pendingDown_.reset();
  // The press happened on its own frame, before whatever comes now.
  const std::int64_t now = frames_;
  // Setting the count back makes catchUp stop at the press: with a press on frame 10 and a move on
  // frame 13, the file gets wait 0.166667, pointer-down, wait 0.05, pointer-move.
  frames_ = pendingFrame_;
  catchUp();
  frames_ = now;
  line("pointer-down " + point(at));
}

void ScriptRecorder::pointerDown(Vec2 canvas) {
  writePendingDown();
  pendingDown_ = canvas;
  pendingFrame_ = frames_;
}

void ScriptRecorder::pointerMove(Vec2 canvas) {
  writePendingDown();
  catchUp();
  line("pointer-move " + point(canvas));
}

void ScriptRecorder::pointerUp(Vec2 canvas) {
  // A tap needs the release on the press's own frame with exactly equal coordinates; otherwise
  // press and release become two lines.
  if (pendingDown_ && pendingFrame_ == frames_ && pendingDown_->x == canvas.x &&
      pendingDown_->y == canvas.y && onCanvas(canvas)) {
    pendingDown_.reset();
    catchUp();
    line("tap-at " + point(canvas));
    return;
  }
  writePendingDown();
  catchUp();
  line("pointer-up " + point(canvas));
}

void ScriptRecorder::back() {
  writePendingDown();
  catchUp();
  line("key back");
}

void ScriptRecorder::turn(int step) {
  writePendingDown();
  catchUp();
  line("turn " + std::to_string(step));
}

void ScriptRecorder::pause() {
  writePendingDown();
  catchUp();
  line("pause");
}

void ScriptRecorder::resume() {
  writePendingDown();
  catchUp();
  line("resume");
}

void ScriptRecorder::finish() {
  if (finished_) return;
  writePendingDown();
  catchUp();
  out_ << std::flush;
  // Set last, since line drops everything once this is true and the held press and final wait must
  // still go out.
  finished_ = true;
}

bool replayFlag(const std::string& flag) {
  static const char* const kFlags[] = {"--seed", "--date", "--country",     "--attribution",
                                       "--ads",  "--size", "--debug-bridge"};
  return std::any_of(std::begin(kFlags), std::end(kFlags), [&](const char* f) { return flag == f; });
}

std::vector<std::string> scriptHeaderFlags(const std::string& firstLine) {
  const std::string prefix = kScriptFlagsPrefix;
  if (firstLine.compare(0, prefix.size(), prefix) != 0) return {};
  std::istringstream in(firstLine.substr(prefix.size()));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<std::string> flags;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Other words are passed over one at a time, so --seed 7 --out x yields just --seed 7.
    if (!replayFlag(words[i])) continue;
    flags.push_back(words[i]);
    // Every header flag but one takes a value.
    if (words[i] != "--debug-bridge" && i + 1 < words.size()) flags.push_back(words[++i]);
  }
  return flags;
}

}  // namespace mervalo
