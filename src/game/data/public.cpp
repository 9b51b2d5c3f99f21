#include "game/data/public.h"

#include "engine/services/log_sink.h"

// The two document addresses are build settings; these stand in until the build gives real ones.
#ifndef MERVALO_PRIVACY_URL
#define MERVALO_PRIVACY_URL "https://mervalo.example/privacy"
#endif
#ifndef MERVALO_TERMS_URL
#define MERVALO_TERMS_URL "https://mervalo.example/terms"
#endif

namespace mervalo {

const std::string Public::privateStr = MERVALO_PRIVACY_URL;
const std::string Public::teamStr = MERVALO_TERMS_URL;

Public& Public::Instance() {
  static Public instance;
  return instance;
}

Public::Public() { bind(nullptr, nullptr, nullptr); }

void Public::bind(PrefsStore* prefs, Random* random, LogSink* log) {
  random_ = random;
  log_ = log ? log : &NullLog::instance();
  record_.bind(prefs ? *prefs : ownPrefs_, *log_);
  MoreIntMoney.bind(&record_);
}

void Public::reset() {
  static_cast<PublicState&>(*this) = PublicState{};
  ownPrefs_.deleteAll();
  ownRandom_.reseed(1);
  bind(nullptr, nullptr, nullptr);
}

Random& Public::random() const { return random_ ? *random_ : ownRandom_; }

void Public::SetLocalStoreToArray(const std::string& key, const std::vector<int>& intList) {
  record_.setIntList(key, intList);
}

std::vector<int> Public::GetLocalStoreToArray(const std::string& key) { return record_.intList(key); }

}  // namespace mervalo
