// Lines of the scripted mode against the real headless game. Each input starts a fresh game on the shipped
// assets with its saves in a folder of this process, and is kept short by the harness, not by the game:
// waits add up to a minute of game time at most, and shots may only go into the process's own folder.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "fuzz_lines.h"
#include "fuzz_target.h"
#include "headless_game.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"

using namespace mervalo;
namespace fs = std::filesystem;

namespace {

constexpr double kMaxWaitSeconds = 60;
constexpr int kMaxLines = 48;

const fs::path& workDir() {
  static const fs::path dir =
      fs::temp_directory_path() / ("mervalo-fuzz-script-" + std::to_string(::getpid()));
  return dir;
}

// The game's own target, with the limits one input may not pass.
class BoundedTarget final : public ScriptTarget {
 public:
  explicit BoundedTarget(ScriptTarget& game) : game_(game) {}

  CommandResult wait(double seconds) override {
    if (!(seconds >= 0) || waited_ + seconds > kMaxWaitSeconds)
      return CommandResult::fail("fuzz: wait budget");
    waited_ += seconds;
    return game_.wait(seconds);
  }
  CommandResult shot(const std::string& file) override {
    const fs::path shots = workDir() / "shots";
    fs::path path(file);
    if (path.is_relative()) path = shots / path;
    const fs::path normal = path.lexically_normal();
    const auto [end, _] = std::mismatch(shots.begin(), shots.end(), normal.begin(), normal.end());
    if (end != shots.end() || normal == shots)
      return CommandResult::fail("fuzz: shot outside " + shots.string());
    return game_.shot(normal.string());
  }
  CommandResult tap(const std::string& path) override { return game_.tap(path); }
  CommandResult tapAt(float x, float y) override { return game_.tapAt(x, y); }
  CommandResult key(const std::string& name) override { return game_.key(name); }
  CommandResult tile(int id) override { return game_.tile(id); }
  CommandResult play(int level) override { return game_.play(level); }
  CommandResult drag(const std::string& path, float dx) override { return game_.drag(path, dx); }
  CommandResult pointer(Pointer kind, float x, float y) override { return game_.pointer(kind, x, y); }
  CommandResult turn(int step) override { return game_.turn(step); }
  CommandResult host(const std::string& method, const std::string& arg) override {
    return game_.host(method, arg);
  }
  CommandResult pause() override { return game_.pause(); }
  CommandResult resume() override { return game_.resume(); }
  CommandResult state() override { return game_.state(); }
  CommandResult tree(const std::string& path) override { return game_.tree(path); }
  CommandResult log() override { return game_.log(); }
  CommandResult hostCalls() override { return game_.hostCalls(); }
  bool ended() const override { return game_.ended(); }

 private:
  ScriptTarget& game_;
  double waited_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = fuzz::lines(fuzz::asText(data, size));
  const fs::path dataDir = workDir() / "data";
  std::error_code ignored;
  fs::remove_all(workDir(), ignored);
  fs::create_directories(workDir() / "shots");

  auto app = fuzz::startHeadlessGame(dataDir, "2026-12-23");
  {
    GameScriptTarget game(*app);
    BoundedTarget target(game);
    for (std::size_t i = 0; i < input.size() && i < kMaxLines; ++i) {
      auto answer = runScriptLine(target, std::string(input[i]), static_cast<int>(i) + 1);
      if (!answer) continue;
      MERVALO_FUZZ_CHECK(answer->json.is_object());
      // A script stops at its first error, but each line stands alone: the lines after an error still run,
      // so that one bad byte does not hide the rest of an input. Nothing runs after the game ends.
      if (answer->ends || target.ended()) break;
    }
  }
  app.reset();
  fs::remove_all(workDir(), ignored);
  return 0;
}
