/*
 * Connects the run's services to the record and puts Public's own in place of null ones. The
 * constructor binds with three nulls, so record() and log() already work before the root supplies
 * real services.
 */
#include "game/data/public.h"

#include "engine/services/log_sink.h"

namespace mervalo {

Public::Public() { bind(nullptr, nullptr, nullptr); }

void Public::bind(PrefsStore* prefs, Random* random, LogSink* log) {
  random_ = random;
  log_ = log ? log : &NullLog::instance();
  record_.bind(prefs ? *prefs : ownPrefs_, *log_);
  cashBalances.bind(&record_);
}

Random& Public::random() const { return random_ ? *random_ : ownRandom_; }

void Public::storeIntList(const std::string& key, const std::vector<int>& intList) {
  record_.setIntList(key, intList);
}

std::vector<int> Public::storedIntList(const std::string& key) { return record_.intList(key); }

}  // namespace mervalo
