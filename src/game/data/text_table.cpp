/*
 * Turns the catalog's JSON into a TextTable in one pass down three sections. "languages" must come
 * first: it fills the script of each country key and the key groups, and the "names" and "entries"
 * sections are checked against both. The table is built in a local and moved out after the last
 * check, so an early return drops the half-built one. Each failure names the member it arose in,
 * such as "entries.title.shape".
 */
#include "game/data/text_table.h"

#include <simdjson.h>

namespace mervalo {
namespace {

using Failure = TextTableFailure;

std::optional<Failure> fail(std::string member, std::string reason) {
  return Failure{std::move(member), std::move(reason)};
}

std::optional<TextScript> scriptNamed(std::string_view name) {
  if (name == "other") return TextScript::other;
  if (name == "arabic") return TextScript::arabic;
  if (name == "urdu") return TextScript::urdu;
  return std::nullopt;
}

// The JSON word "default" maps to an enumerator spelled defaults because default is a C++ keyword.
// Matching is exact, and an unknown word gives nullopt for the caller to report.
std::optional<TextShape> shapeNamed(std::string_view name) {
  if (name == "none") return TextShape::none;
  if (name == "default") return TextShape::defaults;
  if (name == "numbers") return TextShape::numbers;
  return std::nullopt;
}

// "languages": {"en": {"keys": [...], "script": "other"}}; returns the keys of each language code.
std::optional<Failure> readLanguages(simdjson::dom::object languages, TextTable& table,
                                     std::map<std::string, std::vector<std::string>, std::less<>>& groups) {
  for (auto [code, value] : languages) {
    const std::string where = "languages." + std::string(code);
    std::string_view scriptName = "other";
    // A missing script leaves the preset "other". Any other error, such as a value that is not an
    // object, goes on into get() and is reported, so a mistyped script never passes as the
    // default.
    if (auto script = value["script"]; script.error() != simdjson::NO_SUCH_FIELD) {
      if (script.get(scriptName)) return fail(where + ".script", "not a string");
    }
    const auto script = scriptNamed(scriptName);
    if (!script) return fail(where + ".script", "unknown script \"" + std::string(scriptName) + "\"");
    simdjson::dom::array keys;
    if (value["keys"].get(keys)) return fail(where + ".keys", "missing or not an array");
    auto& group = groups[std::string(code)];
    for (auto element : keys) {
      std::string_view key;
      if (element.get(key)) return fail(where + ".keys", "not a string");
      // A key has one script, so emplace refusing the insert means the key was listed before, in
      // another language or earlier in this same list.
      if (!table.scripts.emplace(std::string(key), *script).second)
        return fail(where + ".keys", "\"" + std::string(key) + "\" belongs to two languages");
      group.emplace_back(key);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<TextTableFailure> parseTextTable(std::string_view json, TextTable& out) {
  // The string views read below point into this parser's buffers, which end with this function.
  // Whatever goes into the table is therefore copied into std::string.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto error = parser.parse(json.data(), json.size()).get(root))
    return fail("", std::string("malformed JSON (") + simdjson::error_message(error) + ")");

  TextTable table;
  std::map<std::string, std::vector<std::string>, std::less<>> groups;
  simdjson::dom::object languages;
  if (root["languages"].get(languages)) return fail("languages", "missing or not an object");
  if (auto failure = readLanguages(languages, table, groups)) return failure;

  simdjson::dom::object names;
  if (root["names"].get(names)) return fail("names", "missing or not an object");
  for (auto [key, value] : names) {
    std::string_view name;
    if (value.get(name)) return fail("names." + std::string(key), "not a string");
    // Names may be given only for keys the languages section listed. The reverse is not checked: a
    // key without a name loads.
    if (!table.scripts.contains(key)) return fail("names." + std::string(key), "not a country key");
    table.names.emplace(std::string(key), std::string(name));
  }

  simdjson::dom::object entries;
  if (root["entries"].get(entries)) return fail("entries", "missing or not an object");
  for (auto [name, value] : entries) {
    const std::string where = "entries." + std::string(name);
    TextEntry entry;
    std::string_view shapeName;
    if (value["shape"].get(shapeName)) return fail(where + ".shape", "missing or not a string");
    const auto shape = shapeNamed(shapeName);
    if (!shape) return fail(where + ".shape", "unknown shape \"" + std::string(shapeName) + "\"");
    entry.shape = *shape;
    // Pieces are optional, and an absent list leaves the set empty. A list that is present must
    // hold only known targets.
    if (auto pieces = value["pieces"]; pieces.error() != simdjson::NO_SUCH_FIELD) {
      simdjson::dom::array list;
      if (pieces.get(list)) return fail(where + ".pieces", "not an array");
      for (auto element : list) {
        std::string_view target;
        if (element.get(target)) return fail(where + ".pieces", "not a string");
        // Languages are looked up before keys, here and in the texts below, so a target spelled
        // like both stands for the whole group. For a language with keys K1 and K2, naming the
        // language inserts both, and naming K2 inserts K2 alone.
        if (auto group = groups.find(target); group != groups.end()) {
          entry.pieces.insert(group->second.begin(), group->second.end());
        } else if (table.scripts.contains(target)) {
          entry.pieces.emplace(target);
        } else {
          return fail(where + ".pieces",
                      "\"" + std::string(target) + "\" is neither a language nor a country key");
        }
      }
    }
    simdjson::dom::object texts;
    if (value["texts"].get(texts)) return fail(where + ".texts", "missing or not an object");
    // A language's text goes to each of its keys; a key's own text wins whatever the order.
    std::map<std::string, std::string, std::less<>> own;
    for (auto [target, textValue] : texts) {
      std::string_view text;
      if (textValue.get(text)) return fail(where + ".texts." + std::string(target), "not a string");
      if (auto group = groups.find(target); group != groups.end()) {
        // try_emplace keeps a text that is already there, so if a language is repeated its first
        // text stays.
        for (const auto& key : group->second) entry.texts.try_emplace(key, text);
      } else if (table.scripts.contains(target)) {
        own[std::string(target)] = std::string(text);
      } else {
        return fail(where + ".texts." + std::string(target), "neither a language nor a country key");
      }
    }
    // Own texts are laid over the group texts only after the loop. With K1 and K2 in one language,
    // an own text "b" for K2 followed by the language's text "a" first gives "a" to both, then K2
    // becomes "b" here.
    for (auto& [key, text] : own) entry.texts[key] = std::move(text);
    // emplace does not overwrite, so of two entries with the same name the first is kept.
    table.entries.emplace(std::string(name), std::move(entry));
  }
  out = std::move(table);
  return std::nullopt;
}

}  // namespace mervalo
