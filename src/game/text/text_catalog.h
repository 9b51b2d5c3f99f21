// Turns a catalog entry into the text a label shows for a country key: fills the placeholders and runs
// Arabic-script texts through the shaper as the entry says.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/text_table.h"

namespace mervalo {

class ArabicShaper;
class Label;

// A placeholder's value: {"n", "4"} fills "{n}".
struct TextArg {
  std::string_view name;
  std::string value;
};

class TextCatalog {
 public:
  // A null shaper shows Arabic-script texts unshaped.
  TextCatalog(const TextTable& table, const ArabicShaper* shaper) : table_(table), shaper_(shaper) {}

  // Nothing for a key the catalog does not know, or an entry without a text for it: the label then
  // keeps what it shows.
  std::optional<std::string> text(std::string_view entry, std::string_view key,
                                  std::initializer_list<TextArg> args = {}) const;
  // The key's language in its own words (the picker's buttons).
  std::optional<std::string> name(std::string_view key) const;
  // Sets the label when the entry has a text for the key; false leaves it as it was.
  bool apply(Label* label, std::string_view entry, std::string_view key,
             std::initializer_list<TextArg> args = {}) const;

 private:
  std::string shape(std::string_view text, TextShape shape, TextScript script) const;

  const TextTable& table_;
  const ArabicShaper* shaper_;
};

}  // namespace mervalo
