/*
 * Carries preference records between the game and the page's store as calls and texts in the wasm
 * heap. `open` starts the read and `takeOpened` is asked until it has an outcome; each `write`
 * sends one begin, its puts and a commit, and `takeSettled` later reports by id how it ended.
 * Nothing here waits: results are collected by polling.
 */
#include "web/browser/indexed_db_prefs.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "web/stored_record_json.h"

namespace {

// A text made by JavaScript in the wasm heap, freed here.
std::string takeText(char* text) {
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

// clang-format off
EM_JS(void, mervalo_store_open, (), { window.mervaloStore.open(); });

// -1 while reading; else 1 (the record follows as JSON) or 0 (the reason follows).
EM_JS(char*, mervalo_store_take_opened, (), {
  var o = window.mervaloStore.takeOpened();
  if (!o) return 0;
  var text = (o.ok ? '1' : '0') + (o.ok ? o.json : o.error);
  return allocateUTF8(text);
});

EM_JS(void, mervalo_store_begin, (double id, int clear), { window.mervaloStore.begin(id, clear); });

// kind 0 int, 1 float, 2 string.
EM_JS(void, mervalo_store_put, (const char* key, int kind, double number, const char* text), {
  window.mervaloStore.put(UTF8ToString(key), ['i', 'f', 's'][kind], kind == 2 ? UTF8ToString(text) : number);
});

EM_JS(void, mervalo_store_commit, (), { window.mervaloStore.commit(); });

// The settled transactions as a JSON array of [id, ok, error].
EM_JS(char*, mervalo_store_take_settled, (), {
  var list = window.mervaloStore.takeSettled();
  if (!list.length) return 0;
  var text = JSON.stringify(list);
  return allocateUTF8(text);
});
// clang-format on

namespace mervalo {

void IndexedDbPrefs::open() { mervalo_store_open(); }

std::optional<PrefsDatabase::Opened> IndexedDbPrefs::takeOpened() {
  const std::string text = takeText(mervalo_store_take_opened());
  // An outcome has at least its mark character, so empty text means there is none to take.
  if (text.empty()) return std::nullopt;
  Opened opened;
  if (text[0] == '0') {
    opened.error = text.substr(1);
    return opened;
  }
  const auto stored = storedRecordFromJson(std::string_view(text).substr(1));
  if (!stored) {
    opened.error = "the record it read is not a list of entries";
    return opened;
  }
  opened.ok = true;
  opened.record = stored->record;
  // Skipped entries do not fail the read: `ok` stays true while `error` lists them, two as "a; b".
  for (const std::string& why : stored->skipped) opened.error += (opened.error.empty() ? "" : "; ") + why;
  return opened;
}

void IndexedDbPrefs::write(std::uint64_t id, const PrefsChange& change) {
  // JavaScript numbers are doubles, which hold ids exactly up to 2^53; takeSettled turns them
  // back.
  mervalo_store_begin(static_cast<double>(id), change.clear ? 1 : 0);
  for (const PrefEntry& e : change.puts) {
    // An int and a float both fit a double exactly, so only the kind tells 1 from 1.0 on the other
    // side.
    if (const int* i = std::get_if<int>(&e.value)) {
      mervalo_store_put(e.key.c_str(), 0, *i, nullptr);
    } else if (const float* f = std::get_if<float>(&e.value)) {
      mervalo_store_put(e.key.c_str(), 1, *f, nullptr);
    } else {
      mervalo_store_put(e.key.c_str(), 2, 0, std::get<std::string>(e.value).c_str());
    }
  }
  mervalo_store_commit();
}

std::vector<PrefsDatabase::Settled> IndexedDbPrefs::takeSettled() {
  const std::string text = takeText(mervalo_store_take_settled());
  std::vector<Settled> out;
  if (text.empty()) return out;
  // With exceptions off, a bad text yields a discarded value, which is not an array, so the result
  // is an empty list.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return out;
  for (const nlohmann::json& s : list) {
    // A malformed item is passed over alone; the others still count.
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_boolean() || !s[2].is_string())
      continue;
    out.push_back(
        {static_cast<std::uint64_t>(s[0].get<double>()), s[1].get<bool>(), s[2].get<std::string>()});
  }
  return out;
}

}  // namespace mervalo
