// What a script drives: the running game, seen through the commands of the scripted mode.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace mervalo {

// Either a result object or an error message for the script's error line. `quits` ends the run after the
// answer, as the game itself would end (the back button with nothing left to go back from).
struct CommandResult {
  nlohmann::json value = nlohmann::json{{"ok", true}};
  std::string error;
  bool quits = false;

  static CommandResult ok() { return {}; }
  static CommandResult of(nlohmann::json v) { return {std::move(v), {}}; }
  static CommandResult fail(std::string message) { return {nullptr, std::move(message)}; }
  static CommandResult quit() { return {nlohmann::json{{"quit", true}}, {}, true}; }
};

class ScriptTarget {
 public:
  virtual ~ScriptTarget() = default;
  virtual CommandResult wait(double seconds) = 0;
  virtual CommandResult tap(const std::string& path) = 0;
  // Canvas units, the frame `tree` reports rectangles in: x right, y down from the top-left corner.
  virtual CommandResult tapAt(float x, float y) = 0;
  // A button of the phone by name; "back" is the only one.
  virtual CommandResult key(const std::string& name) = 0;
  virtual CommandResult tile(int id) = 0;
  virtual CommandResult play(int level) = 0;
  virtual CommandResult drag(const std::string& path, float dx) = 0;
  // One pointer event at a canvas point, as the window hands them on; a recording is made of these.
  enum class Pointer { Down, Move, Up };
  virtual CommandResult pointer(Pointer kind, float x, float y) = 0;
  // A page turn of the level select (the wheel, the arrow keys): -1 back, +1 on.
  virtual CommandResult turn(int step) = 0;
  virtual CommandResult host(const std::string& method, const std::string& arg) = 0;
  // What a shell does when the app leaves the screen and comes back (a phone's pause and resume).
  virtual CommandResult pause() = 0;
  virtual CommandResult resume() = 0;
  virtual CommandResult state() = 0;
  virtual CommandResult tree(const std::string& path) = 0;
  virtual CommandResult shot(const std::string& file) = 0;
  virtual CommandResult log() = 0;
  virtual CommandResult hostCalls() = 0;
  // The game itself asked to end (a refused consent): the run ends after the command that led there.
  virtual bool ended() const { return false; }
};

}  // namespace mervalo
