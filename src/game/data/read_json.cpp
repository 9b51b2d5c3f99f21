/*
 * Turns packaged JSON into level layouts, the currency table and the text table, and answers a
 * failure with the file, the path of the member at fault and a reason. The Get calls load into
 * Public and pass their outcome through finish, which logs and keeps it; the read calls beneath
 * them fetch and parse the bytes. Layouts and money rows are walked with simdjson's on-demand
 * reader, a forward cursor over the file's bytes, so a value is taken when its key comes by and
 * the bytes must stay in place until the walk ends.
 */
#include "game/data/read_json.h"

#include <simdjson.h>

#include <array>
#include <string>

#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "game/data/layout_numbers.h"
#include "game/data/public.h"

namespace mervalo {

namespace od = simdjson::ondemand;

namespace {

constexpr std::string_view kMoneyPath = "JSON/money";
constexpr std::string_view kTextPath = "text/catalog";

// What went wrong; `member` is relative to the value being read and grows as the failure travels up,
// so a path is only ever built for a file that fails.
struct Failure {
  std::string member;
  std::string reason;
};

// Puts one step in front of the path, with a dot unless the path is empty or starts with an index:
// "width" inside index 2, then "objects", index 0 and "layers" becomes
// "layers[0].objects[2].width". An empty optional passes through, so callers can wrap a reader's
// result without testing it.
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
  // Unescaped, so a key spelled with escapes still matches. The view points into the parser's
  // buffer and holds until the parser starts another document.
  if (auto error = field.unescaped_key().get(key)) return Failure{"", jsonFault(error)};
  return std::nullopt;
}

// The text a scalar is written with: a number's digits or a string's contents. Anything else fails.
std::optional<Failure> scalarText(od::value value, std::string_view& text) {
  od::json_type type;
  if (auto error = value.type().get(type)) return Failure{"", jsonFault(error)};
  if (type == od::json_type::string) {
    if (auto error = value.get_string().get(text)) return Failure{"", jsonFault(error)};
    return std::nullopt;
  }
  if (type != od::json_type::number) return Failure{"", "not a number"};
  text = value.raw_json_token();
  // The raw token runs up to the next JSON token, so a number can bring trailing whitespace along:
  // "64\n" is cut to "64" before it is parsed.
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return std::nullopt;
}

// Works for quoted and bare numbers alike, since both arrive as text. `out` is written on success
// alone, and the error quotes at most 40 bytes of the rejected text.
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

// "properties"[0]."value"; later properties are ignored.
std::optional<Failure> readZOrder(od::value value, std::int32_t& zOrder) {
  od::array properties;
  if (value.get_array().get(properties)) return Failure{"", "not an array"};
  for (auto element : properties) {
    od::object property;
    if (element.get_object().get(property)) return Failure{"[0]", "not an object"};
    for (auto entry : property) {
      od::field field;
      std::string_view key;
      if (auto failure = unwrapField(entry, field, key)) return within(failure, 0);
      // Leaves the rest of the array unread; the enclosing object's walk skips over it when it
      // moves to its next field.
      if (key == "value") return within(within(readInt(field.value(), zOrder), "value"), 0);
    }
    return Failure{"[0].value", "missing"};
  }
  // Reached for an empty array alone, as the loop body returns on its first pass.
  return Failure{"[0]", "missing"};
}

std::optional<Failure> readSlot(od::value value, LevelInfoDataItem& slot) {
  od::object object;
  if (value.get_object().get(object)) return Failure{"", "not an object"};
  // One bit per required member, kAll being their sum (1 + 2 + 4 + 8 + 16 = 31). A repeated key
  // finds its bit set and matches no branch, so the first occurrence wins; unknown keys are passed
  // over the same way.
  enum Seen : unsigned { kWidth = 1, kHeight = 2, kX = 4, kY = 8, kZOrder = 16, kAll = 31 };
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
    // Names the first gap in this order: with width, x and y read, `seen` is 1 + 4 + 8 = 13 and
    // the report says "height".
    const char* missing = !(seen & kWidth)    ? "width"
                          : !(seen & kHeight) ? "height"
                          : !(seen & kX)      ? "x"
                          : !(seen & kY)      ? "y"
                                              : "properties";
    return Failure{missing, "missing"};
  }
  return std::nullopt;
}

// Appends the slots in file order and stops at the first bad one, leaving those before it in
// `slots`; readLayout drops them with its local layout. An empty array is accepted and adds
// nothing.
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

// "layers"[0]."objects"; further layers are ignored.
std::optional<Failure> readLayers(od::value value, std::vector<LevelInfoDataItem>& slots) {
  od::array layers;
  if (value.get_array().get(layers)) return Failure{"", "not an array"};
  for (auto element : layers) {
    od::object layer;
    if (element.get_object().get(layer)) return Failure{"[0]", "not an object"};
    for (auto entry : layer) {
      od::field field;
      std::string_view key;
      if (auto failure = unwrapField(entry, field, key)) return within(failure, 0);
      if (key == "objects") return within(within(readObjects(field.value(), slots), "objects"), 0);
    }
    return Failure{"[0].objects", "missing"};
  }
  return Failure{"[0]", "missing"};
}

// Anything left after the root value means the file is not one JSON text.
bool hasTrailingContent(od::document& doc) {
  // Succeeds while a token remains and returns an error at the end of the document, so the error
  // is the good outcome here. Ask after the root walk has finished; before that the cursor is
  // still inside the root.
  const char* where = nullptr;
  return doc.current_location().get(where) == simdjson::SUCCESS;
}

std::optional<Failure> parseLayout(od::parser& parser, std::string& bytes, LevelInfoRoot& out) {
  // simdjson may read past the end of the text, so the buffer needs spare capacity behind it; the
  // length stays the same. Reserving can move the bytes, so it must come before iterate, whose
  // document points into them.
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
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
  // Tested before the missing members, so a file with both faults is reported for its trailing
  // content.
  if (hasTrailingContent(doc)) return Failure{"", "content after the root object"};
  if (!haveLayers) return Failure{"layers", "missing"};
  if (!haveTypeCount) return Failure{"ColorType", "missing"};
  return std::nullopt;
}

std::optional<Failure> readMoneyRow(od::value value, MoreCountryMoney& row) {
  od::object object;
  if (value.get_object().get(object)) return Failure{"", "not an object"};
  bool haveId = false;
  // Shares its index with row.amounts and kCurrencyCodes.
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
    // The sign test must come first, because a negative code cannot index `have`. A currency given
    // twice keeps its first amount.
    if (code < 0 || have[code]) continue;
    have[code] = true;
    if (auto failure = readFloat(field.value(), row.amounts[code])) return within(std::move(failure), key);
  }
  if (!haveId) return Failure{"id", "missing"};
  // An absent currency is an error, not an amount of 0; the first gap in kCurrencyCodes order is
  // the one named.
  for (int code = 0; code < kCurrencyCount; ++code) {
    if (!have[code]) return Failure{std::string(kCurrencyCodes[code]), "missing"};
  }
  return std::nullopt;
}

std::optional<Failure> parseMoney(od::parser& parser, std::string& bytes,
                                  std::vector<MoreCountryMoney>& out) {
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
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

}  // namespace

// One parser serves every layout and money file, reusing its buffers. Starting a file invalidates
// the previous document, so two walks must not overlap.
struct ReadJSON::Parser {
  od::parser parser;
};

// Gives "JSON/money: [3].id: missing", or "JSON/money: missing or unreadable" when the fault has
// no member.
std::string LoadError::message() const {
  std::string text = file;
  if (!member.empty()) text += ": " + member;
  return text + ": " + reason;
}

ReadJSON& ReadJSON::Instance() {
  static ReadJSON instance;
  return instance;
}

ReadJSON::ReadJSON() : parser_(std::make_unique<Parser>()) {}
// Defined here because unique_ptr needs the complete Parser type to destroy it.
ReadJSON::~ReadJSON() = default;

// Both services are kept by address, so they must live until unbind or the next bind. Null
// resources make the reads fail with "no resources bound".
void ReadJSON::bind(const ResourceSource* resources, LogSink& log) {
  resources_ = resources;
  log_ = &log;
}

void ReadJSON::unbind() {
  resources_ = nullptr;
  // The silent log keeps log_ non-null, since finish writes through it without a test.
  log_ = &NullLog::instance();
  lastError_.reset();
}

std::optional<LoadError> ReadJSON::readLayout(std::string_view path, LevelInfoRoot& out) {
  if (!resources_) return LoadError{std::string(path), "", "no resources bound"};
  auto bytes = resources_->read(path);
  if (!bytes) return LoadError{std::string(path), "", "missing or unreadable"};
  // Parsed into a local and moved out on success, so a file that fails half-way leaves `out` as it
  // was.
  LevelInfoRoot layout;
  if (auto failure = parseLayout(parser_->parser, *bytes, layout)) {
    return LoadError{std::string(path), std::move(failure->member), std::move(failure->reason)};
  }
  out = std::move(layout);
  return std::nullopt;
}

std::optional<LoadError> ReadJSON::readMoney(std::string_view path, std::vector<MoreCountryMoney>& out) {
  if (!resources_) return LoadError{std::string(path), "", "no resources bound"};
  auto bytes = resources_->read(path);
  if (!bytes) return LoadError{std::string(path), "", "missing or unreadable"};
  // Same rule as in readLayout: `out` is replaced by a complete table or not touched.
  std::vector<MoreCountryMoney> rows;
  if (auto failure = parseMoney(parser_->parser, *bytes, rows)) {
    return LoadError{std::string(path), std::move(failure->member), std::move(failure->reason)};
  }
  out = std::move(rows);
  return std::nullopt;
}

std::optional<LoadError> ReadJSON::readTexts(std::string_view path, TextTable& out) {
  if (!resources_) return LoadError{std::string(path), "", "no resources bound"};
  auto bytes = resources_->read(path);
  if (!bytes) return LoadError{std::string(path), "", "missing or unreadable"};
  if (auto failure = parseTextTable(*bytes, out)) {
    return LoadError{std::string(path), std::move(failure->member), std::move(failure->reason)};
  }
  return std::nullopt;
}

std::optional<LoadError> ReadJSON::GetTextInfo() {
  return finish(readTexts(kTextPath, Public::Instance().TextInfo));
}

std::optional<LoadError> ReadJSON::GetJsonInfo(const std::string& path) {
  LevelInfoRoot layout;
  auto error = readLayout(path, layout);
  // A failed file adds no entry, so a position in LevelInfo counts successful loads: if the second
  // of three files fails, the third lands at index 1 of a list that began empty.
  if (!error) Public::Instance().LevelInfo.push_back(std::move(layout));
  return finish(std::move(error));
}

std::optional<LoadError> ReadJSON::GetMoneyInfo() {
  std::vector<MoreCountryMoney> rows;
  auto error = readMoney(kMoneyPath, rows);
  if (!error) {
    auto& table = Public::Instance().MoneyInfo;
    // Adds to the rows already there instead of replacing them, so a second successful call
    // without a reset holds the table twice.
    table.insert(table.end(), rows.begin(), rows.end());
  }
  return finish(std::move(error));
}

std::optional<LoadError> ReadJSON::finish(std::optional<LoadError> error) {
  if (error) log_->write("Data error: " + error->message());
  // Assigned on success too, which clears the error of an earlier load.
  lastError_ = error;
  return error;
}

}  // namespace mervalo
