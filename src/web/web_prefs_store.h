// The preference store of a web page: the record lives in the browser's database (IndexedDB), and every
// read is served from a copy in memory. The database answers later than a frame, so:
// - `ready()` is false until its record has been read; the runtime runs nothing of the game before.
// - Every set is one transaction, every setMany all its keys in one, deleteAll one; each is begun at once
//   and settles later (the page's `mervaloStore.settled()` says when every one begun has).
// - A transaction the database refuses is logged and its change leaves the copy in memory, so the copy
//   stays what the database will hold.
// - A database that cannot be opened (private browsing, refused, not answering) leaves the run in memory,
//   logged.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "web/prefs_database.h"
#include "web/prefs_journal.h"

namespace mervalo {

class WebPrefsStore final : public PrefsStore {
 public:
  // Starts opening `database`, which must outlive the store.
  WebPrefsStore(PrefsDatabase& database, LogSink& log);

  bool hasKey(std::string_view key) const override { return find(key) != nullptr; }
  std::optional<PrefValue> get(std::string_view key) const override;
  int getInt(std::string_view key, int fallback = 0) const override { return valueAs<int>(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return valueAs<float>(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return valueAs<std::string>(key, std::string(fallback));
  }
  // Changes made before the record is read land over it once it is, as if made after.
  void setInt(std::string_view key, int value) override { put(key, value); }
  void setFloat(std::string_view key, float value) override { put(key, value); }
  void setString(std::string_view key, std::string_view value) override { put(key, std::string(value)); }
  void setMany(std::span<const PrefEntry> entries) override;
  void deleteAll() override;
  std::map<std::string, PrefValue, std::less<>> snapshot() const override { return journal_.view(); }

  bool ready() const override { return state_ != State::Reading; }
  // Takes the database's answers: the record once read, the transactions settled.
  void retry() override;

  // False once the run has gone on in memory.
  bool persistent() const { return state_ == State::Stored; }
  std::size_t inFlight() const { return journal_.inFlight(); }

 private:
  enum class State { Reading, Stored, Memory };

  void put(std::string_view key, PrefValue value);
  void begin(PrefsChange change);
  const PrefValue* find(std::string_view key) const;
  template <typename T>
  T valueAs(std::string_view key, T fallback) const {
    return storedAs(find(key), std::move(fallback));
  }

  PrefsDatabase& database_;
  LogSink& log_;
  State state_ = State::Reading;
  PrefsJournal journal_;
  std::vector<std::uint64_t> unsent_;  // begun before the record was read: written once it is
};

}  // namespace mervalo
