// Stored values (the lines of stored_values.h) in the real store on disk, then the real headless game
// started on it: the loading screen, the menu and a level, as a player with that save would see them.
// A line "flip OFFSET VALUE" then sets that byte of the file (a damaged header or index), where it has one.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/services/log_sink.h"
#include "fuzz_target.h"
#include "headless_game.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "runtime/game_script_target.h"
#include "stored_values.h"

using namespace mervalo;
namespace fs = std::filesystem;

namespace {

void flipBytes(std::string_view input, const fs::path& file) {
  std::error_code ec;
  const auto length = fs::file_size(file, ec);
  if (ec) return;
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  for (const std::string_view line : fuzz::lines(input)) {
    if (!line.starts_with("flip ")) continue;
    unsigned long offset = 0;
    unsigned value = 0;
    if (std::sscanf(std::string(line).c_str(), "flip %lu %u", &offset, &value) != 2) continue;
    if (offset >= length) continue;
    out.seekp(static_cast<std::streamoff>(offset));
    out.put(static_cast<char>(value & 0xff));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = fs::temp_directory_path() / ("mervalo-fuzz-save-" + std::to_string(::getpid()));
  std::error_code ignored;
  fs::remove_all(dir, ignored);

  MemoryPrefsStore values;
  const CalendarDate today = fuzz::writeStoredValues(fuzz::asText(data, size), values, {2026, 12, 23});
  {
    // One transaction: the store syncs every write to disk.
    MemoryLog log;
    auto store = SqlitePrefsStore::open(dir, log);
    std::vector<PrefEntry> entries;
    for (auto& [key, value] : values.snapshot()) entries.push_back({key, value});
    store->setMany(entries);
  }
  flipBytes(fuzz::asText(data, size), dir / "prefs.db");

  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
  auto app = fuzz::startHeadlessGame(dir, date);
  {
    GameScriptTarget game(*app);
    // Through the loading screen (and its consent question, when the save has no consent) to the menu.
    game.wait(13);
    game.tap("Canvas/Loading/policyView/Panel/yesBut");
    game.wait(1);
    MERVALO_FUZZ_CHECK(game.state().error.empty());
    game.tree("Canvas");
    if (game.tap("Canvas/UIMain/UI/btn_play").error.empty()) {
      game.wait(2);
      MERVALO_FUZZ_CHECK(game.state().error.empty());
      game.tile(0);
      game.wait(1);
    }
    game.key("back");
    game.wait(1);
  }
  app.reset();
  fs::remove_all(dir, ignored);
  return 0;
}
