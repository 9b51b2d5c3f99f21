// The record as the page's store hands it over: each kind reads back exactly as it was set.
#include "web/stored_record_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mervalo {
namespace {

// Parses JSON arrays of [key, kind, value] entries with storedRecordFromJson and checks the typed
// record and the list of skipped entries. A bad entry costs only itself, while text that is not
// such an array gives no result at all.
TEST(StoredRecordJson, EachKindReadsBackAsItWasSet) {
  // As store.js writes them: floats as the doubles IndexedDB kept.
  const auto stored = storedRecordFromJson(
      R"([["Gold","i",2147483647],["Spirit","i",-3],["MoneyUSD","f",0.10000000149011612],)"
      R"(["MoneyJPY","f",16777217],["Language","s","SaudiArabia"],["Name","s","\u0639\u0631\u0628\u064a"],)"
      R"(["Odd","f","NaN"],["Far","f","-Infinity"]])");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->skipped.empty());
  const PrefsRecord& r = stored->record;
  EXPECT_EQ(std::get<int>(r.at("Gold")), 2147483647);
  EXPECT_EQ(std::get<int>(r.at("Spirit")), -3);
  EXPECT_EQ(std::get<float>(r.at("MoneyUSD")), 0.1f);
  // 16777217 is 2^24 + 1, which a float cannot hold, so it rounds to 16777216.
  EXPECT_EQ(std::get<float>(r.at("MoneyJPY")), 16777216.0f);
  EXPECT_EQ(std::get<std::string>(r.at("Language")), "SaudiArabia");
  EXPECT_EQ(std::get<std::string>(r.at("Name")), "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A");
  // NaN equals nothing, itself included, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(std::get<float>(r.at("Odd"))));
  EXPECT_EQ(std::get<float>(r.at("Far")), -std::numeric_limits<float>::infinity());
}

TEST(StoredRecordJson, EntriesOfNoKnownKindAreLeftOutAndSaid) {
  const auto stored = storedRecordFromJson(
      R"([["Gold","i",1.5],["Spirit","i",4294967296],["Language","s",3],["X","q",1],"junk",["Day","i",2]])");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->record.size(), 1u);
  EXPECT_EQ(std::get<int>(stored->record.at("Day")), 2);
  // A fraction and 2^32 as ints, a number as a string, an unknown kind and a bare string make the
  // five.
  EXPECT_EQ(stored->skipped.size(), 5u);
  EXPECT_FALSE(storedRecordFromJson("{not json"));
  EXPECT_FALSE(storedRecordFromJson(R"({"Gold":1})"));
}

}  // namespace
}  // namespace mervalo
