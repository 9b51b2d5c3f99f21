/*
 * Keeps the store and the fields of Public in step. A setter for a count brings the value into its
 * key's range, puts it in Public if it has a field there, and writes it through store(); a read
 * applies the same range to what was stored. store() hides whether writes are held: while a
 * Together lives it returns a HeldWrites that lays pending values over the real store, and the
 * guard's end sends them on in one setMany. bind() must come before all of this, and
 * applyDailyAllowance() before load(), which relies on the allowance being stored already.
 */
#include "game/data/player_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/data/currency_codes.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

std::string moneyKey(std::string_view code) { return std::string(key::kMoneyPrefix) + std::string(code); }

// The whole text must be one number: "12x", " 12", "+12" and a value past 64 bits all give
// nullopt. A negative number still passes here; readServerTime() turns it away by range.
std::optional<std::int64_t> parseMillis(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// No stamp becomes "", which readServerTime() takes as none without logging damage.
std::string stampText(std::optional<std::int64_t> stamp) { return stamp ? std::to_string(*stamp) : ""; }

// Cut to 24 bytes so a long damaged value cannot fill the log; the dots show that something was
// left out.
std::string shown(std::string_view piece) {
  constexpr std::size_t kShown = 24;
  return "\"" + std::string(piece.substr(0, kShown)) + (piece.size() > kShown ? "...\"" : "\"");
}

std::string kindOf(const PrefValue& value) {
  if (std::holds_alternative<float>(value)) return "a fraction";
  if (const auto* text = std::get_if<std::string>(&value)) return "the text " + shown(*text);
  return "a number";
}

}  // namespace

// The store as PlayerRecord sees it while writes are held: the held values over the real ones.
class HeldWrites final : public PrefsStore {
 public:
  // Keeps a reference to the store, which must outlive the held writes.
  explicit HeldWrites(PrefsStore& base) : base_(base) {}

  bool hasKey(std::string_view key) const override { return held_.hasKey(key) || base_.hasKey(key); }
  std::optional<PrefValue> get(std::string_view key) const override {
    if (auto value = held_.get(key)) return value;
    return base_.get(key);
  }
  bool ready() const override { return base_.ready(); }
  int getInt(std::string_view key, int fallback = 0) const override {
    // The store that answers is chosen by whether the key is held, so an older value never shows
    // through a newer one. The float and text reads choose the same way.
    return held_.hasKey(key) ? held_.getInt(key, fallback) : base_.getInt(key, fallback);
  }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return held_.hasKey(key) ? held_.getFloat(key, fallback) : base_.getFloat(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return held_.hasKey(key) ? held_.getString(key, fallback) : base_.getString(key, fallback);
  }
  void setInt(std::string_view key, int value) override { held_.setInt(key, value); }
  void setFloat(std::string_view key, float value) override { held_.setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override { held_.setString(key, value); }
  void setMany(std::span<const PrefEntry> entries) override { held_.setMany(entries); }
  // Erasing is never held: what was held goes with it.
  void deleteAll() override {
    // Without this, release() would write the values set before the erase back into the emptied
    // store.
    held_.deleteAll();
    base_.deleteAll();
  }
  // Starts from the real store and lays the held values on top, giving what that store will
  // contain after release().
  std::map<std::string, PrefValue, std::less<>> snapshot() const override {
    auto all = base_.snapshot();
    for (auto& [key, value] : held_.snapshot()) all[key] = value;
    return all;
  }

  // Sends the last value held for each key in one setMany, which is what makes the changes of a
  // Together land as one. With nothing held, the real store is not touched.
  void release() {
    std::vector<PrefEntry> entries;
    for (auto& [key, value] : held_.snapshot()) entries.push_back({key, value});
    if (!entries.empty()) base_.setMany(entries);
  }

 private:
  PrefsStore& base_;
  MemoryPrefsStore held_;
};

PlayerRecord::PlayerRecord(Public& pub) : pub_(pub) {}
// Defined here because the unique_ptr member can only destroy a HeldWrites where that class is
// complete; the header merely declares it.
PlayerRecord::~PlayerRecord() = default;

// Gives a guard that does nothing when writes are already held, so only the outermost guard
// releases them. With no store bound there is nothing to hold either.
PlayerRecord::Together PlayerRecord::together() {
  if (held_ || !store_) return Together(nullptr);
  held_ = std::make_unique<HeldWrites>(*store_);
  return Together(this);
}

PlayerRecord::Together::~Together() {
  if (!record_) return;
  // Taken out of the record before the release, so that store() answers with the real store again
  // from here on.
  auto held = std::move(record_->held_);
  held->release();
}

// Both are kept by pointer and must outlive their use here. Writes already held stay tied to the
// store they began on, so binding belongs outside a Together.
void PlayerRecord::bind(PrefsStore& store, LogSink& log) {
  store_ = &store;
  log_ = &log;
}

// Reads and writes must come through here rather than use store_ directly, or they would miss the
// values being held.
PrefsStore& PlayerRecord::store() const { return held_ ? *held_ : *store_; }

void PlayerRecord::log(const std::string& line) const { log_->write(line); }

// Tells an absent key (nullopt) from a damaged one (a usable value and a log line), so callers can
// create the first without overwriting the second. The repaired value is only returned; the store
// keeps what it had until the next write.
std::optional<int> PlayerRecord::readInt(const IntKey& key) const {
  const std::optional<PrefValue> held = store().get(key.name);
  if (!held) return std::nullopt;
  // A count stored as text (by hand, or a form an older build might have written) is read as its number; any
  // other kind is no count, and says so rather than reading as the first value in silence.
  const std::optional<int> number = readWholeNumber(*held);
  if (!number) {
    log(std::string(key.name) + " is stored as " + kindOf(*held) + ", not as a whole number; using " +
        std::to_string(key.first));
    return key.first;
  }
  if (!std::holds_alternative<int>(*held))
    log(std::string(key.name) + " is stored as the text " + shown(std::get<std::string>(*held)) +
        "; read as " + std::to_string(*number));
  const int stored = *number;
  const bool inRange = stored >= key.min && stored <= key.max;
  // A count has a nearest valid value, so it is clamped: with a range of 0 to 10, a stored 14
  // reads as 10. A choice names one of several options, where the nearest number would mean
  // something unrelated, so it falls back to the first value.
  const int value = inRange ? stored : key.choice ? key.first : std::clamp(stored, key.min, key.max);
  if (!inRange) {
    log(std::string(key.name) + " " + std::to_string(stored) +
        (key.choice ? " is unknown" : " is out of range") + "; using " + std::to_string(value));
  }
  return value;
}

// Only returns the value to keep. Callers must use that result for both Public and the store, or
// the two would differ until the next start.
int PlayerRecord::writable(const IntKey& key, int value) const {
  if (value >= key.min && value <= key.max) return value;
  const int kept = key.choice ? key.first : std::clamp(value, key.min, key.max);
  log(std::string(key.name) + " " + std::to_string(value) + " is beyond what the record keeps; storing " +
      std::to_string(kept));
  return kept;
}

std::optional<std::int64_t> PlayerRecord::writableTime(const TextKey& stored,
                                                       std::optional<std::int64_t> time) const {
  // Having no time is a normal state and passes through unlogged; both ends of the range are
  // allowed.
  if (!time || (*time >= 0 && *time <= key::kMaxServerMillis)) return time;
  log(std::string(stored.name) + " " + std::to_string(*time) + " is no server time; storing none");
  return std::nullopt;
}

// Only an absent key is written. A damaged one yields its repaired value and stays in the store as
// it was.
int PlayerRecord::readOrCreate(const IntKey& key) {
  if (auto value = readInt(key)) return *value;
  store().setInt(key.name, key.first);
  return key.first;
}

void PlayerRecord::applyDailyAllowance(CalendarDate today) {
  PrefsStore& s = store();
  // The year stands for the whole date, because the three parts are written together below. A
  // month or day missing all the same reads as 0 and is left to the validity check.
  if (s.hasKey(key::Year.name)) {
    const CalendarDate stored{s.getInt(key::Year.name), s.getInt(key::Month.name), s.getInt(key::Day.name)};
    // A damaged date cannot be compared with; the allowance starts afresh from today.
    if (CalendarDate::valid(stored.year, stored.month, stored.day) && !(today > stored)) {
      // Same day, or a clock set back: what is left of the allowance carries on, and the stored
      // date stays as it is.
      pub_.ShowADCount = readInt(key::ShowADCount).value_or(pub_.ShowADCount);
      return;
    }
  }
  pub_.ShowADCount = key::ShowADCount.first;
  const PrefEntry entries[] = {{std::string(key::ShowADCount.name), key::ShowADCount.first},
                               {std::string(key::Year.name), today.year},
                               {std::string(key::Month.name), today.month},
                               {std::string(key::Day.name), today.day}};
  // Count and date go together: the new date without the count would leave the player with the old
  // day's remainder, and the count without the date would be refilled again at the next start.
  s.setMany(entries);
}

void PlayerRecord::load() {
  LocalStorage& record = pub_.localStorage;
  // Read first, because the length needed for the star list below follows from it.
  record.MaxLevel = readOrCreate(key::MaxLevel);

  if (store().hasKey(key::LevelStar.name)) {
    record.LevelStar = intList(key::LevelStar.name);
    for (int& stars : record.LevelStar) stars = std::clamp(stars, 0, key::kMaxStars);
  } else {
    // A first start has one entry, for the first level, with no stars yet.
    record.LevelStar.assign(1, 0);
    setIntList(key::LevelStar.name, record.LevelStar);
  }
  // Every unlocked level needs its entry; the next win stores the padded list.
  const std::size_t needed = static_cast<std::size_t>(record.MaxLevel) + 1;
  // With MaxLevel 4 five entries are needed, so "3,3" becomes 3,3,0,0,0. A longer list is left as
  // it is.
  if (record.LevelStar.size() < needed) {
    log("LevelStar has " + std::to_string(record.LevelStar.size()) + " entries for MaxLevel " +
        std::to_string(record.MaxLevel) + "; padded with 0");
    record.LevelStar.resize(needed, 0);
  }

  record.Gold = readOrCreate(key::Gold);
  record.Spirit = readOrCreate(key::Spirit);
  // Already stored by the daily allowance when it was missing.
  pub_.ShowADCount = readInt(key::ShowADCount).value_or(key::ShowADCount.first);
  // Read without creating the key: cardPicked() goes by its presence, so storing a first value
  // here would look like a choice the player made.
  pub_.DoubleWangzhuanType = readInt(key::DoubleWangzhuanType).value_or(key::DoubleWangzhuanType.first);
  // Set last, so whoever sees it true finds the fields above filled from the store.
  pub_.recordLoaded = true;
}

void PlayerRecord::setGold(int gold) {
  // Adjusted before either use, so Public and the store receive the same number.
  gold = writable(key::Gold, gold);
  pub_.localStorage.Gold = gold;
  store().setInt(key::Gold.name, gold);
}

// Leaves the energy stamp alone; a change that also moves the stamp belongs in setSpiritAndTime()
// or setEnergy().
void PlayerRecord::setSpirit(int spirit) {
  spirit = writable(key::Spirit, spirit);
  pub_.localStorage.Spirit = spirit;
  store().setInt(key::Spirit.name, spirit);
}

void PlayerRecord::setSpiritAndTime(int spirit, std::optional<std::int64_t> localTime) {
  spirit = writable(key::Spirit, spirit);
  pub_.localStorage.Spirit = spirit;
  const PrefEntry entries[] = {
      {std::string(key::Spirit.name), spirit},
      {std::string(key::LocalTime.name), stampText(writableTime(key::LocalTime, localTime))}};
  // Written as one: units stored without their new stamp would be counted again from the old one
  // after a restart.
  store().setMany(entries);
}

void PlayerRecord::setLocalTime(std::optional<std::int64_t> localTime) {
  store().setString(key::LocalTime.name, stampText(writableTime(key::LocalTime, localTime)));
}

std::optional<std::int64_t> PlayerRecord::localTime() const {
  // A damaged stamp cannot be counted from; the caller stamps the present instead.
  return readServerTime(key::LocalTime, "stamping it anew");
}

// The flags stamp and onStamp tell "leave this key alone" from "store it as none", which an empty
// optional could not do by itself. The spirit and serverTimeSeen have no flag: when empty, they
// are not written.
void PlayerRecord::setEnergy(const EnergyWrite& write) {
  // Each value kept to what the next start reads back, as every other write is.
  std::vector<PrefEntry> entries;
  if (write.spirit) {
    const int spirit = writable(key::Spirit, *write.spirit);
    pub_.localStorage.Spirit = spirit;
    entries.push_back({std::string(key::Spirit.name), spirit});
  }
  if (write.stamp)
    entries.push_back(
        {std::string(key::LocalTime.name), stampText(writableTime(key::LocalTime, write.localTime))});
  if (write.serverTimeSeen)
    entries.push_back({std::string(key::ServerTimeSeen.name),
                       stampText(writableTime(key::ServerTimeSeen, write.serverTimeSeen))});
  if (write.onStamp)
    entries.push_back({std::string(key::SpiritAtLocalTime.name),
                       write.spiritAtLocalTime ? writable(key::SpiritAtLocalTime, *write.spiritAtLocalTime)
                                               : key::SpiritAtLocalTime.first});
  if (!entries.empty()) store().setMany(entries);
}

std::optional<int> PlayerRecord::spiritAtLocalTime() const {
  const std::optional<int> count = readInt(key::SpiritAtLocalTime);
  // A negative count is the stored form of none, so it reads the same as an absent key.
  if (!count || *count < 0) return std::nullopt;
  return count;
}

std::optional<std::int64_t> PlayerRecord::serverTimeSeen() const {
  return readServerTime(key::ServerTimeSeen, "ignored");
}

// The argument then ends the log line with what the caller does about a damaged stamp. An absent
// key and "" are ordinary cases and give nullopt in silence; "12a" and "-5" are logged, the first
// as no integer, the second as out of range.
std::optional<std::int64_t> PlayerRecord::readServerTime(const TextKey& stored, std::string_view then) const {
  if (!store().hasKey(stored.name)) return std::nullopt;
  const std::string text = store().getString(stored.name);
  if (text.empty()) return std::nullopt;
  auto stamp = parseMillis(text);
  const std::string name(stored.name);
  if (!stamp) {
    log("Stored " + name + " is not a decimal integer; " + std::string(then));
  } else if (*stamp < 0 || *stamp > key::kMaxServerMillis) {
    log("Stored " + name + " " + text + " is no server time; " + std::string(then));
    stamp.reset();
  }
  return stamp;
}

void PlayerRecord::setWin(int maxLevel, std::vector<int> stars) {
  LocalStorage& record = pub_.localStorage;
  maxLevel = writable(key::MaxLevel, maxLevel);
  for (int& s : stars) s = std::clamp(s, 0, key::kMaxStars);
  record.MaxLevel = maxLevel;
  // The list has to be in the record before the entries are built, since they are joined from the
  // record's copy and not from the emptied argument.
  record.LevelStar = std::move(stars);
  const PrefEntry entries[] = {{std::string(key::MaxLevel.name), maxLevel},
                               {std::string(key::LevelStar.name), joinIntList(record.LevelStar)}};
  // MaxLevel stored alone would, after a restart, have load() pad the missing entry with 0 and
  // lose the stars just won.
  store().setMany(entries);
}

// Changes the count but not the stored date, so the next refill still comes on a later day.
void PlayerRecord::setShowADCount(int count) {
  count = writable(key::ShowADCount, count);
  pub_.ShowADCount = count;
  store().setInt(key::ShowADCount.name, count);
}

// Only reports the stored choice; Public.Language is left as it is.
std::optional<std::string> PlayerRecord::language() const {
  if (!store().hasKey(key::Language.name)) return std::nullopt;
  return store().getString(key::Language.name);
}

void PlayerRecord::setLanguage(const std::string& country) {
  pub_.Language = country;
  store().setString(key::Language.name, country);
}

bool PlayerRecord::loadSound() {
  if (store().hasKey(key::isSound.name)) {
    // Exactly "True" means on; any other text, even "true", reads as off. setSound() must keep to
    // this spelling.
    pub_.isSound = store().getString(key::isSound.name) == "True";
  } else {
    pub_.isSound = true;
    store().setString(key::isSound.name, "True");
  }
  return pub_.isSound;
}

void PlayerRecord::setSound(bool on) {
  pub_.isSound = on;
  store().setString(key::isSound.name, on ? "True" : "False");
}

// An absent flag is not created here, so the store gains one only through setConsent().
int PlayerRecord::loadConsent() {
  pub_.loadingPolicyShow = readInt(key::loadingPolicyShow).value_or(key::loadingPolicyShow.first);
  return pub_.loadingPolicyShow;
}

void PlayerRecord::setConsent() {
  pub_.loadingPolicyShow = 1;
  store().setInt(key::loadingPolicyShow.name, 1);
}

// Gives nullopt rather than 0 for an unknown currency, an absent key or an unusable value, so the
// caller can tell having no balance from an empty one.
std::optional<float> PlayerRecord::balance(std::string_view code) const {
  if (currencyIndex(code) < 0) return std::nullopt;
  const std::string name = moneyKey(code);
  if (!store().hasKey(name)) return std::nullopt;
  // A key of another kind reads as the NaN fallback; neither it nor a stored NaN or infinity is a sum.
  const float value = store().getFloat(name, std::numeric_limits<float>::quiet_NaN());
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Writes the store alone; no field of Public changes here. An unknown currency is passed over
// without a log line.
void PlayerRecord::setBalance(std::string_view code, float value) {
  if (currencyIndex(code) < 0) return;
  // The read takes only a finite sum; anything else would be stored to be dropped at the next start.
  if (!std::isfinite(value)) {
    log("Money" + std::string(code) + " is no sum; not stored");
    return;
  }
  store().setFloat(moneyKey(code), value);
}

void PlayerRecord::setBalancesAndGold(const std::vector<std::pair<std::string, float>>& balances, int gold) {
  gold = writable(key::Gold, gold);
  std::vector<PrefEntry> entries;
  // An unknown currency or a value that is not finite is left out by itself; the other balances
  // and the gold are still stored.
  for (const auto& [code, value] : balances)
    if (currencyIndex(code) >= 0 && std::isfinite(value)) entries.push_back({moneyKey(code), value});
  entries.push_back({std::string(key::Gold.name), gold});
  pub_.localStorage.Gold = gold;
  store().setMany(entries);
}

// Storing the card is also what makes cardPicked() true. The panel has no field set in Public and
// is read back through chooseType().
void PlayerRecord::setCardChoice(int card, int chooseType) {
  card = writable(key::DoubleWangzhuanType, card);
  chooseType = writable(key::ChooseType, chooseType);
  pub_.DoubleWangzhuanType = card;
  const PrefEntry entries[] = {{std::string(key::DoubleWangzhuanType.name), card},
                               {std::string(key::ChooseType.name), chooseType}};
  store().setMany(entries);
}

bool PlayerRecord::cardPicked() const { return store().hasKey(key::DoubleWangzhuanType.name); }

std::optional<int> PlayerRecord::chooseType() const { return readInt(key::ChooseType); }

// Within a Together this also drops the writes held so far. Public keeps its values in memory, as
// only the store is emptied.
void PlayerRecord::eraseAll() { store().deleteAll(); }

// Commas stand only between entries, so an empty list gives "", which parseIntList() turns back
// into an empty list.
std::string PlayerRecord::joinIntList(const std::vector<int>& intList) {
  std::string text;
  for (std::size_t i = 0; i < intList.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(intList[i]);
  }
  return text;
}

// Cuts one piece at a time off the front: "3,x,,2" gives 3,0,2, with x read as 0 and the empty
// piece dropped. Values are not held to a range here; load() clamps the stars itself.
std::vector<int> PlayerRecord::parseIntList(std::string_view key, std::string_view text) const {
  std::vector<int> list;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    // With no comma left the search gives npos, and the piece is all the remaining text.
    const std::string_view piece = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (piece.empty()) continue;
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // A number too large for an int fails here as well, as does one followed by other characters,
    // like "3a".
    if (ec != std::errc{} || end != piece.data() + piece.size()) {
      // Read as 0 in its place: the entries after it keep belonging to their levels.
      log("Read " + shown(piece) + " in " + std::string(key) + " as 0: not an integer");
      value = 0;
    }
    list.push_back(value);
  }
  return list;
}

void PlayerRecord::setIntList(std::string_view key, const std::vector<int>& intList) {
  store().setString(key, joinIntList(intList));
}

// An absent key reads as "" and so gives an empty list.
std::vector<int> PlayerRecord::intList(std::string_view key) const {
  return parseIntList(key, store().getString(key, ""));
}

}  // namespace mervalo
