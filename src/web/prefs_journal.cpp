/*
 * Keeps a record twice: stored_ with the changes that have settled, view_ with the pending ones
 * laid over it. begin puts a change in both the view and the queue, and its id later goes to
 * committed or failed. Queue order decides which value stands when two changes set one key.
 */
#include "web/prefs_journal.h"

#include <algorithm>

namespace mervalo {

void PrefsChange::applyTo(PrefsRecord& record) const {
  if (clear) record.clear();
  for (const PrefEntry& e : puts) record[e.key] = e.value;
}

void PrefsJournal::load(PrefsRecord stored) {
  stored_ = std::move(stored);
  rebuildView();
}

std::uint64_t PrefsJournal::begin(PrefsChange change) {
  change.applyTo(view_);
  changes_.push_back({++lastId_, std::move(change), false});
  return lastId_;
}

void PrefsJournal::committed(std::uint64_t id) {
  const auto it =
      std::find_if(changes_.begin(), changes_.end(), [id](const Pending& p) { return p.id == id; });
  if (it == changes_.end()) return;
  // With 1 and 2 pending, a 2 that commits first waits here, marked, until 1 settles. The view
  // already shows both and needs no rebuild.
  it->committed = true;
  flushCommitted();
}

// A change reaches the confirmed record only after every one begun before it has settled, whatever order
// the answers come in.
void PrefsJournal::flushCommitted() {
  while (!changes_.empty() && changes_.front().committed) {
    changes_.front().change.applyTo(stored_);
    changes_.pop_front();
  }
}

void PrefsJournal::failed(std::uint64_t id) {
  const auto it =
      std::find_if(changes_.begin(), changes_.end(), [id](const Pending& p) { return p.id == id; });
  if (it == changes_.end()) return;
  changes_.erase(it);
  flushCommitted();
  // The view does not remember what a change overwrote, so undoing one means replaying the others
  // over stored_.
  rebuildView();
}

const PrefsChange* PrefsJournal::change(std::uint64_t id) const {
  for (const Pending& p : changes_)
    if (p.id == id) return &p.change;
  return nullptr;
}

void PrefsJournal::rebuildView() {
  view_ = stored_;
  for (const Pending& p : changes_) p.change.applyTo(view_);
}

}  // namespace mervalo
