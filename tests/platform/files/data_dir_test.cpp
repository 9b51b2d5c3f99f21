/*
 * Checks that the data folder is mervalo under an absolute XDG path, else under .local/share in an
 * absolute home, and that without either there is none.
 */
#include "platform/files/data_dir.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

TEST(DataDir, DataDir_PrefersAbsoluteXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> want;
  };
  // A relative XDG path counts as unset.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/mervalo"},
      {"", "/home/p", "/home/p/.local/share/mervalo"},
      {"relative/data", "/home/p", "/home/p/.local/share/mervalo"},
      {"", "", std::nullopt},
      {"", "not/absolute", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg) + " | " + c.home);
    EXPECT_EQ(defaultDataDir(c.xdg, c.home), c.want);
  }
}

}  // namespace
}  // namespace mervalo
