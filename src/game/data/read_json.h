// Loads the shipped level layouts and the currency table into Public.
// A broken shipped file is a defect: the load reports where and why, and nothing half-read is kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log_sink.h"
#include "game/data/level_info.h"
#include "game/data/more_country_money.h"
#include "game/data/text_table.h"

namespace mervalo {

class LogSink;
class Public;
class ResourceSource;

struct LoadError {
  std::string file;    // resource path, e.g. "JSON/12"
  std::string member;  // where in the file, e.g. "layers[0].objects[17].x"; empty when the file itself fails
  std::string reason;

  // "JSON/12: layers[0].objects[17].x: not a number"
  std::string message() const;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

class ReadJSON {
 public:
  ReadJSON();
  // Until bound, every load fails with a LoadError. The log receives one line per failed load. Bound
  // without `into`, only the read* calls work (tools and checks); the Get* calls fail.
  void bind(const ResourceSource* resources, LogSink& log);
  void bind(const ResourceSource* resources, LogSink& log, Public& into);
  // Back to unbound, when the services it was bound to end.
  void unbind();

  // Appends the layout at `path` ("JSON/7") to the bound Public's LevelInfo, or leaves it untouched and says
  // why.
  std::optional<LoadError> loadLayout(const std::string& path);
  // Appends the rows of "JSON/money" to Public::MoneyInfo, all or none.
  std::optional<LoadError> loadMoneyTable();
  // Replaces Public::TextInfo with "text/catalog", or leaves it untouched and says why.
  std::optional<LoadError> loadTexts();

  // The same reads without touching Public, for tools and checks.
  std::optional<LoadError> readLayout(std::string_view path, LevelInfoRoot& out);
  std::optional<LoadError> readMoney(std::string_view path, std::vector<MoreCountryMoney>& out);
  std::optional<LoadError> readTexts(std::string_view path, TextTable& out);

  // Lets go of the parser's buffers (sized to the largest file read, the currency table's half a megabyte);
  // a later read makes new ones. For when the start-up's loads are done.
  void releaseBuffers();

  // The error of the latest load, or nothing when it succeeded.
  const std::optional<LoadError>& lastError() const { return lastError_; }

  ReadJSON(const ReadJSON&) = delete;
  ReadJSON& operator=(const ReadJSON&) = delete;
  ~ReadJSON();

 private:
  std::optional<LoadError> finish(std::optional<LoadError> error);

  struct Parser;  // keeps the JSON parser's buffers between files
  std::unique_ptr<Parser> parser_;
  const ResourceSource* resources_ = nullptr;
  Public* into_ = nullptr;  // where the Get* calls put what they read
  LogSink* log_ = &NullLog::instance();
  std::optional<LoadError> lastError_;
};

}  // namespace mervalo
