// The two passes ReadJSON reads a layout or the currency table with (see docs/ARCHITECTURE.md, "Loading").
//
// The quick pass reads a well-formed file the shipped way and gives up at anything unusual: an escaped key,
// a value it cannot take with its quick means, any fault at all. It never says why. The careful pass reads
// every file, and on a fault says where and why. Whenever the quick pass succeeds, the careful pass
// succeeds on the same bytes with exactly the same result; when it gives up, the careful pass decides.
// Both take bytes with simdjson::SIMDJSON_PADDING of spare capacity (padForParsing).
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/more_country_money.h"

namespace mervalo::json_passes {

// What went wrong; `member` is where in the file ("layers[0].objects[17].x"), empty for the file itself.
struct Failure {
  std::string member;
  std::string reason;
};

// Gives `bytes` the spare capacity the parser reads ahead into.
void padForParsing(std::string& bytes);

// A layout: the slots of layers[0].objects appended to `slots`, "ColorType" to `typeCount`.
bool quickLayout(simdjson::ondemand::parser& parser, std::string& bytes,
                 std::vector<LevelInfoDataItem>& slots, std::int32_t& typeCount);
std::optional<Failure> carefulLayout(simdjson::ondemand::parser& parser, std::string& bytes,
                                     LevelInfoRoot& out);

// The currency table: its rows appended to `out`.
bool quickMoney(simdjson::ondemand::parser& parser, std::string& bytes, std::vector<MoreCountryMoney>& out);
std::optional<Failure> carefulMoney(simdjson::ondemand::parser& parser, std::string& bytes,
                                    std::vector<MoreCountryMoney>& out);

}  // namespace mervalo::json_passes
