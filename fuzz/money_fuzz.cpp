// The currency table as the game loads it, then what a win does with a row: adds it to every balance,
// stores them and shows the amounts.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "engine/services/resource_source.h"
#include "fresh_public.h"
#include "fuzz_target.h"
#include "game/data/currency_codes.h"
#include "game/data/json_passes.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/economy/sub_float_to_string.h"

using namespace mervalo;

namespace {

// The loader's quick pass either gives up or reads what the careful pass reads (bit for bit), which then
// finds no fault.
void checkQuickPass(std::string_view text) {
  static simdjson::ondemand::parser parser;
  std::string bytes(text);
  json_passes::padForParsing(bytes);
  std::vector<MoreCountryMoney> quick;
  if (!json_passes::quickMoney(parser, bytes, quick)) return;
  std::vector<MoreCountryMoney> careful;
  MERVALO_FUZZ_CHECK(!json_passes::carefulMoney(parser, bytes, careful));
  MERVALO_FUZZ_CHECK(quick.size() == careful.size());
  for (std::size_t r = 0; r < quick.size(); ++r) {
    MERVALO_FUZZ_CHECK(quick[r].id == careful[r].id);
    MERVALO_FUZZ_CHECK(std::memcmp(quick[r].amounts.data(), careful[r].amounts.data(),
                                   sizeof(float) * quick[r].amounts.size()) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkQuickPass(fuzz::asText(data, size));
  MemoryResources resources;
  resources.files["JSON/money"] = std::string(fuzz::asText(data, size));
  MemoryLog log;
  ReadJSON reader;
  reader.bind(&resources, log);
  std::vector<MoreCountryMoney> rows;
  const auto error = reader.readMoney("JSON/money", rows);
  reader.unbind();
  if (error) {
    MERVALO_FUZZ_CHECK(!error->reason.empty());
    MERVALO_FUZZ_CHECK(rows.empty());
    return 0;
  }

  MemoryPrefsStore prefs;
  const fuzz::FreshPublic fresh(prefs, log);
  Public& pub = fresh.get();
  pub.record().load();
  // Only a few rows: each is paid the same way, and the balances carry from one to the next.
  for (std::size_t r = 0; r < rows.size() && r < 8; ++r) {
    std::vector<std::pair<std::string, float>> balances;
    for (int i = 0; i < kCurrencyCount; ++i) {
      const std::string_view code = kCurrencyCodes[static_cast<std::size_t>(i)];
      const float amount = rows[r].amounts[static_cast<std::size_t>(i)];
      MERVALO_FUZZ_CHECK(!subFloatToString(amount, 0, 7).empty());
      balances.emplace_back(code, pub.cashBalances.get(code) + amount);
    }
    pub.record().setBalancesAndGold(balances, pub.localStorage.Gold);
    for (const auto& [code, value] : balances) {
      const float shown = pub.cashBalances.get(code);
      MERVALO_FUZZ_CHECK(!subFloatToString(shown, 0, 7).empty());
      (void)value;
    }
  }
  return 0;
}
