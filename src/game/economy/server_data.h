// The time server's reply, and the decimal millisecond text it carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mervalo {

struct Data {
  int code = 0;        // 0 for success
  std::string errmsg;  // the server's message when code is not 0
  std::string data;    // the server's time: milliseconds as decimal text
};

// Reads a reply body: one JSON object with an int "code" and string "errmsg" and "data". On failure returns
// nullopt and says why in `why`.
std::optional<Data> parseServerData(std::string_view body, std::string& why);

// A whole decimal 64-bit integer ("1700000000000", "-5"); nothing before, after or in between.
std::optional<std::int64_t> parseMillis(std::string_view text);

}  // namespace mervalo
