// The browser's store writes asynchronously: a transaction is begun on one frame and settles later. The
// journal keeps the record as the database has confirmed it beside the changes still in flight, so reads
// see every change at once, and a change the database refuses falls out of the record again, as if it had
// never been made, while the ones before and after it stay.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/prefs_store.h"

namespace mervalo {

using PrefsRecord = std::map<std::string, PrefValue, std::less<>>;

// What one transaction writes: the whole record cleared first or not, then these keys, in order.
struct PrefsChange {
  bool clear = false;
  std::vector<PrefEntry> puts;

  void applyTo(PrefsRecord& record) const;
};

class PrefsJournal {
 public:
  // The record as read from the database. Changes begun before it came lie over it.
  void load(PrefsRecord stored);
  // Applied to the view at once; the id names it when it settles.
  std::uint64_t begin(PrefsChange change);
  // The database made the change durable / refused it. Unknown ids are ignored.
  void committed(std::uint64_t id);
  void failed(std::uint64_t id);

  // What reads see: the confirmed record with every change in flight over it, in the order begun.
  const PrefsRecord& view() const { return view_; }
  // What the database holds as far as it has said.
  const PrefsRecord& stored() const { return stored_; }
  std::size_t inFlight() const { return changes_.size(); }
  const PrefsChange* change(std::uint64_t id) const;

 private:
  struct Pending {
    std::uint64_t id = 0;
    PrefsChange change;
    bool committed = false;
  };
  void flushCommitted();
  void rebuildView();

  PrefsRecord stored_;
  PrefsRecord view_;
  std::deque<Pending> changes_;  // in the order begun, which is the order the database commits them in
  std::uint64_t lastId_ = 0;
};

}  // namespace mervalo
