// Opens a web page outside the game, as the phone's host shows one in its web view.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/web_address.h"  // what may reach a program that opens pages

namespace mervalo {

class LogSink;

class WebOpener {
 public:
  virtual ~WebOpener() = default;
  // Starts showing the page; false when it could not be started. Only web addresses are opened.
  virtual bool open(const std::string& url) = 0;
  // Called every frame: tidies up after what open started.
  virtual void poll() {}
};

// Opens nothing and keeps the addresses: for headless and scripted runs and for tests.
class RecordingWebOpener final : public WebOpener {
 public:
  explicit RecordingWebOpener(LogSink& log) : log_(log) {}
  bool open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  LogSink& log_;
  std::vector<std::string> opened_;
};

// Hands the address to the desktop's opener (`xdg-open URL`) as one argument of a program started
// directly, never through a shell. The program's output stays off the game's standard output, which
// carries the scripted mode's answers.
class SpawnedWebOpener final : public WebOpener {
 public:
  explicit SpawnedWebOpener(LogSink& log, std::string program = "xdg-open")
      : log_(log), program_(std::move(program)) {}
  bool open(const std::string& url) override;
  // Collects the programs that have ended, so none is left as a zombie.
  void poll() override { reap(false); }
  // Waits for every program started so far (for tests; the game only polls).
  void waitAll() { reap(true); }
  std::size_t running() const { return children_.size(); }

 private:
  void reap(bool block);

  LogSink& log_;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace mervalo
