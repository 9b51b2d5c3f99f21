// What a script drives: the running game, seen through the commands of the scripted mode.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace mervalo {

// Either a result object or an error message for the script's error line.
struct CommandResult {
  nlohmann::json value = nlohmann::json{{"ok", true}};
  std::string error;

  static CommandResult ok() { return {}; }
  static CommandResult of(nlohmann::json v) { return {std::move(v), {}}; }
  static CommandResult fail(std::string message) { return {nullptr, std::move(message)}; }
};

class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual CommandResult wait(double seconds) = 0;
  virtual CommandResult tap(const std::string& path) = 0;
  virtual CommandResult tile(int id) = 0;
  virtual CommandResult play(int level) = 0;
  virtual CommandResult drag(const std::string& path, float dx) = 0;
  virtual CommandResult host(const std::string& method, const std::string& arg) = 0;
  virtual CommandResult state() = 0;
  virtual CommandResult tree(const std::string& path) = 0;
  virtual CommandResult shot(const std::string& file) = 0;
  virtual CommandResult log() = 0;
  virtual CommandResult hostCalls() = 0;
};

}  // namespace mervalo
