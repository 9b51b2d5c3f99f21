// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mervalo {

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script;  // file, or "-" for standard input
  std::string record;  // file the player's input is written to as a script
  std::string dataDir;
  std::string assetsDir;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  int width = 0, height = 0;  // --size; 0 = default
  std::string timeServer;
  std::string privacyUrl, termsUrl;  // the document pages; empty for the settings file's or the build's
  std::string date;                  // YYYY-MM-DD
  // What the desktop host reports; empty for its defaults (the country from LANG, status "0", ads "s").
  std::string country;      // LANG_XX
  std::string attribution;  // "0", "1", "none"
  std::string ads;          // letters s f n, or "manual"
  bool debugBridge = false;
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

// A flag's value follows it ("--size 540x960") or is joined to it by '=' ("--size=540x960").
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();  // "mervalo 0.1.0" and a line break: the project's version
// What to tell the player about a --country code the game falls back from; empty when it has the country.
std::string countryNote(const AppOptions& options);

}  // namespace mervalo
