// What a game built from memory needs: the shipped catalog and tiny layouts (MemoryResources is the
// engine's).
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/services/resource_source.h"
#include "game/data/currency_codes.h"

namespace mervalo::testing {

// The catalog the game ships: the screens' labels are read from it at start-up.
inline std::string shippedTextCatalog() {
  std::ifstream in(MERVALO_SOURCE_DIR "/assets/text/catalog.json", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Enough for a whole start-up: every layout three tiles of one picture, and a currency table paying 1.
inline void fillTinyGameData(MemoryResources& resources) {
  constexpr std::string_view kLayout =
      R"({"layers":[{"objects":[)"
      R"({"width":100,"height":100,"x":500,"y":500,"properties":[{"value":0}]},)"
      R"({"width":100,"height":100,"x":700,"y":500,"properties":[{"value":0}]},)"
      R"({"width":100,"height":100,"x":900,"y":500,"properties":[{"value":0}]}]}],"ColorType":1})";
  for (int n = 1; n <= 300; ++n) resources.files["JSON/" + std::to_string(n)] = std::string(kLayout);
  std::string money = "[";
  for (int r = 0; r < 300; ++r) {
    money += (r ? ",{" : "{") + std::string("\"id\":") + std::to_string(r + 1);
    for (auto code : kCurrencyCodes) money += ",\"" + std::string(code) + "\":1";
    money += "}";
  }
  resources.files["JSON/money"] = money + "]";
  resources.files["text/catalog"] = shippedTextCatalog();
}

}  // namespace mervalo::testing
