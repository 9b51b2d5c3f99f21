/*
 * Looks the display variables up through the caller's `env`; one set to an empty string counts as
 * unset.
 */
#include "app/display_check.h"

namespace mervalo {

bool displayMissing(const AppOptions& options, EnvLookup env) {
  if (options.headless) return false;
  const auto set = [env](const char* name) {
    const char* value = env(name);
    return value != nullptr && *value != '\0';
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
}

}  // namespace mervalo
