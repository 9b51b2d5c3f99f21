// The player's record on the preference store: the one way the game reads and writes what it keeps
// between runs. Every change goes to the store at once and lands in Public at the same moment; values that
// change together go to the store in one transaction, so a run killed half-way keeps all or none of them.
// Values read back are checked against their key's range (stored_keys.h), so a damaged or hand-edited
// save can never overflow a later sum or index past a list.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/calendar_date.h"
#include "game/data/stored_keys.h"

namespace mervalo {

class HeldWrites;
class LogSink;
class PrefsStore;
class Public;

class PlayerRecord {
 public:
  explicit PlayerRecord(Public& pub);
  ~PlayerRecord();
  PlayerRecord(const PlayerRecord&) = delete;
  PlayerRecord& operator=(const PlayerRecord&) = delete;

  void bind(PrefsStore& store, LogSink& log);

  // While one lives, writes wait (reads see them) and reach the store in one transaction when it ends:
  // for one moment of play whose changes are made in several places, like a win, whose cash reward the
  // dialog pays and whose new record the board stores. Inside another one it adds nothing.
  class Together {
   public:
    ~Together();
    Together(const Together&) = delete;
    Together& operator=(const Together&) = delete;

   private:
    friend class PlayerRecord;
    explicit Together(PlayerRecord* record) : record_(record) {}
    PlayerRecord* record_;  // null when an outer one holds the writes
  };
  [[nodiscard]] Together together();

  // Start-up. The allowance resets on the first start of a day later than the stored one; a clock set back
  // keeps it, so moving the date back and forth cannot buy extra videos.
  void applyDailyAllowance(CalendarDate today);
  // Reads MaxLevel, LevelStar, Gold, Spirit, ShowADCount and DoubleWangzhuanType into Public, creating
  // the missing keys with their first values. MaxLevel + 1 star entries at least, so every unlocked level
  // has one.
  void load();

  void setGold(int gold);
  void setSpirit(int spirit);
  // Energy and its stamp together: the units gained and the stamp they were counted to, or a countdown
  // starting from full. No stamp (nullopt) is stored as "": the next server time starts the count.
  void setSpiritAndTime(int spirit, std::optional<std::int64_t> localTime);
  void setLocalTime(std::optional<std::int64_t> localTime);
  // The stored energy stamp; nullopt when there is none, or it is damaged or out of 0..kMaxServerMillis
  // (logged).
  std::optional<std::int64_t> localTime() const;
  // What the energy clock changed, in one transaction: each value that is given.
  struct EnergyWrite {
    std::optional<int> spirit;
    bool stamp = false;  // "LocalTime" is written: localTime, "" for none
    std::optional<std::int64_t> localTime;
    std::optional<std::int64_t> serverTimeSeen;
    bool onStamp = false;  // "SpiritAtLocalTime" is written: spiritAtLocalTime, -1 for none
    std::optional<int> spiritAtLocalTime;
  };
  void setEnergy(const EnergyWrite& write);
  // The latest server time the energy clock accepted; nullopt as localTime() reads it.
  std::optional<std::int64_t> serverTimeSeen() const;
  // The count the stamp's hours are counted on after spends made before a server time; nullopt for none.
  std::optional<int> spiritAtLocalTime() const;
  // A level won: the highest level and its stars, together.
  void setWin(int maxLevel, std::vector<int> stars);
  void setShowADCount(int count);

  // The stored country key, if the player ever chose one.
  std::optional<std::string> language() const;
  void setLanguage(const std::string& country);
  // Reads the sound switch into Public ("True" stored on the first start) and says whether sound is on.
  bool loadSound();
  void setSound(bool on);
  // Reads the consent flag into Public.loadingPolicyShow.
  int loadConsent();
  void setConsent();

  // The stored cash balance in a currency, when the store has one.
  std::optional<float> balance(std::string_view code) const;
  void setBalance(std::string_view code, float value);
  // A cash reward: every balance and the gold, together.
  void setBalancesAndGold(const std::vector<std::pair<std::string, float>>& balances, int gold);

  // A payout card picked: the card and the popup's panel with it, together.
  void setCardChoice(int card, int chooseType);
  // Whether a card was ever picked ("DoubleWangzhuanType" is stored).
  bool cardPicked() const;
  // The popup's stored panel; nullopt when it was never stored.
  std::optional<int> chooseType() const;

  // Erases every key at once (the top bar's clean button).
  void eraseAll();

  // "3,3,0". Reading keeps every entry at its place: a piece that is not an integer reads as 0 (logged);
  // empty pieces are dropped.
  static std::string joinIntList(const std::vector<int>& intList);
  std::vector<int> parseIntList(std::string_view key, std::string_view text) const;
  void setIntList(std::string_view key, const std::vector<int>& intList);
  std::vector<int> intList(std::string_view key) const;

 private:
  // The stored value clamped to the key's range (logged when it was outside), or nullopt when absent.
  std::optional<int> readInt(const IntKey& key) const;
  // What a write may store of `value`: the same rule as a read, so nothing is stored that the next start
  // would refuse (a gold past the top plus a reward was clamped back at the next start, the reward lost).
  int writable(const IntKey& key, int value) const;
  // The same for a server time: one outside what a read accepts is stored as none.
  std::optional<std::int64_t> writableTime(const TextKey& stored, std::optional<std::int64_t> time) const;
  // The stored value, or the key's first value written now.
  int readOrCreate(const IntKey& key);
  // A stored server time (decimal ms); nullopt when absent, "" or not a server time (logged).
  std::optional<std::int64_t> readServerTime(const TextKey& stored, std::string_view then) const;
  PrefsStore& store() const;
  void log(const std::string& line) const;

  Public& pub_;
  PrefsStore* store_ = nullptr;
  std::unique_ptr<HeldWrites> held_;
  LogSink* log_ = nullptr;
};

}  // namespace mervalo
