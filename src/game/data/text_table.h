// The shipped text catalog as loaded: every entry's text for each country key, and how it is shaped.
// The rules that turn an entry into a label's text live in game/text (TextCatalog).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mervalo {

// How an Arabic-script text goes through the shaper; other scripts are never shaped.
enum class TextShape {
  none,
  defaults,  // vowel marks dropped, Eastern digits
  numbers,   // vowel marks kept, Western digits
};

enum class TextScript { other, arabic, urdu };

struct TextEntry {
  TextShape shape = TextShape::none;
  std::map<std::string, std::string, std::less<>> texts;  // by country key
  // Keys whose text is shaped piece by piece (the literal runs between placeholders, joined in the
  // stored order) instead of as the joined text.
  std::set<std::string, std::less<>> pieces;
};

struct TextTable {
  std::map<std::string, TextEntry, std::less<>> entries;
  std::map<std::string, TextScript, std::less<>> scripts;  // every key the catalog knows
  std::map<std::string, std::string, std::less<>> names;   // each key's language in its own words

  bool empty() const { return entries.empty(); }
  TextScript scriptOf(std::string_view key) const {
    auto it = scripts.find(key);
    return it == scripts.end() ? TextScript::other : it->second;
  }
};

struct TextTableFailure {
  std::string member;
  std::string reason;
};

// Reads the catalog's JSON; on failure `out` is untouched.
std::optional<TextTableFailure> parseTextTable(std::string_view json, TextTable& out);

}  // namespace mervalo
