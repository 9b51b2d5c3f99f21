// Stored values as the store-reading targets take them, one a line:
//   KEY<TAB>KIND<TAB>VALUE   KIND i (int), f (float) or s (text); KEY "#N" is the game's N-th key
//   today YYYY-MM-DD         the device date of the start (the first line only)
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/prefs_store.h"
#include "fuzz_lines.h"
#include "game/data/calendar_date.h"
#include "game/data/currency_codes.h"
#include "game/data/stored_keys.h"

namespace mervalo::fuzz {

inline const std::vector<std::string>& gameKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const IntKey* k :
         {&key::MaxLevel, &key::Gold, &key::Spirit, &key::ShowADCount, &key::Year, &key::Month, &key::Day,
          &key::DoubleWangzhuanType, &key::ChooseType, &key::loadingPolicyShow})
      out.emplace_back(k->name);
    for (const TextKey* k : {&key::LevelStar, &key::LocalTime, &key::Language, &key::isSound})
      out.emplace_back(k->name);
    for (auto code : kCurrencyCodes) out.push_back(std::string(key::kMoneyPrefix) + std::string(code));
    // Later keys go last, so a "#N" of the corpus below the earlier count names the key it named.
    out.emplace_back(key::ServerTimeSeen.name);
    out.emplace_back(key::SpiritAtLocalTime.name);
    return out;
  }();
  return keys;
}

// Writes the values of `text` into `store`; returns the date of the start (the given default when none).
inline CalendarDate writeStoredValues(std::string_view text, PrefsStore& store, CalendarDate today) {
  const auto input = lines(text);
  const auto& keys = gameKeys();
  for (std::size_t i = 0; i < input.size() && i < 256; ++i) {
    if (i == 0 && input[i].starts_with("today ")) {
      if (auto date = CalendarDate::parse(input[i].substr(6))) today = *date;
      continue;
    }
    const auto fields = splitOn(input[i], '\t');
    if (fields.size() < 3) continue;
    std::string name(fields[0]);
    if (name.starts_with("#")) name = keys[numberOr<std::size_t>(name.substr(1), 0) % keys.size()];
    // The value is everything after the second tab: a text may hold tabs of its own.
    const std::string_view value = input[i].substr(fields[0].size() + fields[1].size() + 2);
    if (fields[1] == "i") {
      store.setInt(name, numberOr(value, 0));
    } else if (fields[1] == "f") {
      // Four bytes are the float's own: every float, NaN and infinities included, can reach the store.
      float f = 0;
      if (value.size() == sizeof f) {
        std::memcpy(&f, value.data(), sizeof f);
      } else {
        f = std::strtof(std::string(value).c_str(), nullptr);
      }
      store.setFloat(name, f);
    } else {
      store.setString(name, value);
    }
  }
  return today;
}

}  // namespace mervalo::fuzz
