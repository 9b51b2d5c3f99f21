// A currency table that cannot pay every level, or one far past what the levels use, stops start-up with
// the reason, as a damaged layout does: cash mode must never quietly pay nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/data/currency_codes.h"
#include "game/data/money_table_check.h"
#include "game_scene_fixture.h"

namespace mervalo {
namespace {

std::string moneyTable(int rows) {
  std::string money = "[";
  for (int r = 0; r < rows; ++r) {
    money += (r ? ",{" : "{") + std::string("\"id\":") + std::to_string(r + 1);
    for (auto code : kCurrencyCodes) money += ",\"" + std::string(code) + "\":1";
    money += "}";
  }
  return money + "]";
}

class MoneyTableStartup : public testing::GameSceneTest {};

TEST_F(MoneyTableStartup, ATableThatCannotPayEveryLevelOrIsFarTooLongStopsStartUp) {
  struct Case {
    const char* name;
    std::string table;
    const char* reason;  // empty: start-up goes on
  };
  const Case cases[] = {
      {"Empty", "[]", "0 rows; every level that pays needs its row (299)"},
      {"OneShort", moneyTable(298), "298 rows; every level that pays needs its row (299)"},
      {"EveryPayingLevel", moneyTable(299), ""},
      {"Shipped", moneyTable(300), ""},
      {"FarTooLong", moneyTable(601), "601 rows, far more than the 300 levels can use"},
      {"FarTooLarge", "[" + std::string(kLargestMoneyFileBytes, ' ') + "]",
       "far larger than a currency table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resources.files["JSON/money"] = c.table;
    restart();
    if (*c.reason == '\0') {
      EXPECT_FALSE(main->startupError());
      continue;
    }
    ASSERT_TRUE(main->startupError());
    EXPECT_NE(main->startupError()->find("JSON/money"), std::string::npos) << *main->startupError();
    EXPECT_NE(main->startupError()->find(c.reason), std::string::npos) << *main->startupError();
    EXPECT_NE(live().find("Canvas/StartupError"), nullptr);
  }
}

}  // namespace
}  // namespace mervalo
