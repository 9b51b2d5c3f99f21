#include "app/display_check.h"

#include <algorithm>

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// A path as a shell reads it back: quoted when it holds anything but plain letters and separators.
std::string shellWord(const std::string& text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_./-+").find(c) != std::string_view::npos;
  });
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string shownFrom(const fs::path& file, const fs::path& cwd) {
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(file, ec);
  const fs::path below = full.lexically_relative(fs::weakly_canonical(cwd, ec));
  const bool inside = !below.empty() && *below.begin() != "..";
  return (inside ? below : full).string();
}

}  // namespace

bool displayMissing(const AppOptions& options, EnvLookup env) {
  if (options.headless) return false;
  const auto set = [env](const char* name) {
    const char* value = env(name);
    return value != nullptr && *value != '\0';
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

std::vector<fs::path> bootScenarios(const fs::path& programDir) {
  return {programDir / MERVALO_INSTALLED_SCENARIOS / "boot.txt",
          fs::path(MERVALO_SOURCE_SCENARIOS) / "boot.txt"};
}

std::string noDisplayMessage(std::string_view program, const std::vector<fs::path>& scenarios,
                             const fs::path& cwd) {
  const std::string called(program);
  // Called by a path from here (build/release/mervalo), the scenario is shown from here too; called by
  // name or by a whole path, by its whole path.
  const bool fromHere = called.find('/') != std::string::npos && called.front() != '/';
  std::string script = "FILE";
  for (const fs::path& file : scenarios) {
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
      script = shellWord(fromHere ? shownFrom(file, cwd) : fs::weakly_canonical(file, ec).string());
      break;
    }
  }
  // Found on PATH it was called by name alone, and that name is what to type again.
  const std::string shown = called.find('/') == std::string::npos ? "mervalo" : shellWord(called);
  return "No display found: the game needs a window. Run it headless with a script instead, e.g.\n  " +
         shown + " --headless --data-dir \"$(mktemp -d)\" --script " + script + "\n";
}

}  // namespace mervalo
