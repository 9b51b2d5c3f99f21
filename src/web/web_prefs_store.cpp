/*
 * Serves reads from the journal's view and sends each change through begin, which records it there
 * before the database hears of it. What happens next depends on state_, which leaves Reading once,
 * for Stored or Memory. retry drives all of this: it has to be called repeatedly, first to collect
 * the opened record and then to pass settled transactions back to the journal.
 */
#include "web/web_prefs_store.h"

#include <utility>

namespace mervalo {

WebPrefsStore::WebPrefsStore(PrefsDatabase& database, LogSink& log) : database_(database), log_(log) {
  database_.open();
}

std::optional<PrefValue> WebPrefsStore::get(std::string_view key) const {
  const PrefValue* v = find(key);
  if (!v) return std::nullopt;
  return *v;
}

const PrefValue* WebPrefsStore::find(std::string_view key) const {
  const auto& view = journal_.view();
  const auto it = view.find(key);
  // Points into the view itself, so it must not be held across a change that clears or rebuilds
  // the view.
  return it == view.end() ? nullptr : &it->second;
}

void WebPrefsStore::put(std::string_view key, PrefValue value) {
  PrefsChange change;
  change.puts.push_back({std::string(key), std::move(value)});
  begin(std::move(change));
}

void WebPrefsStore::setMany(std::span<const PrefEntry> entries) {
  if (entries.empty()) return;
  PrefsChange change;
  change.puts.assign(entries.begin(), entries.end());
  begin(std::move(change));
}

void WebPrefsStore::deleteAll() {
  PrefsChange change;
  change.clear = true;
  begin(std::move(change));
}

void WebPrefsStore::begin(PrefsChange change) {
  const std::uint64_t id = journal_.begin(std::move(change));
  switch (state_) {
    case State::Reading:
      unsent_.push_back(id);
      return;
    case State::Stored:
      database_.write(id, *journal_.change(id));
      return;
    case State::Memory:
      // No answer will ever come in this state, so the change is confirmed at once; otherwise the
      // journal's queue would grow for the whole run.
      journal_.committed(id);
      return;
  }
}

void WebPrefsStore::retry() {
  if (state_ == State::Reading) {
    std::optional<PrefsDatabase::Opened> opened = database_.takeOpened();
    if (!opened) return;
    if (opened->ok) {
      state_ = State::Stored;
      if (!opened->error.empty()) log_.write("Store: left out of the record read: " + opened->error);
      journal_.load(std::move(opened->record));
      // Sent in the order begun, so the last of several early sets of one key is also the last one
      // written. The ids are still in the journal, as nothing has settled them yet.
      for (const std::uint64_t id : unsent_) database_.write(id, *journal_.change(id));
    } else {
      state_ = State::Memory;
      log_.write("Store: the browser's database cannot be used (" + opened->error +
                 "); this run is kept in memory only");
      for (const std::uint64_t id : unsent_) journal_.committed(id);
    }
    unsent_.clear();
  }
  for (const PrefsDatabase::Settled& s : database_.takeSettled()) {
    if (s.ok) {
      journal_.committed(s.id);
      continue;
    }
    // The key names are gathered before failed is called, because that drops the change they are
    // read from.
    std::string keys;
    if (const PrefsChange* change = journal_.change(s.id)) {
      if (change->clear) keys = "the erase of every key";
      for (const PrefEntry& e : change->puts) keys += (keys.empty() ? "" : ", ") + e.key;
    }
    log_.write("Store: a write was refused (" + s.error + "); not kept: " + keys);
    journal_.failed(s.id);
  }
}

}  // namespace mervalo
