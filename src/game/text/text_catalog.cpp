/*
 * Looks up an entry's text for a key, fills its placeholders and shapes the result where the
 * script calls for it. The entry decides the order of the last two steps: fill and then shape the
 * whole, or shape only the literal runs between the values. A failed lookup travels up as nullopt,
 * and apply then leaves the label untouched.
 */
#include "game/text/text_catalog.h"

#include "engine/scene/label.h"
#include "engine/text/arabic_shaper.h"

namespace mervalo {
namespace {

// Calls `literal` for each run between placeholders and `filled` with each placeholder's value.
template <typename Literal, typename Filled>
void walk(std::string_view text, std::initializer_list<TextArg> args, Literal literal, Filled filled) {
  // With n given as 4, "Level {n}!" yields the literal "Level ", the value "4" and the literal
  // "!". An empty text calls neither function.
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find('{', from);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    const TextArg* arg = nullptr;
    if (close != std::string_view::npos) {
      const std::string_view name = text.substr(open + 1, close - open - 1);
      for (const TextArg& candidate : args)
        if (candidate.name == name) arg = &candidate;
    }
    if (!arg) {
      // Braces that name no argument are text like any other.
      const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
      // Passes on the text up to and including the unknown placeholder, so "{x}" stays visible and
      // the search goes on behind it. Without a closing brace the whole rest is literal.
      literal(text.substr(from, end - from));
      from = end;
      continue;
    }
    if (open > from) literal(text.substr(from, open - from));
    filled(arg->value);
    from = close + 1;
  }
}

}  // namespace

std::string TextCatalog::shape(std::string_view text, TextShape shape, TextScript script) const {
  // Returns a plain copy when there is no shaper, when the entry asks for no shaping, or when the
  // key's script is not one to shape.
  if (!shaper_ || shape == TextShape::none || script == TextScript::other) return std::string(text);
  ArabicShapeOptions options;
  // The two options exclude each other: numbers keeps the vowel marks, and only defaults changes
  // to eastern digits.
  options.keepVowelMarks = shape == TextShape::numbers;
  options.easternDigits = shape == TextShape::defaults;
  options.urdu = script == TextScript::urdu;
  return shaper_->shape(text, options);
}

std::optional<std::string> TextCatalog::text(std::string_view entryName, std::string_view key,
                                             std::initializer_list<TextArg> args) const {
  auto entry = table_.entries.find(entryName);
  if (entry == table_.entries.end()) return std::nullopt;
  auto found = entry->second.texts.find(key);
  if (found == entry->second.texts.end()) return std::nullopt;
  const TextScript script = table_.scriptOf(key);
  const TextShape how = entry->second.shape;

  std::string out;
  // For keys listed in pieces the values go in exactly as given, without passing through the
  // shaper.
  if (entry->second.pieces.contains(key)) {
    walk(
        found->second, args, [&](std::string_view piece) { out += shape(piece, how, script); },
        [&](const std::string& value) { out += value; });
    return out;
  }
  walk(
      found->second, args, [&](std::string_view piece) { out += piece; },
      [&](const std::string& value) { out += value; });
  // Shaping comes after filling here, so the shaper sees the values in their context and its digit
  // option reaches them too.
  return shape(out, how, script);
}

std::optional<std::string> TextCatalog::name(std::string_view key) const {
  auto found = table_.names.find(key);
  if (found == table_.names.end()) return std::nullopt;
  return shape(found->second, TextShape::defaults, table_.scriptOf(key));
}

bool TextCatalog::apply(Label* label, std::string_view entry, std::string_view key,
                        std::initializer_list<TextArg> args) const {
  if (!label) return false;
  auto text = this->text(entry, key, args);
  if (!text) return false;
  label->setText(std::move(*text));
  return true;
}

}  // namespace mervalo
