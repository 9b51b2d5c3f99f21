// How a program driving the scripted mode (tests, the crash trials, the soak) picks tiles from the `state`
// answer, as a careful player would.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace mervalo::scripted {

// Completes what the tray holds first, then starts the picture with the most free tiles; -1 when no tile
// is free.
inline int choose(const nlohmann::json& state) {
  std::map<int, int> inTray, free;
  for (int p : state["tray"]) ++inTray[p];
  for (const auto& t : state["tiles"])
    if (!t["locked"]) ++free[t["picture"].get<int>()];
  int best = -1, bestScore = -1;
  for (const auto& t : state["tiles"]) {
    if (t["locked"]) continue;
    const int p = t["picture"];
    const int score = inTray[p] * 1000 + free[p];
    if (score > bestScore) bestScore = score, best = t["id"];
  }
  return best;
}

// A free tile of a picture the tray does not hold yet: the way to fill the tray and lose.
inline int chooseNew(const nlohmann::json& state) {
  std::vector<int> tray = state["tray"];
  for (const auto& t : state["tiles"])
    if (!t["locked"] && std::find(tray.begin(), tray.end(), t["picture"].get<int>()) == tray.end())
      return t["id"];
  return -1;
}

}  // namespace mervalo::scripted
