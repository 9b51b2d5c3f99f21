// A check on the drawn picture itself: a label's letters must land inside its rectangle.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo::testing {

// Labels under `path` whose drawn pixels (the picture with the label less the one without) reach out of
// the label's rectangle, or fill other rows than the layout's ink (letters cut at the box's edge are drawn
// short of it), by more than a pixel. `scale` is pixels per canvas unit.
inline std::vector<std::string> drawnAmiss(GameApp& app, GameScriptTarget& target, const std::string& path,
                                           float scale) {
  std::vector<std::string> found;
  const PixelImage with = app.screenshot();
  const int width = with.width, height = with.height;
  const CommandResult answer = target.tree(path);
  EXPECT_EQ(answer.error, "") << path;
  for (const auto& node : answer.value["nodes"]) {
    if (!node.contains("text") || node["text"].get<std::string>().empty()) continue;
    const std::string at = node["path"].get<std::string>();
    Node* label = app.scene().find(at);
    // Only the label's own letters go: what hangs below it (an underline) stays in both pictures.
    Label& letters = *label->getComponent<Label>();
    letters.setEnabled(false);
    const PixelImage without = app.screenshot();
    letters.setEnabled(true);
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t k = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        if (std::equal(&with.rgba[k], &with.rgba[k + 3], &without.rgba[k])) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    if (right < 0) continue;  // nothing drawn here (covered, or transparent)
    const Rect box = label->worldRect();
    const auto& lines = label->getComponent<Label>()->layout().lines;
    // The layout is in the label's own units; a scaled button (the level select's) draws it smaller.
    const float k = label->size().y > 0 ? box.h / label->size().y : 1;
    const float inkTop = (box.y + (lines.front().origin.y + lines.front().inkTop) * k) * scale;
    const float inkBottom = (box.y + (lines.back().origin.y + lines.back().inkBottom) * k) * scale;
    const float slack = 1.5f;
    const auto off = [&](float drawn, float expected) { return std::abs(drawn - expected) > slack; };
    if (left < box.x * scale - slack || right + 1 > (box.x + box.w) * scale + slack ||
        top < box.y * scale - slack || bottom + 1 > (box.y + box.h) * scale + slack ||
        off(static_cast<float>(top), inkTop) || off(static_cast<float>(bottom + 1), inkBottom))
      found.push_back(at + ": " + node["text"].get<std::string>() + " drawn in rows " + std::to_string(top) +
                      ".." + std::to_string(bottom + 1) + " of " + std::to_string(box.y * scale) + ".." +
                      std::to_string((box.y + box.h) * scale));
  }
  return found;
}

}  // namespace mervalo::testing
