// What the scripted mode reaches through the shell it runs in: the runtime, and the parts only the shell
// holds (its network, the picture it shows, its log, where its saves lie).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/runtime.h"

namespace mervalo {

class KeptLog;

class ScriptShell {
 public:
  virtual ~ScriptShell() = default;

  virtual Runtime& runtime() = 0;
  // One frame of the scripted clock: the runtime's step, and whatever the shell shows of it.
  virtual void frame(float dt) { runtime().step(dt); }
  // Before each frame: the HTTP requests in flight are answered or fail first. The scripted clock runs far
  // ahead of the network, and this way a reply lands on the frame after its request, run after run.
  virtual void awaitReplies() {}
  // The platform log, kept for the `log` command.
  virtual KeptLog& log() = 0;
  // `shot`: the frame as the player sees it, written to `path` as PNG whole or not at all; "" or why not.
  virtual std::string writeShot(const std::filesystem::path& path) = 0;
  // The preference store's folder, whose files a shot never writes over; nothing when it lives in memory.
  virtual std::optional<std::filesystem::path> dataDir() const { return std::nullopt; }
};

}  // namespace mervalo
