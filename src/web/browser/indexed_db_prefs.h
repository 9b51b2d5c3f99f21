// The web store's database: IndexedDB through the page's `mervaloStore` (src/web/page/store.js, linked into
// game.js).
#pragma once

#include "web/prefs_database.h"

namespace mervalo {

class IndexedDbPrefs final : public PrefsDatabase {
 public:
  void open() override;
  std::optional<Opened> takeOpened() override;
  void write(std::uint64_t id, const PrefsChange& change) override;
  std::vector<Settled> takeSettled() override;
};

}  // namespace mervalo
