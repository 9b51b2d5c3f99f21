// The game binary in the scripted mode as a child process: commands written to its standard input, one
// answer line read back per command, and SIGKILL at a moment of the caller's choosing.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mervalo::tools {

class GameProcess {
 public:
  // Starts `args` with standard error going to `errorFile`; false when it could not be started.
  bool start(const std::vector<std::string>& args, const std::filesystem::path& errorFile);
  ~GameProcess();

  // Writes lines without waiting for their answers.
  bool write(const std::string& text);
  // The next answer line; nullopt when the game ended or said nothing within `limit`.
  std::optional<std::string> readLine(std::chrono::milliseconds limit);
  // SIGKILL, then every answer the game had written before it died.
  std::vector<std::string> kill();
  // Closes the game's input and waits for it to end; its exit status, or -1.
  int finish(std::chrono::milliseconds limit);

 private:
  void reap();
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

}  // namespace mervalo::tools
