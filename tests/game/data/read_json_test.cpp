/*
 * Drives the reader that turns JSON level layouts and the money table into entries of the shared
 * state, with the files held in a map in memory. Each load returns nothing on success, or an error
 * naming the file, the member path and the reason. A good layout adds one entry to LevelInfo and a
 * good table adds its rows to MoneyInfo, while a bad file must add nothing at all. Table-driven
 * cases reuse one reader and one state, so they clear the lists between loads.
 */
#include "game/data/read_json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "game/data/public.h"
#include "game/services/memory_resources.h"

namespace mervalo {
namespace {

// One object layer around the given objects, "ColorType" after "layers" as the shipped files have it.
std::string layoutWith(const std::string& objects, const std::string& colorType = "3") {
  return R"({"height":20,"layers":[{"draworder":"topdown","id":1,"name":"tiles","objects":[)" + objects +
         R"(],"type":"objectgroup"}],"type":"map","ColorType":)" + colorType + "}";
}

// The arguments are pasted in as raw JSON text, not as values. That lets a case pass a quoted
// string, null or an overlong number where a plain number belongs.
std::string slot(const std::string& x, const std::string& y, const std::string& value,
                 const std::string& width = "120", const std::string& height = "130") {
  return R"({"width":)" + width + R"(,"height":)" + height + R"(,"x":)" + x + R"(,"y":)" + y +
         R"(,"properties":[{"name":"zOrder","type":"int","value":)" + value + "}]}";
}

// The reader works on the fixture's own resources, log and state, so a test changes the input and
// looks at the result directly. GoogleTest builds a new fixture for each test, so no level or
// error carries over from one to the next.
class ReadJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { reader.bind(&resources, log, pub); }

  MemoryResources resources;
  MemoryLog log;
  Public pub;
  ReadJSON reader;
};

struct SlotCase {
  const char* name;
  std::string object;
  // Filled in the order width, height, x, y, zOrder, color.
  LevelInfoDataItem expected;
};

TEST_F(ReadJsonTest, LayoutSlot_ReadsEachMemberByItsRule) {
  // Positions round down, not towards zero: -7.25 gives -8 and -0.5 gives -1. The value
  // 123.99999999999999999999 is closer to 124 than a double can tell apart, so taking the floor of
  // a parsed double would give 124 instead of the expected 123.
  const SlotCase cases[] = {
      {"fractionRoundsDown", slot("123.9", "456.5", "0"), {120, 130, 123, 456, 0, 0}},
      {"negativeFractionRoundsTowardsMinusInfinity", slot("-0.5", "-7.25", "1"), {120, 130, -1, -8, 1, 0}},
      {"negativeWholeStays", slot("-3", "-3.0", "1"), {120, 130, -3, -3, 1, 0}},
      {"manyDigitsAfterThePointStillRoundDown",
       slot("123.99999999999999999999", "0", "0"),
       {120, 130, 123, 0, 0, 0}},
      {"exponentForm", slot("1.5e2", "2E1", "0"), {120, 130, 150, 20, 0, 0}},
      {"valueAsString", slot("1", "2", "\"2\""), {120, 130, 1, 2, 2, 0}},
      {"valueAsNumber", slot("1", "2", "2"), {120, 130, 1, 2, 2, 0}},
      {"sizeAsWritten", slot("0", "0", "3", "111", "129"), {111, 129, 0, 0, 3, 0}},
      {"extraMembersIgnored",
       R"({"height":130,"id":4,"name":"a","rotation":0,"type":"","visible":true,"width":120,"x":10,"y":20,)"
       R"("properties":[{"name":"zOrder","type":"int","value":1},{"name":"other","value":3}],"gid":7})",
       {120, 130, 10, 20, 1, 0}},
      {"onlyFirstPropertyCounts",
       R"({"width":120,"height":130,"x":0,"y":0,"properties":[{"value":"3"},{"value":0}]})",
       {120, 130, 0, 0, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A load appends, so without this the second case would find two levels and fail the size
    // check.
    pub.LevelInfo.clear();
    resources.files["JSON/1"] = layoutWith(c.object);
    ASSERT_EQ(reader.loadLayout("JSON/1"), std::nullopt);
    ASSERT_EQ(pub.LevelInfo.size(), 1u);
    ASSERT_EQ(pub.LevelInfo[0].data.size(), 1u);
    const auto& got = pub.LevelInfo[0].data[0];
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.zOrder, c.expected.zOrder);
    // The layout has no color member, so a loaded slot starts at 0.
    EXPECT_EQ(got.color, 0);
  }
}

TEST_F(ReadJsonTest, Layout_TakesFirstLayerOnlyAndColorTypeWherever) {
  // "ColorType" first, a second layer that must not be read, objects kept in file order.
  resources.files["JSON/1"] = R"({"ColorType":2,"layers":[{"objects":[)" + slot("1", "1", "0") + "," +
                              slot("2", "2", "1") + "," + slot("3", "3", "0") + R"(]},{"objects":[)" +
                              slot("9", "9", "0") + R"(]}],"orientation":"orthogonal"})";
  ASSERT_EQ(reader.loadLayout("JSON/1"), std::nullopt);
  const auto& level = pub.LevelInfo.at(0);
  EXPECT_EQ(level.TypeCount, 2);
  ASSERT_EQ(level.data.size(), 3u);
  EXPECT_EQ(level.data[0].x, 1);
  EXPECT_EQ(level.data[1].x, 2);
  EXPECT_EQ(level.data[1].zOrder, 1);
  EXPECT_EQ(level.data[2].x, 3);
}

TEST_F(ReadJsonTest, Layout_ListPositionFollowsCallOrder) {
  for (int n = 1; n <= 3; ++n) {
    // The x value marks the file: "JSON/2" holds x = 20 and must land at index 1.
    resources.files["JSON/" + std::to_string(n)] = layoutWith(slot(std::to_string(n * 10), "0", "0"), "1");
  }
  for (int n = 1; n <= 3; ++n) ASSERT_EQ(reader.loadLayout("JSON/" + std::to_string(n)), std::nullopt);
  const auto& levels = pub.LevelInfo;
  ASSERT_EQ(levels.size(), 3u);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(levels[p].data.at(0).x, (p + 1) * 10);
}

TEST_F(ReadJsonTest, Layout_ReadsTheSameAfterTheBuffersAreReleased) {
  resources.files["JSON/1"] = layoutWith(slot("10", "20", "1") + "," + slot("30", "40", "0"), "2");
  ASSERT_EQ(reader.loadLayout("JSON/1"), std::nullopt);
  reader.releaseBuffers();
  ASSERT_EQ(reader.loadLayout("JSON/1"), std::nullopt);
  reader.releaseBuffers();
  // Releasing twice in a row must be harmless, and the next load must still work.
  reader.releaseBuffers();
  resources.files["JSON/2"] = layoutWith(slot("x", "0", "0"));  // and still says what is wrong
  ASSERT_TRUE(reader.loadLayout("JSON/2"));
  // The two good loads are there and the failed one added nothing.
  ASSERT_EQ(pub.LevelInfo.size(), 2u);
  for (const auto& level : pub.LevelInfo) {
    EXPECT_EQ(level.TypeCount, 2);
    ASSERT_EQ(level.data.size(), 2u);
    EXPECT_EQ(level.data[1].y, 40);
    EXPECT_EQ(level.data[0].zOrder, 1);
  }
}

// Shared by the layout and money tests. An empty member skips the member check, and an empty
// reasonPart accepts whatever reason is given, because find("") matches at position 0.
struct BadLayoutCase {
  const char* name;
  std::optional<std::string> file;  // nothing: the resource does not exist
  std::string member;               // expected in the error
  std::string reasonPart;
};

TEST_F(ReadJsonTest, Layout_MalformedFileNamesFileAndMemberAndAppendsNothing) {
  const std::string good = slot("0", "0", "0");
  // Member paths count from zero, so a bad x in the third object reads "layers[0].objects[2].x".
  // Several cases put good objects before the bad one, to show that the index is right and that
  // the good ones are not kept. The truncated text stops right after "name":, before the objects
  // begin, and only has to fail, with no reason fixed.
  const BadLayoutCase cases[] = {
      {"missingFile", std::nullopt, "", "missing"},
      {"notJson", std::string("this is not json"), "", "not a JSON object"},
      {"truncated", layoutWith(good).substr(0, 60), "", ""},
      {"rootIsArray", std::string("[1,2,3]"), "", "root is not a JSON object"},
      {"trailingGarbage", layoutWith(good) + " {}", "", "after the root"},
      {"noLayers", std::string(R"({"ColorType":3})"), "layers", "missing"},
      {"emptyLayers", std::string(R"({"ColorType":3,"layers":[]})"), "layers[0]", "missing"},
      {"noObjects", std::string(R"({"ColorType":3,"layers":[{"name":"x"}]})"), "layers[0].objects",
       "missing"},
      {"noColorType", std::string(R"({"layers":[{"objects":[]}]})"), "ColorType", "missing"},
      {"colorTypeText", layoutWith(good, "\"three\""), "ColorType", "not a whole number"},
      {"widthNotWhole", layoutWith(good + "," + slot("0", "0", "0", "12.5")), "layers[0].objects[1].width",
       "not a whole number"},
      {"heightMissing", layoutWith(R"({"width":120,"x":0,"y":0,"properties":[{"value":0}]})"),
       "layers[0].objects[0].height", "missing"},
      {"xIsText", layoutWith(good + "," + good + "," + slot("\"left\"", "0", "0")), "layers[0].objects[2].x",
       "not a number"},
      {"yIsNull", layoutWith(slot("0", "null", "0")), "layers[0].objects[0].y", "not a number"},
      {"noProperties", layoutWith(R"({"width":120,"height":130,"x":0,"y":0})"),
       "layers[0].objects[0].properties", "missing"},
      {"emptyProperties", layoutWith(R"({"width":120,"height":130,"x":0,"y":0,"properties":[]})"),
       "layers[0].objects[0].properties[0]", "missing"},
      {"valueMissing",
       layoutWith(R"({"width":120,"height":130,"x":0,"y":0,"properties":[{"name":"zOrder"}]})"),
       "layers[0].objects[0].properties[0].value", "missing"},
      {"valueNotDigits", layoutWith(slot("0", "0", "\"top\"")), "layers[0].objects[0].properties[0].value",
       "not a whole number"},
      {"widthOutOfRange", layoutWith(slot("0", "0", "0", "99999999999")), "layers[0].objects[0].width",
       "not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pub.LevelInfo.clear();
    // Cleared for each case because the check below wants exactly one log line per failed load.
    log.take();
    // All cases use the same file name, so the old text has to go first, or a case without a file
    // would read the previous one.
    resources.files.erase("JSON/5");
    if (c.file) resources.files["JSON/5"] = *c.file;
    const auto error = reader.loadLayout("JSON/5");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "JSON/5");
    if (!c.member.empty()) {
      EXPECT_EQ(error->member, c.member);
    }
    EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
    EXPECT_NE(error->message().find("JSON/5"), std::string::npos);
    EXPECT_TRUE(pub.LevelInfo.empty());
    // The returned error is also kept in the reader until a later load replaces or clears it.
    EXPECT_EQ(reader.lastError(), error);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(error->message()), std::string::npos);
  }
}

TEST_F(ReadJsonTest, Layout_GoodLoadAfterBadOneClearsLastError) {
  EXPECT_TRUE(reader.loadLayout("JSON/404").has_value());
  resources.files["JSON/1"] = layoutWith(slot("0", "0", "0"));
  EXPECT_EQ(reader.loadLayout("JSON/1"), std::nullopt);
  // The failure above set this, so a success has to reset it and not just leave it alone.
  EXPECT_EQ(reader.lastError(), std::nullopt);
  EXPECT_EQ(pub.LevelInfo.size(), 1u);
}

TEST_F(ReadJsonTest, Layout_UnboundLoaderFailsInsteadOfCrashing) {
  // SetUp has already bound the reader, so this takes its source away again. The load must then
  // report an error like any other failure.
  reader.unbind();
  const auto error = reader.loadLayout("JSON/1");
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(pub.LevelInfo.empty());
}

// A row with every currency; `override` replaces the text of one member ("" drops it).
std::string moneyRow(int id, const std::string& code = "", const std::string& text = "") {
  // Each amount is the id followed by ".5", so row 2 holds 2.5 in each currency and a mixed-up row
  // shows in its numbers. With the default empty code no currency matches, and the row comes out
  // complete.
  std::string row = R"({"id":)" + std::to_string(id);
  for (auto c : kCurrencyCodes) {
    std::string value = std::to_string(id) + ".5";
    if (c == code) {
      if (text.empty()) continue;
      value = text;
    }
    row += ",\"" + std::string(c) + "\":" + value;
  }
  return row + "}";
}

TEST_F(ReadJsonTest, Money_ReadsNumbersAndNumericStringsInFileOrder) {
  // Row 1 gives JPY as a quoted number. In row 3, substr(1) cuts off the opening brace so that an
  // unknown member can stand before the id; it must be ignored.
  resources.files["JSON/money"] = "[" + moneyRow(1, "JPY", "\"1200\"") + "," + moneyRow(2, "USD", "0.07") +
                                  "," + R"({"note":"ignored",)" + moneyRow(3).substr(1) + "]";
  ASSERT_EQ(reader.loadMoneyTable(), std::nullopt);
  const auto& rows = pub.MoneyInfo;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_FLOAT_EQ(rows[0].amount("JPY"), 1200.0f);
  EXPECT_FLOAT_EQ(rows[0].amount("USD"), 1.5f);
  // Compared exactly, so the text 0.07 has to become the same float as the literal 0.07f.
  EXPECT_EQ(rows[1].amount("USD"), 0.07f);
  EXPECT_FLOAT_EQ(rows[1].amount("QAR"), 2.5f);
  EXPECT_EQ(rows[2].id, 3);
}

TEST_F(ReadJsonTest, Money_DefectiveTableNamesRowAndMemberAndAppendsNothing) {
  // For idMissing, the row is cut after its first comma, which removes the id member, and the
  // brace is put back in front. The text "inf" is refused although common float parsers accept it,
  // so an amount is always finite.
  const BadLayoutCase cases[] = {
      {"missingFile", std::nullopt, "", "missing"},
      {"rootIsObject", "{" + std::string(R"("rows":[])") + "}", "", "root is not a JSON array"},
      {"notJson", std::string("[{"), "", ""},
      {"memberMissing", "[" + moneyRow(1) + "," + moneyRow(2, "SEK") + "]", "[1].SEK", "missing"},
      {"idMissing", std::string("[{") + moneyRow(1).substr(moneyRow(1).find(',') + 1) + "]", "[0].id",
       "missing"},
      {"notANumber", "[" + moneyRow(1, "KRW", "\"lots\"") + "]", "[0].KRW", "not a number"},
      {"boolean", "[" + moneyRow(1, "VND", "true") + "]", "[0].VND", "not a number"},
      {"infinity", "[" + moneyRow(1, "EGP", "\"inf\"") + "]", "[0].EGP", "not a number"},
      {"rowNotObject", "[" + moneyRow(1) + ",7]", "[1]", "not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pub.MoneyInfo.clear();
    resources.files.erase("JSON/money");
    if (c.file) resources.files["JSON/money"] = *c.file;
    const auto error = reader.loadMoneyTable();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, "JSON/money");
    if (!c.member.empty()) {
      EXPECT_EQ(error->member, c.member);
    }
    EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
    // A table loads as a whole or not at all: with a good row 0 and a defective row 1, row 0 is
    // not kept either.
    EXPECT_TRUE(pub.MoneyInfo.empty());
  }
}

}  // namespace
}  // namespace mervalo
