// The time server's reply, and the decimal millisecond text it carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mervalo {

struct Data {
  int code = 0;        // 0 for success
  std::string errmsg;  // the server's message when code is not 0; "" when it sent none
  std::string data;    // the server's time: milliseconds as decimal text
};

// Reads a reply body leniently: one JSON object with an integer "code"; "errmsg" may be missing; "data" may
// be missing, text, or a JSON value, which is kept as its JSON text for the caller to check. On failure
// returns nullopt and says why in `why`.
std::optional<Data> parseServerData(std::string_view body, std::string& why);

// A whole decimal 64-bit integer ("1700000000000", "-5"); nothing before, after or in between.
std::optional<std::int64_t> parseMillis(std::string_view text);

// A server time: whole decimal milliseconds from 0 to the end of the year 9999.
std::optional<std::int64_t> parseServerTime(std::string_view text);

}  // namespace mervalo
