// A level layout file as the game loads it, then the board built from what loaded: the loader must say
// why it refuses, and a layout it accepts and the board calls buildable must deal and play.
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/services/random.h"
#include "engine/services/resource_source.h"
#include "fuzz_target.h"
#include "game/board/board_model.h"
#include "game/board/layout_rules.h"
#include "game/data/json_passes.h"
#include "game/data/read_json.h"

using namespace mervalo;

namespace {

// The loader's quick pass either gives up or reads what the careful pass reads, which then finds no fault.
void checkQuickPass(std::string_view text) {
  static simdjson::ondemand::parser parser;
  std::string bytes(text);
  json_passes::padForParsing(bytes);
  std::vector<LevelInfoDataItem> slots;
  std::int32_t typeCount = 0;
  if (!json_passes::quickLayout(parser, bytes, slots, typeCount)) return;
  LevelInfoRoot careful;
  MERVALO_FUZZ_CHECK(!json_passes::carefulLayout(parser, bytes, careful));
  MERVALO_FUZZ_CHECK(typeCount == careful.TypeCount && slots.size() == careful.data.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto &a = slots[i], &b = careful.data[i];
    MERVALO_FUZZ_CHECK(a.width == b.width && a.height == b.height && a.x == b.x && a.y == b.y &&
                       a.zOrder == b.zOrder && a.color == b.color);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkQuickPass(fuzz::asText(data, size));
  MemoryResources resources;
  resources.files["JSON/1"] = std::string(fuzz::asText(data, size));
  MemoryLog log;
  ReadJSON reader;
  reader.bind(&resources, log);
  LevelInfoRoot layout;
  const auto error = reader.readLayout("JSON/1", layout);
  reader.unbind();
  if (error) {
    MERVALO_FUZZ_CHECK(!error->reason.empty());
    return 0;
  }
  const bool asDesigned = checkLayoutRules(layout).empty();
  std::string why;
  const BoardPlan plan = planBoard(&layout);
  const bool buildable = canBuildBoard(&layout, &why);
  // A layout that keeps every rule is built whole.
  MERVALO_FUZZ_CHECK(!asDesigned ||
                     (buildable && plan.omissions.empty() && plan.slots.size() == layout.data.size()));
  MERVALO_FUZZ_CHECK(buildable == plan.buildable());
  MERVALO_FUZZ_CHECK(buildable || !why.empty());
  if (!buildable) return 0;

  // The seed comes from the input so that one file always deals the same.
  Random random(size);
  BoardModel board(random, log);
  MERVALO_FUZZ_CHECK(board.build(&layout));
  MERVALO_FUZZ_CHECK(board.tiles().size() == plan.slots.size());
  MERVALO_FUZZ_CHECK(board.cellCount() % 3 == 0);
  // A short game on the deal: take what is free, with the aids between, until it ends.
  for (int step = 0; step < 400 && board.state() == BoardState::Playing; ++step) {
    switch (step % 13) {
      case 5:
        board.undo();
        break;
      case 9:
        board.shuffle();
        break;
      case 12:
        board.hint();
        break;
      default: {
        const auto free = board.pickableTiles();
        if (free.empty()) break;
        const int id = free[static_cast<std::size_t>(random.range(0, static_cast<int>(free.size()) - 1))];
        MERVALO_FUZZ_CHECK(board.pick(id).moved);
      }
    }
    MERVALO_FUZZ_CHECK(board.listFinalCell().size() <= BoardModel::kTrayCapacity);
    const float progress = board.progress();
    MERVALO_FUZZ_CHECK(progress >= 0 && progress <= 1);
  }
  return 0;
}
