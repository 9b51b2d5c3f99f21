#include "game/data/public.h"

#include <charconv>

#include "engine/services/log_sink.h"

// The two document addresses are build settings; these stand in until the build gives real ones.
#ifndef MERVALO_PRIVACY_URL
#define MERVALO_PRIVACY_URL "https://mervalo.example/privacy"
#endif
#ifndef MERVALO_TERMS_URL
#define MERVALO_TERMS_URL "https://mervalo.example/terms"
#endif

namespace mervalo {

std::string Public::privateStr = MERVALO_PRIVACY_URL;
std::string Public::teamStr = MERVALO_TERMS_URL;

Public& Public::Instance() {
  static Public instance;
  return instance;
}

Public::Public() { MoreIntMoney.bind(&ownPrefs_); }

void Public::bind(PrefsStore* prefs, Random* random, LogSink* log) {
  prefs_ = prefs;
  random_ = random;
  log_ = log;
  MoreIntMoney.bind(&this->prefs());
}

void Public::reset() {
  // Field by field from a fresh object, so the first values are written down only once (in the header).
  const Public fresh;
  localStorage = fresh.localStorage;
  LevelInfo = fresh.LevelInfo;
  MoneyInfo = fresh.MoneyInfo;
  isFirstGame = fresh.isFirstGame;
  isWangzhuan = fresh.isWangzhuan;
  isAFSuccess = fresh.isAFSuccess;
  recordLoaded = fresh.recordLoaded;
  DoubleWangzhuanType = fresh.DoubleWangzhuanType;
  Language = fresh.Language;
  MoreIntMoney = cMoreIntMoney{};
  isSound = fresh.isSound;
  ShowADCount = fresh.ShowADCount;
  GuideFingerPos = fresh.GuideFingerPos;
  event_LevelPoi = fresh.event_LevelPoi;
  loadingPolicyAgree = true;
  loadingPolicyShow = 0;
  ownPrefs_.deleteAll();
  ownRandom_.reseed(1);
  bind(nullptr, nullptr, nullptr);
}

PrefsStore& Public::prefs() const { return prefs_ ? *prefs_ : ownPrefs_; }

Random& Public::random() const { return random_ ? *random_ : ownRandom_; }

void Public::log(const std::string& line) const {
  if (log_) log_->write(line);
}

std::string Public::joinIntList(const std::vector<int>& intList) {
  std::string text;
  for (std::size_t i = 0; i < intList.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(intList[i]);
  }
  return text;
}

std::vector<int> Public::parseIntList(std::string_view key, std::string_view text) const {
  std::vector<int> list;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (piece.empty()) continue;
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc{} || end != piece.data() + piece.size()) {
      constexpr std::size_t kShown = 24;
      log("Skipped \"" + std::string(piece.substr(0, kShown)) + (piece.size() > kShown ? "...\"" : "\"") +
          " in " + std::string(key) + ": not an integer");
      continue;
    }
    list.push_back(value);
  }
  return list;
}

void Public::SetLocalStoreToArray(const std::string& key, const std::vector<int>& intList) {
  prefs().setString(key, joinIntList(intList));
}

std::vector<int> Public::GetLocalStoreToArray(const std::string& key) {
  return parseIntList(key, prefs().getString(key, ""));
}

}  // namespace mervalo
