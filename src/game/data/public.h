// The game's per-run state: the player record, the loaded layouts and currency table, and flags. One run
// has one, made by the game's root and handed by reference to what needs it; its services are bound by
// the root. Nothing here reaches a platform directly. What is kept between runs is read and written only
// through record().
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "game/data/cash_balances.h"
#include "game/data/level_info.h"
#include "game/data/local_storage.h"
#include "game/data/more_country_money.h"
#include "game/data/player_record.h"
#include "game/data/stored_keys.h"
#include "game/data/text_table.h"

namespace mervalo {

class LogSink;

// Everything of Public that a new run starts afresh, in one struct so no field can be carried over.
struct PublicState {
  LocalStorage localStorage;
  std::vector<LevelInfoRoot> LevelInfo;
  std::vector<MoreCountryMoney> MoneyInfo;
  TextTable TextInfo;  // the labels of every screen, by entry name and country key
  bool isFirstGame = true;
  bool isWangzhuan = false;
  bool attributionAnswered = false;
  // The stored record has been read into `localStorage` (start-up step 0); before that it holds first values.
  bool recordLoaded = false;
  int DoubleWangzhuanType = key::DoubleWangzhuanType.first;
  std::string Language = "America";
  CashBalances cashBalances;
  bool isSound = true;
  int ShowADCount = key::ShowADCount.first;
  std::array<int, 10> GuideFingerPos = {0, 1, 0, 1, 0, 1, 2, 1, 0, 2};
  std::array<int, 16> event_LevelPoi = {1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 100, 150, 200, 250, 300};
  // The loading screen's consent checkbox, and whether consent is stored. Per run, like the rest.
  bool loadingPolicyAgree = true;
  int loadingPolicyShow = key::loadingPolicyShow.first;
  // The privacy-policy and terms addresses: build settings the app may override, set by the root.
  std::string privacyUrl;
  std::string termsUrl;
};

class Public : public PublicState {
 public:
  Public();
  Public(const Public&) = delete;
  Public& operator=(const Public&) = delete;

  // Start-up wiring. A null service means Public's own: an in-memory store, a source seeded with 1, no log.
  void bind(PrefsStore* prefs, Random* random, LogSink* log);
  PlayerRecord& record() { return record_; }
  const PlayerRecord& record() const { return record_; }
  Random& random() const;
  LogSink& log() const { return *log_; }

  void storeIntList(const std::string& key, const std::vector<int>& intList);
  std::vector<int> storedIntList(const std::string& key);

 private:
  Random* random_ = nullptr;
  LogSink* log_ = nullptr;
  PlayerRecord record_{*this};
  MemoryPrefsStore ownPrefs_;
  mutable Random ownRandom_;
};

}  // namespace mervalo
