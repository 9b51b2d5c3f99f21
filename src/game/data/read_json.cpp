/*
 * Turns resource files into game data in two layers. The read methods fetch a file, parse it and
 * fill the caller's object, reporting trouble as a LoadError; the load methods call them with a
 * local object and move the result into the bound Public only once it is complete, then pass the
 * outcome through finish(). Layouts and money are tried with a quick pass first and a careful one
 * after it. A bind() must come first, and the load methods need the one that names a Public.
 */
#include "game/data/read_json.h"

#include <simdjson.h>

#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "game/data/json_passes.h"
#include "game/data/money_table_check.h"
#include "game/data/public.h"

namespace mervalo {

namespace {

constexpr std::string_view kMoneyPath = "JSON/money";
constexpr std::string_view kTextPath = "text/catalog";

}  // namespace

// Working memory shared by the reads, so that parsing hundreds of layouts can reuse it instead of
// allocating anew for each.
struct ReadJSON::Parser {
  simdjson::ondemand::parser parser;
  std::vector<LevelInfoDataItem> slots;  // the quick pass reads into it, then the layout takes a copy
};

// Gives "file: member: reason", leaving out the member when the trouble concerns the whole file.
std::string LoadError::message() const {
  std::string text = file;
  if (!member.empty()) text += ": " + member;
  return text + ": " + reason;
}

ReadJSON::ReadJSON() : parser_(std::make_unique<Parser>()) {}
ReadJSON::~ReadJSON() = default;

void ReadJSON::bind(const ResourceSource* resources, LogSink& log) {
  resources_ = resources;
  log_ = &log;
  // Without a target the read methods still work, while the load methods report that nothing is
  // bound.
  into_ = nullptr;
}

void ReadJSON::bind(const ResourceSource* resources, LogSink& log, Public& into) {
  // Called before into_ is set, because it clears that pointer.
  bind(resources, log);
  into_ = &into;
}

void ReadJSON::unbind() {
  resources_ = nullptr;
  into_ = nullptr;
  // The silent log instead of null, since finish() writes through the pointer without testing it.
  log_ = &NullLog::instance();
  lastError_.reset();
}

// A new Parser replaces the old one and its grown buffers; the pointer is never left null, so
// reading can go on afterwards.
void ReadJSON::releaseBuffers() { parser_ = std::make_unique<Parser>(); }

std::optional<LoadError> ReadJSON::readLayout(std::string_view path, LevelInfoRoot& out) {
  if (!resources_) return LoadError{std::string(path), "", "no resources bound"};
  auto bytes = resources_->read(path);
  if (!bytes) return LoadError{std::string(path), "", "missing or unreadable"};
  // simdjson may read a little past the end of its input, so the padding has to be there before
  // either pass.
  json_passes::padForParsing(*bytes);
  // The quick pass reads a sound file; only when it gives up does the careful one read again, and say why.
  auto& slots = parser_->slots;
  slots.clear();
  LevelInfoRoot layout;
  if (json_passes::quickLayout(parser_->parser, *bytes, slots, layout.TypeCount)) {
    // Copied, not moved, so the shared buffer keeps its capacity for the next layout.
    layout.data.assign(slots.begin(), slots.end());
  } else {
    // Drops anything the quick pass set before it gave up, such as TypeCount.
    layout = LevelInfoRoot();
    if (auto failure = json_passes::carefulLayout(parser_->parser, *bytes, layout)) {
      return LoadError{std::string(path), std::move(failure->member), std::move(failure->reason)};
    }
  }
  // Reached only on success; after an error the caller's layout is unchanged.
  out = std::move(layout);
  return std::nullopt;
}

std::optional<LoadError> ReadJSON::readMoney(std::string_view path, std::vector<MoreCountryMoney>& out) {
  if (!resources_) return LoadError{std::string(path), "", "no resources bound"};
  auto bytes = resources_->read(path);
  if (!bytes) return LoadError{std::string(path), "", "missing or unreadable"};
  // Checked before padding and parsing, so an oversized file costs no more than its read.
  if (bytes->size() > kLargestMoneyFileBytes) {
    return LoadError{std::string(path), "",
                     std::to_string(bytes->size()) + " bytes, far larger than a currency table can be (" +
                         std::to_string(kLargestMoneyFileBytes) + ")"};
  }
  json_passes::padForParsing(*bytes);
  std::vector<MoreCountryMoney> rows;
  if (!json_passes::quickMoney(parser_->parser, *bytes, rows)) {
    // Rows taken before the quick pass gave up would otherwise appear twice.
    rows.clear();
    if (auto failure = json_passes::carefulMoney(parser_->parser, *bytes, rows)) {
      return LoadError{std::string(path), std::move(failure->member), std::move(failure->reason)};
    }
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

// Read first, so that an unbound loader says what it lacks most: the resources.
std::optional<LoadError> ReadJSON::loadTexts() {
  TextTable table;
  auto error = readTexts(kTextPath, table);
  if (!error && !into_) error = LoadError{std::string(kTextPath), "", "nothing bound to load into"};
  if (!error) into_->TextInfo = std::move(table);
  return finish(std::move(error));
}

std::optional<LoadError> ReadJSON::loadLayout(const std::string& path) {
  LevelInfoRoot layout;
  auto error = readLayout(path, layout);
  if (!error && !into_) error = LoadError{path, "", "nothing bound to load into"};
  // Appended, so the order of the calls decides each layout's place in the list.
  if (!error) into_->LevelInfo.push_back(std::move(layout));
  return finish(std::move(error));
}

std::optional<LoadError> ReadJSON::loadMoneyTable() {
  std::vector<MoreCountryMoney> rows;
  auto error = readMoney(kMoneyPath, rows);
  if (!error && !into_) error = LoadError{std::string(kMoneyPath), "", "nothing bound to load into"};
  if (!error) {
    auto& table = into_->MoneyInfo;
    // Added after any rows already there; nothing is replaced.
    table.insert(table.end(), rows.begin(), rows.end());
  }
  return finish(std::move(error));
}

// Every load ends here: a failure is logged once and remembered, and a success clears the error of
// the load before it.
std::optional<LoadError> ReadJSON::finish(std::optional<LoadError> error) {
  if (error) log_->write("Data error: " + error->message());
  lastError_ = error;
  return error;
}

}  // namespace mervalo
