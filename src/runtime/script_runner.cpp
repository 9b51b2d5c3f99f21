/*
 * Runs a script against a ScriptTarget, one line at a time. runScript reads and numbers the lines,
 * runScriptLine splits each into words and passes them to dispatch, which checks the arguments and
 * calls the matching target method. The CommandResult travels back the same way, becoming a
 * ScriptAnswer that is printed as JSON and decides whether the loop goes on. A failed command
 * stops the run with status 1; a quit or the end of input stops it with 0.
 */
#include "runtime/script_runner.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/core/float_chars.h"

namespace mervalo {
namespace {

// Splits at whitespace with no quoting, so a path or argument containing a space counts as several
// words and fails the count checks in dispatch.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<double> parseNumber(const std::string& text) {
  double v = 0;
  auto [p, ec] = floatFromChars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so 1.5s is refused. Infinity and NaN are refused here too,
  // because NaN would slip past both bounds of the wait check.
  if (ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parseInt(const std::string& text) {
  int v = 0;
  // from_chars reports a value too large for int as an error and takes no leading plus sign, so
  // turn +1 is refused while turn 1 works.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
  return v;
}

CommandResult usage(const std::string& what) { return CommandResult::fail("usage: " + what); }

// A whole day of game time is far more than any script needs; a bound keeps a typo from hanging the run.
constexpr double kMaxWaitSeconds = 24 * 3600;

// Needs at least one word, which runScriptLine ensures. Each command checks its word count before
// it reads an argument, and a refused command never reaches the target.
CommandResult dispatch(ScriptTarget& target, const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  const size_t n = w.size();
  if (cmd == "wait") {
    if (n != 2) return usage("wait SECONDS");
    auto s = parseNumber(w[1]);
    if (!s || *s < 0 || *s > kMaxWaitSeconds)
      return CommandResult::fail("wait takes seconds from 0 to 86400");
    return target.wait(*s);
  }
  if (cmd == "tap") {
    if (n != 2) return usage("tap PATH");
    return target.tap(w[1]);
  }
  if (cmd == "tap-at") {
    if (n != 3) return usage("tap-at X Y");
    auto x = parseNumber(w[1]);
    auto y = parseNumber(w[2]);
    if (!x || !y) return CommandResult::fail("tap-at takes canvas coordinates");
    return target.tapAt(static_cast<float>(*x), static_cast<float>(*y));
  }
  if (cmd == "key") return n == 2 ? target.key(w[1]) : usage("key NAME");
  if (cmd == "tile") {
    if (n != 2) return usage("tile ID");
    auto id = parseInt(w[1]);
    if (!id) return CommandResult::fail("tile takes a whole number");
    return target.tile(*id);
  }
  if (cmd == "play") {
    if (n != 2) return usage("play LEVEL");
    auto level = parseInt(w[1]);
    // Only the lower bound is checked here; whether the level exists is left to the target.
    if (!level || *level < 0) return CommandResult::fail("play takes a level index from 0");
    return target.play(*level);
  }
  if (cmd == "drag") {
    if (n != 3) return usage("drag PATH DX");
    auto dx = parseNumber(w[2]);
    if (!dx || std::abs(*dx) > 100000) return CommandResult::fail("drag takes a distance in canvas units");
    return target.drag(w[1], static_cast<float>(*dx));
  }
  if (cmd == "pointer-down" || cmd == "pointer-move" || cmd == "pointer-up") {
    if (n != 3) return usage(cmd + " X Y");
    auto x = parseNumber(w[1]);
    auto y = parseNumber(w[2]);
    // Off the canvas is allowed: a finger may leave it over the letterbox bars, and a cancel ends at -1 -1.
    if (!x || !y || std::abs(*x) > 100000 || std::abs(*y) > 100000)
      return CommandResult::fail(cmd + " takes canvas coordinates");
    const auto kind = cmd == "pointer-down"   ? ScriptTarget::Pointer::Down
                      : cmd == "pointer-move" ? ScriptTarget::Pointer::Move
                                              : ScriptTarget::Pointer::Up;
    return target.pointer(kind, static_cast<float>(*x), static_cast<float>(*y));
  }
  if (cmd == "turn") {
    if (n != 2) return usage("turn STEP");
    auto step = parseInt(w[1]);
    if (!step || (*step != -1 && *step != 1)) return CommandResult::fail("turn takes -1 or 1");
    return target.turn(*step);
  }
  if (cmd == "host") {
    if (n < 2 || n > 3) return usage("host METHOD [ARG]");
    // A missing argument reaches the target as an empty string.
    return target.host(w[1], n == 3 ? w[2] : std::string());
  }
  if (cmd == "pause") return n == 1 ? target.pause() : usage("pause");
  if (cmd == "resume") return n == 1 ? target.resume() : usage("resume");
  if (cmd == "state") return n == 1 ? target.state() : usage("state");
  if (cmd == "tree") return n <= 2 ? target.tree(n == 2 ? w[1] : std::string()) : usage("tree [PATH]");
  if (cmd == "shot") return n == 2 ? target.shot(w[1]) : usage("shot FILE");
  if (cmd == "log") return n == 1 ? target.log() : usage("log");
  if (cmd == "host-calls") return n == 1 ? target.hostCalls() : usage("host-calls");
  return CommandResult::fail("unknown command " + cmd);
}

}  // namespace

std::optional<ScriptAnswer> runScriptLine(ScriptTarget& target, const std::string& line, int lineNumber) {
  const auto words = splitWords(line);
  // The empty test comes first because words[0] must exist; a word from splitWords has at least
  // one character. A # starts a comment only at the first word, and this is also how a recording's
  // header line is skipped.
  if (words.empty() || words[0][0] == '#') return std::nullopt;
  CommandResult result = dispatch(target, words);
  // An empty error string means success. A failure is answered before ended is asked, so it is
  // reported as a failure even if the game has also quit.
  if (!result.error.empty()) {
    return ScriptAnswer{nlohmann::json{{"error", result.error}, {"line", lineNumber}}, true};
  }
  if (target.ended() && !result.quits) {
    // Indexing an array or a string by key would throw, so only an object gets the mark:
    // {"ok":true} becomes {"ok":true,"quit":true}. The run ends either way through quits.
    if (result.value.is_object()) result.value["quit"] = true;
    result.quits = true;
  }
  return ScriptAnswer{std::move(result.value), false, result.quits};
}

std::unique_ptr<std::istream> openScriptFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // A folder opens as a stream that reads nothing, which would pass for an empty script.
  if (std::filesystem::is_directory(path, ec)) {
    error = "the script " + path + " is a folder, not a file";
    return nullptr;
  }
  // Cleared so that an old error from elsewhere is not reported as the reason; if opening leaves
  // it at zero, the message goes without one.
  errno = 0;
  auto in = std::make_unique<std::ifstream>(path);
  if (!*in) {
    error = "cannot read the script " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return nullptr;
  }
  return in;
}

int runScript(ScriptTarget& target, std::istream& in, std::ostream& out) {
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and comments count too, so the number in an error answer matches the line in the
    // file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto answer = runScriptLine(target, line, lineNumber);
    if (!answer) continue;
    // Invalid UTF-8 in a label must not abort the run: replace it.
    out << answer->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    // Tested after the answer is written and flushed, so the error line is out before the run
    // stops.
    if (answer->failed) return 1;
    if (answer->ends) return 0;
  }
  return 0;
}

}  // namespace mervalo
