// Per-country picture arrays: one picture per country key, in country order, as scripts/make-art and
// scripts/make-cards write them ("art/ui/<stem>_<two-digit index><suffix>.png").
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/text/country_keys.h"

namespace mervalo {

inline std::array<std::string, kCountryCount> countryPictures(std::string_view stem,
                                                              std::string_view suffix = {}) {
  std::array<std::string, kCountryCount> paths;
  for (int i = 0; i < kCountryCount; ++i) {
    paths[static_cast<std::size_t>(i)] = "art/ui/" + std::string(stem) + (i < 10 ? "_0" : "_") +
                                         std::to_string(i) + std::string(suffix) + ".png";
  }
  return paths;
}

}  // namespace mervalo
