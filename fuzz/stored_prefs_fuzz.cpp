// Values read back from the preference store, as a damaged or hand-edited save may hold them: any key of
// the game with any text under any kind (the lines of stored_values.h), then what the game reads at start
// and a few seconds and an hour of the energy clock on that record.
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "fresh_public.h"
#include "fuzz_target.h"
#include "game/data/calendar_date.h"
#include "game/data/currency_codes.h"
#include "game/data/public.h"
#include "game/data/stored_keys.h"
#include "game/economy/http_server.h"
#include "game/economy/spirit_manager.h"
#include "game/economy/sub_float_to_string.h"
#include "stored_values.h"

using namespace mervalo;

namespace {

void checkRange(int value, const IntKey& k) { MERVALO_FUZZ_CHECK(value >= k.min && value <= k.max); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryPrefsStore prefs;
  const CalendarDate today = fuzz::writeStoredValues(fuzz::asText(data, size), prefs, {2026, 12, 23});

  MemoryLog log;
  const fuzz::FreshPublic fresh(prefs, log);
  Public& pub = fresh.get();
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
  if (auto seen = record.serverTimeSeen()) MERVALO_FUZZ_CHECK(*seen >= 0 && *seen <= key::kMaxServerMillis);
  if (auto onStamp = record.spiritAtLocalTime()) checkRange(*onStamp, key::SpiritAtLocalTime);
  for (auto code : kCurrencyCodes) {
    record.balance(code);
    MERVALO_FUZZ_CHECK(!subFloatToString(pub.cashBalances.get(code), 0, 7).empty());
  }
  // The energy clock starts from this record and runs a few seconds and an hour.
  {
    Scene scene;
    auto& time = scene.root().addComponent<TimeClient>(nullptr, "", log);
    auto& spirits = scene.root().addComponent<SpiritManager>(pub, log, time);
    for (int f = 0; f < 5; ++f) scene.update(1.0f / 60);
    scene.update(3600);
    checkRange(spirits.clock().count(), key::Spirit);
    MERVALO_FUZZ_CHECK(spirits.clock().shownSeconds() <= EnergyClock::kUnitSeconds);
  }
  return 0;
}
