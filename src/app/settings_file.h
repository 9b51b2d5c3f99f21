// The player's or packager's settings beside the saves: `<data dir>/settings.ini`, lines of `name = value`,
// `#` starting a comment. It overrides the build's addresses; a flag overrides it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mervalo {

struct SettingsFile {
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;  // lines that were not understood, to be logged

  // The value of `name`, or `fallback` when the file does not set it.
  const std::string& get(const std::string& name, const std::string& fallback) const;
};

inline constexpr const char* kSettingsFileName = "settings.ini";

// A missing file is no settings and no problem.
SettingsFile readSettingsFile(const std::filesystem::path& dataDir);
SettingsFile parseSettings(const std::string& text);

}  // namespace mervalo
