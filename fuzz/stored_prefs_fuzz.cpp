// Values read back from the preference store, as a damaged or hand-edited save may hold them: any key of
// the game with any text under any kind, then what the game reads at start and a few seconds of the energy
// clock on that record. One value a line:
//   KEY<TAB>KIND<TAB>VALUE   KIND i (int), f (float) or s (text); KEY "#N" is the game's N-th key
//   today YYYY-MM-DD         the device date of the start (the first line only)
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "fuzz_lines.h"
#include "fuzz_target.h"
#include "game/data/calendar_date.h"
#include "game/data/currency_codes.h"
#include "game/data/public.h"
#include "game/data/stored_keys.h"
#include "game/economy/spirit_manager.h"

using namespace mervalo;

namespace {

std::vector<std::string> gameKeys() {
  std::vector<std::string> keys;
  for (const IntKey* k :
       {&key::MaxLevel, &key::Gold, &key::Spirit, &key::ShowADCount, &key::Year, &key::Month, &key::Day,
        &key::DoubleWangzhuanType, &key::ChooseType, &key::loadingPolicyShow})
    keys.emplace_back(k->name);
  for (const TextKey* k : {&key::LevelStar, &key::LocalTime, &key::Language, &key::isSound})
    keys.emplace_back(k->name);
  for (auto code : kCurrencyCodes) keys.push_back(std::string(key::kMoneyPrefix) + std::string(code));
  return keys;
}

void checkRange(int value, const IntKey& k) { MERVALO_FUZZ_CHECK(value >= k.min && value <= k.max); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> keys = gameKeys();
  const auto input = fuzz::lines(fuzz::asText(data, size));
  MemoryPrefsStore prefs;
  CalendarDate today{2026, 12, 23};
  for (std::size_t i = 0; i < input.size() && i < 256; ++i) {
    if (i == 0 && input[i].starts_with("today ")) {
      if (auto date = CalendarDate::parse(input[i].substr(6))) today = *date;
      continue;
    }
    const auto fields = fuzz::splitOn(input[i], '\t');
    if (fields.size() < 3) continue;
    std::string name(fields[0]);
    if (name.starts_with("#")) name = keys[fuzz::numberOr<std::size_t>(name.substr(1), 0) % keys.size()];
    // The value is everything after the second tab: a text may hold tabs of its own.
    const std::string_view value = input[i].substr(fields[0].size() + fields[1].size() + 2);
    if (fields[1] == "i") {
      prefs.setInt(name, fuzz::numberOr(value, 0));
    } else if (fields[1] == "f") {
      // Bytes as written, not parsed: every float, NaN and infinities included, can reach the store.
      float f = 0;
      if (value.size() == sizeof f) {
        std::memcpy(&f, value.data(), sizeof f);
      } else {
        f = std::strtof(std::string(value).c_str(), nullptr);
      }
      prefs.setFloat(name, f);
    } else {
      prefs.setString(name, value);
    }
  }

  MemoryLog log;
  Public& pub = Public::Instance();
  pub.reset();
  pub.bind(&prefs, nullptr, &log);
  PlayerRecord& record = pub.record();
  // The start-up reads, in the order the game makes them.
  record.applyDailyAllowance(today);
  record.load();
  record.loadSound();
  record.loadConsent();
  if (auto language = record.language()) pub.Language = *language;
  const LocalStorage& stored = pub.localStorage;
  checkRange(stored.MaxLevel, key::MaxLevel);
  checkRange(stored.Gold, key::Gold);
  checkRange(stored.Spirit, key::Spirit);
  checkRange(pub.ShowADCount, key::ShowADCount);
  checkRange(pub.DoubleWangzhuanType, key::DoubleWangzhuanType);
  checkRange(pub.loadingPolicyShow, key::loadingPolicyShow);
  MERVALO_FUZZ_CHECK(static_cast<int>(stored.LevelStar.size()) >= stored.MaxLevel + 1);
  for (int stars : stored.LevelStar) MERVALO_FUZZ_CHECK(stars >= 0 && stars <= key::kMaxStars);
  if (auto choose = record.chooseType()) checkRange(*choose, key::ChooseType);
  record.cardPicked();
  if (auto stamp = record.localTime()) MERVALO_FUZZ_CHECK(*stamp >= 0 && *stamp <= key::kMaxServerMillis);
  for (auto code : kCurrencyCodes) {
    record.balance(code);
    MERVALO_FUZZ_CHECK(!Public::SubFloatToString(pub.MoreIntMoney.get(code), 0, 7).empty());
  }
  // The energy clock starts from this record and runs a few seconds and an hour.
  {
    Scene scene;
    auto& spirits = scene.root().addComponent<SpiritManager>(log);
    for (int f = 0; f < 5; ++f) scene.update(1.0f / 60);
    scene.update(3600);
    checkRange(spirits.clock().count(), key::Spirit);
    MERVALO_FUZZ_CHECK(spirits.clock().shownSeconds() <= EnergyClock::kUnitSeconds);
  }
  pub.reset();
  return 0;
}
