// What a player would see wrong in a label, as the scripted mode's `tree` and the shipped fonts tell it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "platform/text/font_text_rasterizer.h"
#include "runtime/game_script_target.h"

namespace mervalo::testing {

inline std::string codePoints(const std::vector<char32_t>& codes) {
  std::string out;
  for (char32_t c : codes) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

// "path: text" of each label under `path` whose letters leave its rectangle (too wide, or drawn above or
// below it), and "path: text: no glyph for U+..." of each whose characters no shipped font has.
inline std::vector<std::string> labelFaults(GameApp& app, GameScriptTarget& target, FontTextRasterizer& fonts,
                                            const std::string& path) {
  const CommandResult answer = target.tree(path);
  EXPECT_EQ(answer.error, "") << path;
  std::vector<std::string> found;
  for (const auto& node : answer.value["nodes"]) {
    if (!node.contains("text")) continue;
    const std::string at = node["path"].get<std::string>();
    const std::string text = node["text"].get<std::string>();
    if (node["overflow"].get<bool>()) found.push_back(at + ": " + text);
    const Label* label = app.scene().find(at)->getComponent<Label>();
    if (!label) continue;
    const std::vector<char32_t> missing = fonts.missingCodePoints(text, label->style().font);
    if (!missing.empty()) found.push_back(at + ": " + text + ": no glyph for" + codePoints(missing));
  }
  return found;
}

}  // namespace mervalo::testing
