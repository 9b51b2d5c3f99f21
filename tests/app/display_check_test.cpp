#include "app/display_check.h"

#include <gtest/gtest.h>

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

// The game, scripts/run and the README give one example, and it keeps the player's save out of it.
TEST(DisplayCheck, TheMessageIsTheOneScriptsRunGivesWithAFreshDataFolder) {
  const std::string message = kNoDisplayMessage;
  EXPECT_NE(message.find("--data-dir \"$(mktemp -d)\""), std::string::npos);
  const std::string run = readAll(MERVALO_SOURCE_DIR "/scripts/run");
  std::istringstream lines(message);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(run.find(line), std::string::npos) << line;
  const std::string example = message.substr(message.find("build/release/mervalo"));
  EXPECT_NE(readAll(MERVALO_SOURCE_DIR "/README.md").find(example.substr(0, example.size() - 1)),
            std::string::npos)
      << example;
}

}  // namespace
}  // namespace mervalo
