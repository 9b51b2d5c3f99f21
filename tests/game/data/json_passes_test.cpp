// The quick pass against the careful one: on every input, either the quick pass gives up or it reads
// exactly what the careful pass reads (and the careful pass then finds no fault); ReadJSON's answer is
// always the careful pass's.
#include "game/data/json_passes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "game/data/read_json.h"

namespace mervalo {
namespace {

namespace jp = json_passes;

// The sizes are compared first because the loop uses positions of a to index b; with lists of
// different length it could read past the end of b.
bool sameSlots(const std::vector<LevelInfoDataItem>& a, const std::vector<LevelInfoDataItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].x != b[i].x || a[i].y != b[i].y ||
        a[i].zOrder != b[i].zOrder || a[i].color != b[i].color)
      return false;
  }
  return true;
}

// Bit for bit: 0.0f and -0.0f differ.
bool sameRows(const std::vector<MoreCountryMoney>& a, const std::vector<MoreCountryMoney>& b) {
  // As in sameSlots, unequal lengths have to end the comparison before any position of a is used
  // on b.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id) return false;
    for (std::size_t c = 0; c < a[i].amounts.size(); ++c) {
      // An ordinary == would let a pass that drops the sign of "-0.0" go unnoticed. It would also
      // call two NaNs unequal, while equal bits count as equal here.
      if (std::bit_cast<std::uint32_t>(a[i].amounts[c]) != std::bit_cast<std::uint32_t>(b[i].amounts[c]))
        return false;
    }
  }
  return true;
}

// Holds what both passes and the public reader work on. gtest builds a new fixture for each test,
// but within one test the same parser, resources and reader serve text after text, so a leftover
// from one text that changed the reading of the next would show up as a disagreement.
class JsonPassesTest : public ::testing::Test {
 protected:
  // The reader is given the address of resources, so a file the checks put there later is found
  // without binding again.
  void SetUp() override { reader.bind(&resources, log); }

  // Checks the promise on one layout file; says whether the quick pass read it.
  bool checkLayout(const std::string& text) {
    // Cuts the trace to the first 300 characters, since whole level files pass through here too.
    // substr from position 0 is valid on an empty text as well.
    SCOPED_TRACE(text.substr(0, 300));
    // Works on a copy because simdjson needs readable bytes after the end of the document. The
    // unpadded text is kept for the reader below.
    std::string bytes = text;
    jp::padForParsing(bytes);
    LevelInfoRoot careful;
    // The careful pass sets the standard: an empty result means it read the file, otherwise it
    // names the member and the reason.
    const auto failure = jp::carefulLayout(parser, bytes, careful);
    std::vector<LevelInfoDataItem> slots;
    std::int32_t typeCount = 0;
    // Starting a new document on the same parser ends the one before it, so the values compared
    // below must not depend on the careful pass's document still being open.
    const bool quick = jp::quickLayout(parser, bytes, slots, typeCount);
    // When the quick pass gives up, slots and typeCount are not looked at, so it may leave them
    // half filled.
    if (quick) {
      // The message may use failure-> although it is often empty: gtest evaluates what is streamed
      // only when the check fails, which here means that a failure is present.
      EXPECT_FALSE(failure.has_value()) << failure->member << ": " << failure->reason;
      EXPECT_TRUE(sameSlots(slots, careful.data));
      EXPECT_EQ(typeCount, careful.TypeCount);
    }
    // Each text replaces the one before it under the same name, so readLayout gets exactly the
    // text that the two passes got.
    resources.files["JSON/1"] = text;
    LevelInfoRoot loaded;
    const auto error = reader.readLayout("JSON/1", loaded);
    EXPECT_EQ(error.has_value(), failure.has_value());
    // EXPECT_EQ above reports a mismatch but does not stop the function, so both values have to be
    // tested before either is read.
    if (error && failure) {
      EXPECT_EQ(error->member, failure->member);
      EXPECT_EQ(error->reason, failure->reason);
    }
    if (!error && !failure) {
      EXPECT_TRUE(sameSlots(loaded.data, careful.data));
      EXPECT_EQ(loaded.TypeCount, careful.TypeCount);
    }
    // The caller decides what giving up means: some tests require true, some only count it, and
    // the tests of faults ignore it.
    return quick;
  }

  // The same promise for the money table, in the same order: careful pass, quick pass on the same
  // bytes, then the reader on the plain text. Amounts are compared by their bits through sameRows.
  bool checkMoney(const std::string& text) {
    SCOPED_TRACE(text.substr(0, 300));
    std::string bytes = text;
    jp::padForParsing(bytes);
    std::vector<MoreCountryMoney> careful;
    const auto failure = jp::carefulMoney(parser, bytes, careful);
    std::vector<MoreCountryMoney> rows;
    const bool quick = jp::quickMoney(parser, bytes, rows);
    if (quick) {
      EXPECT_FALSE(failure.has_value()) << failure->member << ": " << failure->reason;
      EXPECT_TRUE(sameRows(rows, careful));
    }
    resources.files["JSON/money"] = text;
    std::vector<MoreCountryMoney> loaded;
    const auto error = reader.readMoney("JSON/money", loaded);
    EXPECT_EQ(error.has_value(), failure.has_value());
    if (error && failure) {
      EXPECT_EQ(error->member, failure->member);
      EXPECT_EQ(error->reason, failure->reason);
    }
    // Rows are compared only when both sides succeeded; after a failure nothing is promised about
    // what the lists hold.
    if (!error && !failure) {
      EXPECT_TRUE(sameRows(loaded, careful));
    }
    return quick;
  }

  simdjson::ondemand::parser parser;
  MemoryResources resources;
  MemoryLog log;
  // Declared after the resources and the log it is bound to, so it is destroyed before them.
  ReadJSON reader;
};

// Wraps slot texts in one layer of a whole layout file. Both arguments are pasted in as raw JSON,
// so they may be broken on purpose. An empty objects text gives "objects":[], and ColorType comes
// last, so a pass must get through the layers before it meets it.
std::string layoutWith(const std::string& objects, const std::string& colorType = "3") {
  return R"({"height":20,"layers":[{"name":"tiles","objects":[)" + objects + R"(]}],"ColorType":)" +
         colorType + "}";
}

// The value is raw JSON text, quotes included, so a string is written "\"a\"" and text that is no
// JSON value at all can be given too.
struct Member {
  std::string key;
  std::string value;
};

// Joins the members in the order given, with nothing escaped or checked: x with 10 and y with 20
// become {"x":10,"y":20}. Order and duplicates therefore reach the passes just as a test lists
// them.
std::string objectOf(const std::vector<Member>& members) {
  std::string text = "{";
  for (const auto& m : members) {
    // The text starts as the opening brace alone, so a length above 1 means that a member is
    // already there and a comma is due.
    if (text.size() > 1) text += ',';
    text += '"' + m.key + "\":" + m.value;
  }
  return text + "}";
}

// A slot that both passes accept, used as the base in which one value at a time is changed. The
// order matters: Layout_EveryValueRuleAgrees reaches "properties" by its index, 3.
std::vector<Member> plainSlot() {
  return {
      {"height", "130"}, {"id", "4"}, {"name", "\"a\""}, {"properties", R"([{"name":"zOrder","value":1}])"},
      {"width", "120"},  {"x", "10"}, {"y", "20"}};
}

// Number texts with every rule of the careful reading in them: signs, fractions, exponents, the int32 edges,
// strings holding numbers, and what is not a number at all.
const std::vector<std::string>& valueTexts() {
  // The list also sits on the edges of floating point, for the money amounts. 3.4028235e38 still
  // fits a float and 3.4028236e38 does not; 1e-45 rounds to the smallest float above zero and
  // 1e-46 to zero; 16777217 is the first whole number a float cannot hold, and 9007199254740993
  // the first for a double.
  static const std::vector<std::string> texts = {
      "0",
      "-0",
      "7",
      "-7",
      "123.9",
      "-0.5",
      "-7.25",
      "-3.0",
      "980.5",
      "-0.0",
      "0012.5",
      "-1.000",
      "-999999999.5",
      "0.000",
      "123.99999999999999999999",
      "1.5e2",
      "2E1",
      "1e0",
      "-1e-5",
      "1E400",
      "-1E400",
      "1e-400",
      "2147483647",
      "-2147483648",
      "2147483648",
      "-2147483649",
      "2147483647.5",
      "-2147483648.5",
      "-2147483647.5",
      "99999999999",
      "999999999999999999999",
      "000000000012",
      "012",
      "-012",
      "00",
      "12.0",
      "12.",
      ".5",
      "+1",
      "-",
      "1e",
      "1e+",
      "12abc",
      "0x10",
      "\"7\"",
      "\"-7\"",
      "\"012\"",
      "\" 7\"",
      "\"7 \"",
      "\"\"",
      "\"-0\"",
      "\"1.5\"",
      "\"-1.5\"",
      "\"1e2\"",
      "\"2147483648\"",
      "\"\\u0037\"",
      "\"7\\n\"",
      "\"inf\"",
      "\"nan\"",
      "true",
      "false",
      "null",
      "[]",
      "{}",
      "[1]",
      "7 ",
      "7\n\t ",
      " 7",
      "1.7976931348623157e308",
      "3.4028235e38",
      "3.4028236e38",
      "1e39",
      "1.17549435e-38",
      "1e-45",
      "1e-46",
      "0.1",
      "0.30000001192092896",
      "16777217",
      "-16777217",
      "9007199254740993",
      "0.07",
  };
  return texts;
}

// Puts each text into six layouts: as width, height, x and y of a slot, as the zOrder value and as
// ColorType. Only one value differs from a sound file each time, so a disagreement points at the
// rule for that value.
TEST_F(JsonPassesTest, Layout_EveryValueRuleAgrees) {
  int quick = 0;
  for (const char* key : {"width", "height", "x", "y"}) {
    for (const auto& text : valueTexts()) {
      auto members = plainSlot();
      for (auto& m : members) {
        if (m.key == key) m.value = text;
      }
      // The changed slot follows a plain one, so a quick pass that gives up here does so after it
      // has already read a slot. The bool adds 1 to the count when the quick pass read the file.
      quick += checkLayout(layoutWith(objectOf(plainSlot()) + "," + objectOf(members)));
    }
  }
  for (const auto& text : valueTexts()) {
    auto members = plainSlot();
    // Index 3 is "properties" in plainSlot's order. A member added before it there would make this
    // line overwrite the wrong one.
    members[3].value = R"([{"name":"zOrder","value":)" + text + "}]";
    quick += checkLayout(layoutWith(objectOf(members)));
    // Here the text stands as ColorType behind a sound slot, which covers the one number that lies
    // outside the slots.
    quick += checkLayout(layoutWith(objectOf(plainSlot()), text));
  }
  // The quick pass must not give up on what is merely unusual but sound.
  EXPECT_GT(quick, 150);
}

// Requires the quick pass to succeed on these files, not merely to agree. A file that is sound but
// unusual in order, spacing or duplicates must not be handed on.
TEST_F(JsonPassesTest, Layout_QuickPassReadsSoundFilesItself) {
  const std::string plain = objectOf(plainSlot());
  const std::vector<std::string> sound = {
      layoutWith(plain),
      layoutWith(plain + "," + plain + "," + plain),
      layoutWith(""),
      // Strings holding numbers, fractions to floor, a negative fraction.
      layoutWith(R"({"width":"120","height":"130","x":"10.5","y":-0.5,"properties":[{"value":"2"}]})"),
      // Members in odd orders, properties first, "value" first in its property.
      layoutWith(R"({"properties":[{"value":3,"name":"zOrder"}],"y":1,"x":2,"height":3,"width":4})"),
      // Duplicates: the first of each wins.
      layoutWith(R"({"width":1,"width":"x","height":2,"height":null,"x":3,"x":[],"y":4,"y":{},)"
                 R"("properties":[{"value":5,"value":"no"}],"properties":7})"),
      R"({"ColorType":2,"ColorType":"x","layers":[{"objects":[)" + plain + R"(]}],"layers":5})",
      R"({"ColorType":2,"layers":[{"objects":[)" + plain + R"(],"objects":3},{"objects":"ignored"}]})",
      // Later properties are not looked at.
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5},{"value":"no"},7]})"),
      // Whitespace everywhere.
      " { \"layers\" : [ { \"objects\" : [ { \"width\" : 1 , \"height\" : 2 , \"x\" : 3.5 , \"y\" : -4 ,"
      " \"properties\" : [ { \"value\" : \"5\" } ] } ] } ] ,\n\t\"ColorType\" : 3 } \n",
      // Near keys that are none of the members.
      layoutWith(
          R"({"widths":9,"Width":9,"x ":9,"":9,"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
  };
  // A true result also means that the careful pass found no fault, because checkLayout tests that
  // whenever the quick pass succeeds.
  for (const auto& text : sound) EXPECT_TRUE(checkLayout(text));
}

TEST_F(JsonPassesTest, Layout_EscapesAndFaultsGoTheCarefulWay) {
  const std::string plain = objectOf(plainSlot());
  const std::vector<std::string> texts = {
      // Escaped keys name the same members.
      layoutWith(R"({"wid\u0074h":1,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"\u0078":3,"x":9,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"v\u0061lue":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"propertie\u0073":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}],"na\"me":1})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}],"bad\q":1})"),
      R"({"l\u0061yers":[{"objects":[)" + plain + R"(]}],"ColorType":3})",
      R"({"layers":[{"obj\u0065cts":[)" + plain + R"(]}],"Color\u0054ype":3})",
      // Faults of every kind.
      "",
      "   ",
      "[]",
      "7",
      "{}",
      "{",
      layoutWith(plain) + "x",
      layoutWith(plain) + " {}",
      layoutWith(plain + ","),
      layoutWith(plain).substr(0, 40),
      R"({"layers":[],"ColorType":3})",
      R"({"layers":{},"ColorType":3})",
      R"({"layers":[7],"ColorType":3})",
      R"({"layers":[{}],"ColorType":3})",
      R"({"layers":[{"objects":[7]}],"ColorType":3})",
      R"({"layers":[{"objects":[)" + plain + "]}]}",
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[7]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":{"value":1}})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}] "id":1})"),
      layoutWith(R"({"width":12 34,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      // A bracket right after a number that is read: simdjson checks what it skips less than what it reads,
      // so the quick pass must read and skip exactly where the careful one does (found by fuzz_layout).
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"name":"z","value":5[}],"id":1})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5[}]})"),
      layoutWith(R"({"width":1[,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3{,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":"5"[}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5]}]})"),
      R"({"layers":[{"objects":[)" + plain + R"(]}],"ColorType":3[})",
      layoutWith(R"({"width":12"a","height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}],"name":"\x"})"),
      layoutWith(R"({"width":1 "height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({width:1,"height":2,"x":3,"y":4,"properties":[{"value":5}]})"),
      layoutWith(R"({"width":1,"height":2,"x":3,"y":4,"properties":[{"value":5}],"t":tru})"),
      std::string("{\"layers\":[{\"objects\":[{\"width\":1,\"height\":2,\"x\":3,\"y\":4,\"properties\":[{"
                  "\"value\":5}],\"n\":\"\xff\"}]}],\"ColorType\":3}"),
  };
  // The result is dropped on purpose: the quick pass may give up or not, but if it accepts a text
  // the careful pass refuses, checkLayout fails.
  for (const auto& text : texts) checkLayout(text);
}

// Builds a row with an amount for each currency, the id followed by .25, so row 2 holds 2.25 and
// cannot be mistaken for row 1. The amount of the given code is replaced by raw text; with the
// default empty code each currency keeps the plain amount.
std::string moneyRowWith(int id, const std::string& code = "", const std::string& text = "") {
  std::string row = R"({"id":)" + std::to_string(id);
  for (auto c : kCurrencyCodes) {
    std::string value = std::to_string(id) + ".25";
    if (c == code) value = text;
    // An empty text leaves the currency out altogether. Skipping before the comma is added keeps
    // the rest of the row well formed, so the missing member is its only fault.
    if (value.empty()) continue;
    row += ",\"" + std::string(c) + "\":" + value;
  }
  return row + "}";
}

TEST_F(JsonPassesTest, Money_EveryValueRuleAgrees) {
  int quick = 0;
  for (const auto& text : valueTexts()) {
    // The text stands in the second row, so the quick pass has already read a full row when it
    // meets it.
    quick += checkMoney("[" + moneyRowWith(1) + "," + moneyRowWith(2, "KRW", text) + "]");
    std::string row = moneyRowWith(3);
    // The row starts {"id":3, with its first comma at position 7, so six characters from position
    // 1, the whole "id":3, are replaced and the brace and the comma stay.
    row.replace(1, row.find(',') - 1, "\"id\":" + text);
    quick += checkMoney("[" + row + "]");
  }
  // A quick pass that always gave up would agree with everything, so a minimum of files that it
  // read itself is required.
  EXPECT_GT(quick, 40);
}

// Covers the shape of a row rather than its numbers: member order, duplicates, escaped codes and
// broken tables.
TEST_F(JsonPassesTest, Money_OrdersDuplicatesEscapesAndFaults) {
  // Codes in reverse order, a duplicate (first wins), an unknown member, an escaped code.
  std::string reversed = R"({"note":"x")";
  for (auto it = kCurrencyCodes.rbegin(); it != kCurrencyCodes.rend(); ++it)
    reversed += ",\"" + std::string(*it) + "\":1.5";
  reversed += R"(,"USD":"no","id":4,"id":"no"})";
  // The expected reading is 1.5 for USD and 4 for the id, since the "no" texts come second. The
  // next row has its codes in the usual order, so the order may change between rows of one table.
  EXPECT_TRUE(checkMoney("[" + reversed + "," + moneyRowWith(5) + "]"));
  // An empty table is sound, unlike a layout with empty layers, which stands among the faults
  // above.
  EXPECT_TRUE(checkMoney("[]"));
  EXPECT_TRUE(checkMoney(" [ " + moneyRowWith(1) + " ] "));
  std::string escaped = moneyRowWith(1);
  escaped.replace(escaped.find("\"USD\""), 5, R"("\u0055SD")");
  checkMoney("[" + escaped + "]");
  // The SEK row lacks that currency because its text is empty. In the last entry substr(8) drops
  // {"id":1, from the row, and the text in front puts it back with a bracket after the number.
  const std::vector<std::string> faults = {
      "",
      "{}",
      "[7]",
      "[" + moneyRowWith(1) + "]x",
      "[" + moneyRowWith(1) + ",]",
      "[" + moneyRowWith(1),
      "[" + moneyRowWith(1, "SEK", "") + "]",
      "[" + moneyRowWith(1, "JPY", "\"lots\"") + "]",
      "[" + moneyRowWith(1, "JPY", "1e39") + "]",
      "[" + moneyRowWith(1, "JPY", "\"\\u0031\"") + "]",
      "[" + moneyRowWith(1, "JPY", "1[") + "]",
      "[" + moneyRowWith(1, "QAR", "1[") + "]",
      "[{\"id\":1[," + moneyRowWith(1).substr(8),
  };
  for (const auto& text : faults) checkMoney(text);
}

// Opened in binary so that no line ending is changed on the way. A file that cannot be opened
// gives an empty text, which is no JSON, so the test of the shipped files fails instead of
// skipping it.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The shipped data never needs the careful pass, and reads the same through it.
TEST_F(JsonPassesTest, ShippedFilesGoTheQuickWay) {
  // Reads from the source tree, so the result does not hang on the directory the test is started
  // in.
  const std::filesystem::path dir = std::filesystem::path(MERVALO_SOURCE_DIR) / "assets" / "JSON";
  // Level files are numbered from 1 up to and including kLevelCount, without leading zeros in
  // their names.
  for (int n = 1; n <= kLevelCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(checkLayout(fileText(dir / (std::to_string(n) + ".json"))));
  }
  EXPECT_TRUE(checkMoney(fileText(dir / "money.json")));
}

}  // namespace
}  // namespace mervalo
