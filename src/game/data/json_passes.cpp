#include "game/data/json_passes.h"

#include <array>
#include <string_view>

#include "game/data/currency_codes.h"
#include "game/data/layout_numbers.h"

namespace mervalo::json_passes {

namespace od = simdjson::ondemand;

namespace {

// ---- Shared by both passes -------------------------------------------------------------------------------

// Why a scalar gave no text: the JSON itself, or a value that is neither a number nor a string.
enum class ScalarFault { kNone, kJson, kNotNumber };

// The text a scalar is written with: a number's digits or a string's contents.
ScalarFault scalarTextOf(od::value& value, std::string_view& text, simdjson::error_code& error) {
  od::json_type type;
  if ((error = value.type().get(type))) return ScalarFault::kJson;
  if (type == od::json_type::string) {
    if ((error = value.get_string().get(text))) return ScalarFault::kJson;
    return ScalarFault::kNone;
  }
  if (type != od::json_type::number) return ScalarFault::kNotNumber;
  text = value.raw_json_token();
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return ScalarFault::kNone;
}

// Anything left after the root value means the file is not one JSON text.
bool hasTrailingContent(od::document& doc) {
  const char* where = nullptr;
  return doc.current_location().get(where) == simdjson::SUCCESS;
}

// ---- The careful pass ------------------------------------------------------------------------------------

// `member` is relative to the value being read and grows as the failure travels up, so a path is only ever
// built for a file that fails.
std::optional<Failure> within(std::optional<Failure> failure, std::string_view part) {
  if (failure) {
    const bool bare = failure->member.empty() || failure->member.front() == '[';
    std::string path(part);
    if (!bare) path += '.';
    path += failure->member;
    failure->member = std::move(path);
  }
  return failure;
}

std::optional<Failure> within(std::optional<Failure> failure, std::size_t index) {
  std::string part = "[";
  part += std::to_string(index);
  part += ']';
  return within(std::move(failure), part);
}

std::string jsonFault(simdjson::error_code code) {
  return std::string("malformed JSON (") + simdjson::error_message(code) + ")";
}

// Unwraps one member of an object being walked, or says why the walk cannot go on.
std::optional<Failure> unwrapField(simdjson::simdjson_result<od::field> entry, od::field& field,
                                   std::string_view& key) {
  if (auto error = std::move(entry).get(field)) return Failure{"", jsonFault(error)};
  if (auto error = field.unescaped_key().get(key)) return Failure{"", jsonFault(error)};
  return std::nullopt;
}

// The text a scalar is written with: a number's digits or a string's contents. Anything else fails.
std::optional<Failure> scalarText(od::value value, std::string_view& text) {
  simdjson::error_code error = simdjson::SUCCESS;
  switch (scalarTextOf(value, text, error)) {
    case ScalarFault::kNone:
      return std::nullopt;
    case ScalarFault::kJson:
      return Failure{"", jsonFault(error)};
    case ScalarFault::kNotNumber:
      break;
  }
  return Failure{"", "not a number"};
}

template <typename Number, typename Parse>
std::optional<Failure> readNumber(od::value value, Number& out, Parse parse, const char* what) {
  std::string_view text;
  if (auto failure = scalarText(value, text)) return failure;
  const auto parsed = parse(text);
  if (!parsed) return Failure{"", std::string(what) + ", got \"" + std::string(text.substr(0, 40)) + "\""};
  out = *parsed;
  return std::nullopt;
}

std::optional<Failure> readInt(od::value value, std::int32_t& out) {
  return readNumber(value, out, parseDecimalInt, "not a whole number");
}

std::optional<Failure> readFloored(od::value value, std::int32_t& out) {
  return readNumber(value, out, parseFlooredInt, "not a number");
}

std::optional<Failure> readFloat(od::value value, float& out) {
  return readNumber(value, out, parseDecimalFloat, "not a number");
}

// Member `name` of an array's first object, read by `read`; later elements are ignored.
template <typename Read>
std::optional<Failure> readFirstMember(od::value value, std::string_view name, Read read) {
  od::array elements;
  if (value.get_array().get(elements)) return Failure{"", "not an array"};
  for (auto element : elements) {
    od::object first;
    if (element.get_object().get(first)) return Failure{"[0]", "not an object"};
    for (auto entry : first) {
      od::field field;
      std::string_view key;
      if (auto failure = unwrapField(entry, field, key)) return within(failure, 0);
      if (key == name) return within(within(read(field.value()), name), 0);
    }
    return Failure{"[0]." + std::string(name), "missing"};
  }
  return Failure{"[0]", "missing"};
}

// "properties"[0]."value"
std::optional<Failure> readZOrder(od::value value, std::int32_t& zOrder) {
  return readFirstMember(value, "value", [&](od::value v) { return readInt(v, zOrder); });
}

enum Seen : unsigned { kWidth = 1, kHeight = 2, kX = 4, kY = 8, kZOrder = 16, kAll = 31 };

std::optional<Failure> readSlot(od::value value, LevelInfoDataItem& slot) {
  od::object object;
  if (value.get_object().get(object)) return Failure{"", "not an object"};
  unsigned seen = 0;
  for (auto entry : object) {
    od::field field;
    std::string_view key;
    if (auto failure = unwrapField(entry, field, key)) return failure;
    std::optional<Failure> failure;
    if (key == "width" && !(seen & kWidth)) {
      seen |= kWidth;
      failure = readInt(field.value(), slot.width);
    } else if (key == "height" && !(seen & kHeight)) {
      seen |= kHeight;
      failure = readInt(field.value(), slot.height);
    } else if (key == "x" && !(seen & kX)) {
      seen |= kX;
      failure = readFloored(field.value(), slot.x);
    } else if (key == "y" && !(seen & kY)) {
      seen |= kY;
      failure = readFloored(field.value(), slot.y);
    } else if (key == "properties" && !(seen & kZOrder)) {
      seen |= kZOrder;
      failure = readZOrder(field.value(), slot.zOrder);
    }
    if (failure) return within(std::move(failure), key);
  }
  if (seen != kAll) {
    const char* missing = !(seen & kWidth)    ? "width"
                          : !(seen & kHeight) ? "height"
                          : !(seen & kX)      ? "x"
                          : !(seen & kY)      ? "y"
                                              : "properties";
    return Failure{missing, "missing"};
  }
  return std::nullopt;
}

std::optional<Failure> readObjects(od::value value, std::vector<LevelInfoDataItem>& slots) {
  od::array objects;
  if (value.get_array().get(objects)) return Failure{"", "not an array"};
  std::size_t index = 0;
  for (auto element : objects) {
    od::value item;
    if (auto error = element.get(item)) return within(Failure{"", jsonFault(error)}, index);
    LevelInfoDataItem slot;
    if (auto failure = readSlot(item, slot)) return within(std::move(failure), index);
    slots.push_back(slot);
    ++index;
  }
  return std::nullopt;
}

// "layers"[0]."objects"
std::optional<Failure> readLayers(od::value value, std::vector<LevelInfoDataItem>& slots) {
  return readFirstMember(value, "objects", [&](od::value v) { return readObjects(v, slots); });
}

std::optional<Failure> readMoneyRow(od::value value, MoreCountryMoney& row) {
  od::object object;
  if (value.get_object().get(object)) return Failure{"", "not an object"};
  bool haveId = false;
  std::array<bool, kCurrencyCount> have{};
  for (auto entry : object) {
    od::field field;
    std::string_view key;
    if (auto failure = unwrapField(entry, field, key)) return failure;
    if (key == "id") {
      if (haveId) continue;
      haveId = true;
      if (auto failure = readInt(field.value(), row.id)) return within(std::move(failure), key);
      continue;
    }
    const int code = currencyIndex(key);
    if (code < 0 || have[code]) continue;
    have[code] = true;
    if (auto failure = readFloat(field.value(), row.amounts[code])) return within(std::move(failure), key);
  }
  if (!haveId) return Failure{"id", "missing"};
  for (int code = 0; code < kCurrencyCount; ++code) {
    if (!have[code]) return Failure{std::string(kCurrencyCodes[code]), "missing"};
  }
  return std::nullopt;
}

// ---- The quick pass --------------------------------------------------------------------------------------
// Every step below either does what its careful twin above does, with cheaper means, or gives up. It makes
// the same simdjson calls that move through the document, in the same order: on-demand parsing checks a
// document only as far as it is walked, so the two walks must find the same faults.

// A member's key as written, when it holds no escape: then it is the same as its unescaped form. The parser
// has seen the key's closing quote (a string left open fails the whole document), so the scan stops there.
bool plainKey(simdjson::simdjson_result<od::field>& entry, std::string_view& key) {
  if (entry.error()) return false;
  const char* const start = entry.value_unsafe().key().raw();
  const char* end = start;
  while (*end != '"') {
    if (*end == '\\') return false;
    ++end;
  }
  key = std::string_view(start, static_cast<std::size_t>(end - start));
  return true;
}

template <typename Number, typename Parse>
bool quickText(od::value& value, Number& out, Parse parse) {
  std::string_view text;
  simdjson::error_code error = simdjson::SUCCESS;
  if (scalarTextOf(value, text, error) != ScalarFault::kNone) return false;
  const auto parsed = parse(text);
  if (!parsed) return false;
  out = *parsed;
  return true;
}

// -?[0-9]{1,9}: what parseDecimalInt and parseFlooredInt both read as this very value.
bool shortInteger(std::string_view text, std::int32_t& out) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 9) return false;
  std::int32_t value = 0;
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned>(c) - '0';
    if (digit > 9) return false;
    value = value * 10 + static_cast<std::int32_t>(digit);
  }
  out = negative ? -value : value;
  return true;
}

// -?[0-9]{1,9}.[0-9]+ (the layouts' half-pixel positions): what parseFlooredInt reads as the whole part,
// one further down below zero when the fraction is not all zeros.
bool shortFloored(std::string_view text, std::int32_t& out) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point + 1 >= text.size()) return false;
  std::int32_t whole = 0;
  if (!shortInteger(text.substr(0, point), whole)) return false;
  bool fraction = false;
  for (const char c : text.substr(point + 1)) {
    const unsigned digit = static_cast<unsigned>(c) - '0';
    if (digit > 9) return false;
    fraction = fraction || digit != 0;
  }
  out = text.front() == '-' && fraction ? whole - 1 : whole;
  return true;
}

// The text is taken as the careful pass takes it (simdjson's get_int64 would move past a number that the
// careful pass leaves to be skipped, and simdjson checks a skipped value less than one it reads), and short
// integers are read without parseDecimalInt's or parseFlooredInt's general path.
template <typename Parse>
bool quickInt(od::value& value, std::int32_t& out, Parse parse) {
  std::string_view text;
  simdjson::error_code error = simdjson::SUCCESS;
  if (scalarTextOf(value, text, error) != ScalarFault::kNone) return false;
  if (shortInteger(text, out)) return true;
  if (parse == &parseFlooredInt && shortFloored(text, out)) return true;
  const auto parsed = parse(text);
  if (!parsed) return false;
  out = *parsed;
  return true;
}

// Member `name` of an array's first object, read by `read`, as readFirstMember walks it.
template <typename Read>
bool quickFirstMember(od::value& value, std::string_view name, Read read) {
  od::array elements;
  if (value.get_array().get(elements)) return false;
  for (auto element : elements) {
    od::object first;
    if (element.get_object().get(first)) return false;
    for (auto entry : first) {
      std::string_view key;
      if (!plainKey(entry, key)) return false;
      if (key == name) return read(entry.value_unsafe().value());
    }
    return false;
  }
  return false;
}

bool quickZOrder(od::value& value, std::int32_t& zOrder) {
  return quickFirstMember(value, "value", [&](od::value& v) { return quickInt(v, zOrder, parseDecimalInt); });
}

bool quickSlot(od::value& value, LevelInfoDataItem& slot) {
  od::object object;
  if (value.get_object().get(object)) return false;
  unsigned seen = 0;
  for (auto entry : object) {
    std::string_view key;
    if (!plainKey(entry, key)) return false;
    // Sorted by length first: most members are none of the five and are passed over at once.
    bool ok = true;
    switch (key.size()) {
      case 1:
        if (key[0] == 'x' && !(seen & kX)) {
          seen |= kX;
          ok = quickInt(entry.value_unsafe().value(), slot.x, parseFlooredInt);
        } else if (key[0] == 'y' && !(seen & kY)) {
          seen |= kY;
          ok = quickInt(entry.value_unsafe().value(), slot.y, parseFlooredInt);
        }
        break;
      case 5:
        if (key == "width" && !(seen & kWidth)) {
          seen |= kWidth;
          ok = quickInt(entry.value_unsafe().value(), slot.width, parseDecimalInt);
        }
        break;
      case 6:
        if (key == "height" && !(seen & kHeight)) {
          seen |= kHeight;
          ok = quickInt(entry.value_unsafe().value(), slot.height, parseDecimalInt);
        }
        break;
      case 10:
        if (key == "properties" && !(seen & kZOrder)) {
          seen |= kZOrder;
          ok = quickZOrder(entry.value_unsafe().value(), slot.zOrder);
        }
        break;
      default:
        break;
    }
    if (!ok) return false;
  }
  return seen == kAll;
}

bool quickObjects(od::value& value, std::vector<LevelInfoDataItem>& slots) {
  od::array objects;
  if (value.get_array().get(objects)) return false;
  for (auto element : objects) {
    od::value item;
    if (element.get(item)) return false;
    LevelInfoDataItem slot;
    if (!quickSlot(item, slot)) return false;
    slots.push_back(slot);
  }
  return true;
}

bool quickLayers(od::value& value, std::vector<LevelInfoDataItem>& slots) {
  return quickFirstMember(value, "objects", [&](od::value& v) { return quickObjects(v, slots); });
}

// The table's rows name the currencies in kCurrencyCodes order: the next code is tried first.
int currencyAfter(std::string_view key, int expected) {
  if (expected < kCurrencyCount && kCurrencyCodes[static_cast<std::size_t>(expected)] == key) return expected;
  return currencyIndex(key);
}

bool quickMoneyRow(od::value& value, MoreCountryMoney& row) {
  od::object object;
  if (value.get_object().get(object)) return false;
  bool haveId = false;
  std::array<bool, kCurrencyCount> have{};
  int expected = 0;
  for (auto entry : object) {
    std::string_view key;
    if (!plainKey(entry, key)) return false;
    if (key == "id") {
      if (haveId) continue;
      haveId = true;
      if (!quickInt(entry.value_unsafe().value(), row.id, parseDecimalInt)) return false;
      continue;
    }
    const int code = currencyAfter(key, expected);
    if (code < 0 || have[static_cast<std::size_t>(code)]) continue;
    have[static_cast<std::size_t>(code)] = true;
    expected = code + 1;
    if (!quickText(entry.value_unsafe().value(), row.amounts[static_cast<std::size_t>(code)],
                   parseDecimalFloat))
      return false;
  }
  if (!haveId) return false;
  for (bool had : have) {
    if (!had) return false;
  }
  return true;
}

}  // namespace

void padForParsing(std::string& bytes) { bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING); }

bool quickLayout(od::parser& parser, std::string& bytes, std::vector<LevelInfoDataItem>& slots,
                 std::int32_t& typeCount) {
  od::document doc;
  if (parser.iterate(bytes).get(doc)) return false;
  od::object root;
  if (doc.get_object().get(root)) return false;
  bool haveLayers = false;
  bool haveTypeCount = false;
  for (auto entry : root) {
    std::string_view key;
    if (!plainKey(entry, key)) return false;
    if (key == "layers" && !haveLayers) {
      haveLayers = true;
      if (!quickLayers(entry.value_unsafe().value(), slots)) return false;
    } else if (key == "ColorType" && !haveTypeCount) {
      haveTypeCount = true;
      if (!quickInt(entry.value_unsafe().value(), typeCount, parseDecimalInt)) return false;
    }
  }
  return !hasTrailingContent(doc) && haveLayers && haveTypeCount;
}

std::optional<Failure> carefulLayout(od::parser& parser, std::string& bytes, LevelInfoRoot& out) {
  od::document doc;
  if (auto error = parser.iterate(bytes).get(doc)) return Failure{"", jsonFault(error)};
  od::object root;
  if (auto error = doc.get_object().get(root)) {
    return Failure{"", error == simdjson::INCORRECT_TYPE ? "root is not a JSON object" : jsonFault(error)};
  }
  // "ColorType" may come before or after "layers": one pass over the root takes both wherever they are.
  bool haveLayers = false;
  bool haveTypeCount = false;
  for (auto entry : root) {
    od::field field;
    std::string_view key;
    if (auto failure = unwrapField(entry, field, key)) return failure;
    if (key == "layers" && !haveLayers) {
      haveLayers = true;
      if (auto failure = readLayers(field.value(), out.data)) return within(std::move(failure), "layers");
    } else if (key == "ColorType" && !haveTypeCount) {
      haveTypeCount = true;
      if (auto failure = readInt(field.value(), out.TypeCount))
        return within(std::move(failure), "ColorType");
    }
  }
  if (hasTrailingContent(doc)) return Failure{"", "content after the root object"};
  if (!haveLayers) return Failure{"layers", "missing"};
  if (!haveTypeCount) return Failure{"ColorType", "missing"};
  return std::nullopt;
}

bool quickMoney(od::parser& parser, std::string& bytes, std::vector<MoreCountryMoney>& out) {
  od::document doc;
  if (parser.iterate(bytes).get(doc)) return false;
  od::array rows;
  if (doc.get_array().get(rows)) return false;
  for (auto element : rows) {
    od::value item;
    if (element.get(item)) return false;
    MoreCountryMoney row;
    if (!quickMoneyRow(item, row)) return false;
    out.push_back(row);
  }
  return !hasTrailingContent(doc);
}

std::optional<Failure> carefulMoney(od::parser& parser, std::string& bytes,
                                    std::vector<MoreCountryMoney>& out) {
  od::document doc;
  if (auto error = parser.iterate(bytes).get(doc)) return Failure{"", jsonFault(error)};
  od::array rows;
  if (auto error = doc.get_array().get(rows)) {
    return Failure{"", error == simdjson::INCORRECT_TYPE ? "root is not a JSON array" : jsonFault(error)};
  }
  std::size_t index = 0;
  for (auto element : rows) {
    od::value item;
    if (auto error = element.get(item)) return within(Failure{"", jsonFault(error)}, index);
    MoreCountryMoney row;
    if (auto failure = readMoneyRow(item, row)) return within(std::move(failure), index);
    out.push_back(row);
    ++index;
  }
  if (hasTrailingContent(doc)) return Failure{"", "content after the root array"};
  return std::nullopt;
}

}  // namespace mervalo::json_passes
