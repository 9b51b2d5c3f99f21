// What the whole-game benchmarks share: the game's options for a run on fresh saves, and the bare
// program's one full-screen picture.
#pragma once

#include <filesystem>
#include <string>

#include "app/options.h"
#include "engine/render/renderer.h"

namespace mervalo::bench {

// A headless game on the shipped assets over `dir`, emptied now, on a fixed day and country.
inline AppOptions freshGameOptions(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  AppOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.assetsDir = MERVALO_SOURCE_ASSETS;
  options.date = "2026-12-24";
  options.country = "LANG_US";
  options.seed = 3;
  options.seedGiven = true;
  return options;
}

// `picture` over the whole canvas, as one draw command.
inline DrawList fullScreenPicture(TextureId picture) {
  DrawList list;
  DrawCommand cmd;
  cmd.texture = picture;
  const Color white{1, 1, 1, 1};
  const float w = kReferenceCanvas.x, h = kReferenceCanvas.y;
  const Vertex corners[4] = {
      {{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{w, h}, white, {1, 1}}, {{0, h}, white, {0, 1}}};
  for (int k : {0, 1, 2, 0, 2, 3}) cmd.vertices.push_back(corners[k]);
  list.commands.push_back(cmd);
  return list;
}

}  // namespace mervalo::bench
