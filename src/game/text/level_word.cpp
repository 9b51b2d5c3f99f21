#include "game/text/level_word.h"

#include <array>
#include <utility>

namespace mervalo {
namespace {

// Languages written left to right end their word in a space. The Arabic-script words need the shaper and
// arrive with the localized text tables.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kWords = {{
    {"America", "Level "},   {"Ghana", "Level "},        {"Nigeria", "Level "},   {"SouthAfrica", "Level "},
    {"Kenya", "Level "},     {"Philippines", "Level "},  {"India", "Level "},     {"Mexico", "Nivel "},
    {"Argentina", "Nivel "}, {"Colombia", "Nivel "},     {"Spain", "Nivel "},     {"Romania", "Nivel "},
    {"France", "Niveau "},   {"Netherlands", "Niveau "}, {"Germany", "Level "},   {"Italy", "Livello "},
    {"Brazil", "Nível "},    {"Turkey", "Seviye "},      {"Indonesia", "Level "}, {"VietNam", "Cấp "},
    {"Poland", "Poziom "},   {"Sweden", "Nivå "},        {"Greece", "Επίπεδο "},  {"Russia", "Уровень "},
    {"Japan", "レベル "},    {"Korea", "레벨 "},         {"Thailand", "ด่าน "},    {"Bengal", "লেভেল "},
    {"Ethiopia", "ደረጃ "},
}};

}  // namespace

std::optional<std::string_view> levelWord(std::string_view countryKey) {
  for (const auto& [key, word] : kWords) {
    if (key == countryKey) return word;
  }
  return std::nullopt;
}

}  // namespace mervalo
