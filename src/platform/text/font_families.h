// Which font files make up each family: a base font for Latin, Cyrillic and Greek, and one font per
// other script, picked per run of text. A file missing from the fonts folder leaves that script to the
// base font.
#pragma once

#include <hb.h>

#include <string>
#include <string_view>
#include <vector>

namespace mervalo {

struct ScriptFont {
  hb_script_t script;
  std::string file;
};

struct FontFamily {
  std::string name;
  std::string baseFile;
  std::vector<ScriptFont> scriptFiles;
};

const std::vector<FontFamily>& fontFamilies();

// The family of that name; unknown names get the first family ("sans"), so a typo still shows text.
const FontFamily& findFontFamily(std::string_view name);

}  // namespace mervalo
