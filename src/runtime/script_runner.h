// The scripted mode: one command per line, one JSON object per command on stdout, exit 1 on the first error.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "runtime/script_target.h"

namespace mervalo {

// The JSON line answering one script line, or nothing for blank lines and comments.
struct ScriptAnswer {
  nlohmann::json json;
  bool failed = false;
  bool ends = false;  // the game quit: nothing after this line runs, and the run succeeds
};
std::optional<ScriptAnswer> runScriptLine(ScriptTarget& target, const std::string& line, int lineNumber);

// The script file to read, or null with `error` set when it is missing, a folder or cannot be read.
std::unique_ptr<std::istream> openScriptFile(const std::string& path, std::string& error);

// Reads lines as they arrive and answers each at once; returns the exit status.
int runScript(ScriptTarget& target, std::istream& in, std::ostream& out);

}  // namespace mervalo
