// The page's address turned into the start of a game: the desktop's flags where a page has a use for them
// (`?seed=7&country=LANG_JP&script=1`). A value that the desktop would refuse is refused here too, so a
// test with a typo in its address fails at once instead of playing another game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/calendar_date.h"

namespace mervalo {

struct PageAddress {
  std::optional<std::uint64_t> seed;  // none: a seed is drawn
  std::optional<CalendarDate> date;   // none: the device's calendar
  std::string timeServer;             // "" : the build's (none)
  // What the page's JavaScript host reports; checked here, read by the host itself.
  std::string country;      // LANG_ and two letters
  std::string attribution;  // 0, 1 or none
  std::string ads;          // the letters s, f, n, or manual
  bool script = false;      // the virtual clock, driven by window.mervalo.script
};

struct ParsedPageAddress {
  PageAddress address;
  std::string error;  // "" or what is wrong, naming the parameter
};

// `query` is the address's search part, with or without its '?'. Parameters the game does not know are left
// to whoever put them there (the page's own scripts, a campaign's tags).
ParsedPageAddress parsePageAddress(std::string_view query);

}  // namespace mervalo
