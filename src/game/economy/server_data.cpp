#include "game/economy/server_data.h"

#include <simdjson.h>

#include <charconv>
#include <limits>

#include "game/data/stored_keys.h"

namespace mervalo {

std::optional<Data> parseServerData(std::string_view body, std::string& why) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto error = parser.parse(body.data(), body.size()).get(root)) {
    why = std::string("reply is not JSON (") + simdjson::error_message(error) + ")";
    return std::nullopt;
  }
  simdjson::dom::object object;
  if (root.get_object().get(object)) {
    why = "reply is not a JSON object";
    return std::nullopt;
  }
  Data out;
  int64_t code = 0;
  if (object["code"].get_int64().get(code) || code < std::numeric_limits<int>::min() ||
      code > std::numeric_limits<int>::max()) {
    why = "reply has no integer \"code\"";
    return std::nullopt;
  }
  out.code = static_cast<int>(code);
  std::string_view text;
  if (!object["errmsg"].get_string().get(text)) out.errmsg = text;
  simdjson::dom::element data;
  if (!object["data"].get(data)) {
    if (!data.get_string().get(text)) {
      out.data = text;
    } else {
      out.data = simdjson::minify(data);  // a number, or whatever came: checked where it is used
    }
  }
  return out;
}

std::optional<std::int64_t> parseMillis(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || p != end) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseServerTime(std::string_view text) {
  const std::optional<std::int64_t> ms = parseMillis(text);
  if (!ms || *ms < 0 || *ms > key::kMaxServerMillis) return std::nullopt;
  return ms;
}

}  // namespace mervalo
