#include "app/display_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace mervalo {
namespace {

// The environment a case runs in; a plain function can only read it through a global.
std::map<std::string, std::string> environment;
char* lookup(const char* name) {
  const auto it = environment.find(name);
  return it == environment.end() ? nullptr : it->second.data();
}

TEST(DisplayCheck, AWindowNeedsADisplayOrAVideoDriverChosenByHand) {
  struct Case {
    std::map<std::string, std::string> env;
    bool headless;
    bool missing;
  };
  const Case cases[] = {
      {{}, false, true},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false, true},
      {{{"HOME", "/root"}, {"SDL_AUDIODRIVER", "dummy"}}, false, true},
      {{{"DISPLAY", ":0"}}, false, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, false},
      {{{"SDL_VIDEODRIVER", "offscreen"}}, false, false},
      {{}, true, false},  // headless needs no display
  };
  for (const Case& c : cases) {
    environment = c.env;
    AppOptions options;
    options.headless = c.headless;
    EXPECT_EQ(displayMissing(options, lookup), c.missing)
        << c.env.size() << " variables, headless " << c.headless;
  }
  environment.clear();
}

std::string readAll(const char* file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The game gives one example, the README shows it, and it keeps the player's save out of it. scripts/run
// leaves the check to the game, so a build tree's game run from the sources says what the README says.
TEST(DisplayCheck, TheMessageIsTheOneScriptsRunGivesWithAFreshDataFolder) {
  const std::string message =
      noDisplayMessage("build/release/mervalo", bootScenarios("/nowhere/bin"), MERVALO_SOURCE_DIR);
  EXPECT_NE(message.find("--data-dir \"$(mktemp -d)\""), std::string::npos);
  const std::string run = readAll(MERVALO_SOURCE_DIR "/scripts/run");
  EXPECT_NE(run.find("build/release/mervalo \"${args[@]}\""), std::string::npos)
      << "scripts/run starts the game, which says it";
  const std::string example = message.substr(message.find("build/release/mervalo"));
  EXPECT_EQ(example,
            "build/release/mervalo --headless --data-dir \"$(mktemp -d)\" --script "
            "tests/scenarios/boot.txt\n");
  EXPECT_NE(readAll(MERVALO_SOURCE_DIR "/README.md").find(example.substr(0, example.size() - 1)),
            std::string::npos)
      << example;
}

// An installed game names its own scenario, wherever the prefix is, and the program as it was called.
TEST(DisplayCheck, TheExampleNamesAScenarioThatExists) {
  namespace fs = std::filesystem;
  const fs::path prefix = fs::temp_directory_path() / ("display-check-" + std::to_string(::getpid()));
  const fs::path installed = prefix / "share" / "mervalo" / "scenarios" / "boot.txt";
  fs::create_directories(installed.parent_path());
  fs::create_directories(prefix / "bin");
  std::ofstream(installed) << "wait 1\n";
  fs::create_directories(prefix / "my games");
  std::ofstream(prefix / "my games" / "boot.txt") << "wait 1\n";
  struct Case {
    std::string program;
    std::vector<fs::path> scenarios;
    fs::path cwd;
    std::string example;  // what follows "e.g.\n  "
  };
  const std::string fresh = " --headless --data-dir \"$(mktemp -d)\" --script ";
  const Case cases[] = {
      {"mervalo", bootScenarios(prefix / "bin"), prefix / "bin", "mervalo" + fresh + installed.string()},
      {(prefix / "bin" / "mervalo").string(), bootScenarios(prefix / "bin"), prefix,
       (prefix / "bin" / "mervalo").string() + fresh + installed.string()},
      {"bin/mervalo", bootScenarios(prefix / "bin"), prefix,
       "bin/mervalo" + fresh + "share/mervalo/scenarios/boot.txt"},
      {"./mervalo",
       {prefix / "gone.txt", prefix / "my games" / "boot.txt"},
       prefix,
       "./mervalo" + fresh + "'my games/boot.txt'"},
      {"./mervalo", {prefix / "gone.txt"}, prefix, "./mervalo" + fresh + "FILE"},
  };
  for (const Case& c : cases) {
    const std::string message = noDisplayMessage(c.program, c.scenarios, c.cwd);
    EXPECT_EQ(message.substr(message.find("e.g.\n  ") + 7), c.example + "\n") << c.program;
  }
  fs::remove_all(prefix);
}

}  // namespace
}  // namespace mervalo
