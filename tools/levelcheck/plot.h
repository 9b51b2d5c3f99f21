// The difficulty picture: solvable and bot-win share per level, drawn by gnuplot.
#pragma once

#include <string>
#include <vector>

#include "level_report.h"

namespace mervalo::levelcheck {

// False with `error` set when the path is unusable or gnuplot fails.
bool writePlot(const std::vector<LevelReport>& reports, const std::string& pngPath, std::string& error);

}  // namespace mervalo::levelcheck
