/*
 * Turns `name = value` text into a map plus a list of complaints. readSettingsFile loads the text
 * and hands it to parseSettings, which cuts comments, trims and splits each line; get then looks
 * names up. A bad line is reported and skipped, so the lines after it still count.
 */
#include "app/settings_file.h"

#include <fstream>
#include <sstream>

namespace mervalo {
namespace {

std::string trimmed(const std::string& s) {
  // `\r` is stripped too, since the file is opened in binary mode and may have Windows line ends.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

// The result refers to the map entry or to `fallback` itself, so the fallback must outlive its
// use. A name set to nothing (`name =`) returns "", not the fallback.
const std::string& SettingsFile::get(const std::string& name, const std::string& fallback) const {
  const auto it = values.find(name);
  return it == values.end() ? fallback : it->second;
}

SettingsFile parseSettings(const std::string& text) {
  SettingsFile settings;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The comment goes first, so a value cannot contain `#`.
    const std::string content = trimmed(line.substr(0, line.find('#')));
    if (content.empty()) continue;
    const auto equals = content.find('=');
    const std::string name = equals == std::string::npos ? std::string() : trimmed(content.substr(0, equals));
    if (name.empty()) {
      settings.problems.push_back(std::string(kSettingsFileName) + " line " + std::to_string(number) +
                                  ": not name = value; ignored");
      continue;
    }
    // Only the first `=` splits: `a = b=c` gives "b=c". A repeated name keeps its last value.
    settings.values[name] = trimmed(content.substr(equals + 1));
  }
  return settings;
}

SettingsFile readSettingsFile(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / kSettingsFileName, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str());
}

}  // namespace mervalo
